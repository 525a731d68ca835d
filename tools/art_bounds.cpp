// Writes the art folder's manifest of picture bounds ("bounds.json"): every
// picture the layouts name, with its bounds as QtSvg computes them. With it
// the app reads only the pictures its first frame draws before showing it.
// Usage: art_bounds <assets folder>     (run it after changing art or layouts)

#include "engine/Art.h"
#include "engine/Layout.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_bounds <assets folder>\n");
        return 2;
    }
    const QString assets = QString::fromLocal8Bit(argv[1]);
    const QString out = assets + QStringLiteral("/art/bounds.json");
    QFile::remove(out); // the bounds are learnt from the files themselves
    try {
        ember::ArtLibrary art(assets + QStringLiteral("/art"));
        ember::loadLayout(assets + QStringLiteral("/layouts"), QStringLiteral("board.json"), art);
        // One picture a line, so that a change of art shows as a small diff.
        QStringList lines;
        for (const ember::Art* a : art.pictures()) {
            const QRectF b = a->bounds();
            auto n = [](double v) { return QString::number(v, 'g', 17); };
            lines << QStringLiteral("  \"%1\": [%2, %3, %4, %5]")
                         .arg(a->ref(), n(b.x()), n(b.y()), n(b.width()), n(b.height()));
        }
        QFile f(out);
        const QByteArray text = "{\n" + lines.join(QStringLiteral(",\n")).toUtf8() + "\n}\n";
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.flush()) {
            std::fprintf(stderr, "art_bounds: cannot write %s\n", qPrintable(out));
            return 1;
        }
        std::printf("%lld pictures in %s\n", static_cast<long long>(lines.size()), qPrintable(out));
    } catch (const ember::AssetError& e) {
        std::fprintf(stderr, "art_bounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
