/*
 * Turns a node tree into compact JSON in two passes over the same nodes. The first collects the
 * texts that need measuring, so that a single fitBoxes call can judge them together; the second
 * writes one flat entry per node and picks up the verdicts as it goes. Both passes must visit
 * nodes in the same order and apply the same measured() test, or verdicts land on the wrong nodes.
 */
#include "engine/SceneDump.h"

#include "engine/Art.h"
#include "engine/Text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ember {

namespace {

// A field that grows with its text always fits it; any other is measured.
bool measured(const Node& node) {
    return node.hasTextField() && node.textStyle().autoSize == AutoSize::None;
}

// Parent first, then children in order, matching dumpNode: a measured parent with two measured
// children yields verdicts 0, 1 and 2.
void gatherTexts(const Node& node, std::vector<BoxedText>& out) {
    if (measured(node))
        out.push_back({node.textStyle(), node.text(), node.textBox().size()});
    for (const auto& c : node.children())
        gatherTexts(*c, out);
}

// fits: whether each measured text fits its box, in the order of the walk,
// taken from the front as the walk reaches them.
void dumpNode(const Node& node, QJsonArray& out, std::vector<bool>::const_iterator& fits) {
    QJsonObject o;
    o[u"path"] = node.path();
    o[u"visible"] = node.effectiveVisible();
    o[u"x"] = node.x();
    o[u"y"] = node.y();
    o[u"scaleX"] = node.scaleX();
    o[u"scaleY"] = node.scaleY();
    o[u"rotation"] = node.rotation();
    if (node.hasImage())
        o[u"image"] = QJsonArray{node.image().width(), node.image().height()};
    const QRectF r = node.stageBounds();
    o[u"rect"] = QJsonArray{r.x(), r.y(), r.width(), r.height()};
    o[u"frame"] = node.frameCount() > 0 ? QJsonValue(node.currentFrame()) : QJsonValue();
    const QString label = node.currentLabel();
    // An empty label becomes null, whereas an empty text in a text field stays an empty string.
    o[u"label"] = label.isEmpty() ? QJsonValue() : QJsonValue(label);
    o[u"text"] = node.hasTextField() ? QJsonValue(node.text()) : QJsonValue();
    // Whether the text is drawn whole inside its box.
    o[u"textFits"] = measured(node) ? QJsonValue(bool(*fits++)) : QJsonValue();
    o[u"tint"] = node.tint() ? QJsonValue(node.tint()->name().toUpper()) : QJsonValue();
    o[u"alpha"] = node.alpha();
    // Appended before the children are walked, so a parent's entry precedes those of its
    // descendants.
    out.append(o);
    for (const auto& c : node.children())
        dumpNode(*c, out, fits);
}

} // namespace

QByteArray dumpScene(const Node& root, double timeMs, const WindowMapping& window,
                     const Node* focus, const ArtLibrary* art) {
    std::vector<BoxedText> texts;
    for (const auto& c : root.children())
        gatherTexts(*c, texts);
    const std::vector<bool> fits = fitBoxes(texts);
    // Passed by reference through the whole walk, so each sibling's subtree resumes where the
    // previous one stopped.
    auto nextFit = fits.cbegin();
    QJsonArray nodes;
    for (const auto& c : root.children())
        dumpNode(*c, nodes, nextFit);
    QJsonObject doc;
    doc[u"time"] = timeMs;
    QJsonObject w;
    w[u"scale"] = window.scale;
    w[u"offsetX"] = window.offsetX;
    w[u"offsetY"] = window.offsetY;
    doc[u"window"] = w;
    doc[u"nodes"] = nodes;
    doc[u"focus"] = focus ? QJsonValue(focus->path()) : QJsonValue();
    // Without a library the key is left out altogether, unlike focus, which is written as null.
    if (art) {
        const ArtLibrary::Holdings held = art->holdings();
        QJsonObject cache;
        cache[u"bytes"] = double(held.bytes);
        cache[u"pictures"] = held.pictures;
        doc[u"pictureCache"] = cache;
    }
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}

} // namespace ember
