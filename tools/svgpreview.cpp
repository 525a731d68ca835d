// Renders SVG files the way the app does (QtSvg), to PNG, for checking art.
// Usage: svgpreview [--smooth] [--scale S] in.svg[#elementId] out.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Draws a whole SVG, or the one element named after "#", into an image sized to its bounds.
// Options are taken off the front first, so exactly two arguments must remain. Exits with 2 on
// wrong usage, 1 if reading or saving fails.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool smooth = false;
    double scale = 1;
    while (!args.isEmpty() && args.front().startsWith("--")) {
        const QString a = args.takeFirst();
        if (a == "--smooth")
            smooth = true;
        else if (a == "--scale" && !args.isEmpty())
            scale = args.takeFirst().toDouble();
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: svgpreview [--smooth] [--scale S] in.svg[#id] out.png\n");
        return 2;
    }
    QString in = args[0], id;
    if (int h = in.indexOf('#'); h >= 0) {
        id = in.mid(h + 1);
        in = in.left(h);
    }
    QSvgRenderer svg(in);
    if (!svg.isValid()) {
        std::fprintf(stderr, "not a readable SVG: %s\n", qPrintable(in));
        return 1;
    }
    // An element's own bounds leave out its parents' transforms, so those are applied here.
    QRectF b = id.isEmpty() ? svg.viewBoxF()
                            : svg.transformForElement(id).mapRect(svg.boundsOnElement(id));
    // Rounds up to keep a partly covered edge: 10.5 at scale 1 gives int(11.49) = 11, while 10
    // stays 10.
    QImage img(QSize(int(b.width() * scale + 0.99), int(b.height() * scale + 0.99)),
               QImage::Format_ARGB32);
    img.fill(QColor(200, 0, 200)); // magenta shows what the art leaves transparent
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    // The later translate acts on points first, so the offset is in SVG units, before scaling.
    p.scale(scale, scale);
    p.translate(-b.topLeft());
    if (id.isEmpty())
        svg.render(&p, b);
    else
        svg.render(&p, id, b);
    p.end();
    return img.save(args[1]) ? 0 : 1;
}
