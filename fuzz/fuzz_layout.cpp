// The layout loader on a layout file of any content, beside the app's own
// layouts (which it may include) and with the app's art, and the renderer
// drawing what it loaded.
//
// Promises: a layout is either refused with an AssetError that names a
// layout file, or loaded as a tree of finite numbers that draws.

#include "FuzzSupport.h"

#include "engine/Art.h"
#include "engine/Layout.h"
#include "engine/Renderer.h"

#include <cmath>

namespace {

const QString& layoutsDir() {
    static const QString dir = [] {
        static QTemporaryDir made;
        const QDir from(QStringLiteral(EMBER_ASSETS_DIR "/layouts"));
        for (const QString& f : from.entryList({QStringLiteral("*.json")}, QDir::Files))
            QFile::copy(from.filePath(f), made.filePath(f));
        return made.path();
    }();
    return dir;
}

void checkNumbers(const ember::Node& node) {
    using ember::fuzz::check;
    for (const double v : {node.x(), node.y(), node.scaleX(), node.scaleY(), node.rotation(),
                           node.alpha(), node.artOffset().x(), node.artOffset().y()})
        check(std::isfinite(v), "a loaded element's numbers are finite", node.path());
    for (const auto& child : node.children())
        checkNumbers(*child);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ember::fuzz::startGui();
    layoutsDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    static ArtLibrary art(QStringLiteral(EMBER_ASSETS_DIR "/art"));
    const QString file = QStringLiteral("fuzz.json");
    writeBytes(layoutsDir() + u'/' + file, bytesOf(data, size));
    std::unique_ptr<Node> root;
    try {
        root = loadLayout(layoutsDir(), file, art);
    } catch (const AssetError& e) {
        const QString message = QString::fromStdString(e.what());
        check(message.startsWith(QStringLiteral("layout file ") + layoutsDir() + u'/'),
              "a refused layout is named", message);
        return 0;
    }
    checkNumbers(*root);
    // A quarter of the design size keeps each input quick; the quality
    // follows the input so that both ways of drawing are tried.
    Renderer renderer(art);
    renderer.renderNode(*root, QTransform::fromScale(0.25, 0.25), QSize(284, 160), std::nullopt,
                        size % 2 ? RenderQuality::Best : RenderQuality::Low);
    return 0;
}
