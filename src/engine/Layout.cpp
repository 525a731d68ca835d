#include "engine/Layout.h"

#include "engine/Art.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ember {

namespace {

struct Loader {
    QString dir;
    ArtLibrary& art;
    QStringList stack; // files being loaded, to refuse include cycles

    [[noreturn]] void fail(const QString& file, const QString& why) {
        throw AssetError(("layout file " + dir + u'/' + file + ": " + why).toStdString());
    }

    std::unique_ptr<Node> loadFile(const QString& file) {
        if (stack.contains(file))
            fail(file, QStringLiteral("includes itself"));
        QFile f(dir + u'/' + file);
        if (!f.exists())
            fail(file, QStringLiteral("missing"));
        if (!f.open(QIODevice::ReadOnly))
            fail(file, QStringLiteral("cannot be read: ") + f.errorString());
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            fail(file, QStringLiteral("not a JSON object: ") + err.errorString());
        stack.push_back(file);
        auto node = build(file, doc.object());
        stack.pop_back();
        return node;
    }

    std::unique_ptr<Node> build(const QString& file, const QJsonObject& o) {
        std::unique_ptr<Node> node = o.contains(u"include")
                                         ? loadFile(o.value(u"include").toString())
                                         : std::make_unique<Node>();
        apply(file, *node, o);
        for (const QJsonValue& c : o.value(u"children").toArray()) {
            if (!c.isObject())
                fail(file, QStringLiteral("a child of %1 is not an object").arg(node->name()));
            node->addChild(build(file, c.toObject()));
        }
        return node;
    }

    void apply(const QString& file, Node& node, const QJsonObject& o) {
        if (o.contains(u"name"))
            node.setName(o.value(u"name").toString());
        node.setPos(o.value(u"x").toDouble(node.x()), o.value(u"y").toDouble(node.y()));
        if (o.contains(u"scale")) {
            node.setScaleX(o.value(u"scale").toDouble());
            node.setScaleY(o.value(u"scale").toDouble());
        }
        node.setScaleX(o.value(u"scaleX").toDouble(node.scaleX()));
        node.setScaleY(o.value(u"scaleY").toDouble(node.scaleY()));
        node.setRotation(o.value(u"rotation").toDouble(node.rotation()));
        node.setAlpha(o.value(u"alpha").toDouble(node.alpha()));
        node.setVisible(o.value(u"visible").toBool(node.isVisible()));
        node.setHitEnabled(o.value(u"hit").toBool(node.hitEnabled()));
        node.setOpaque(o.value(u"opaque").toBool(node.isOpaque()));
        if (o.contains(u"tint")) {
            const QColor c(o.value(u"tint").toString());
            if (!c.isValid())
                fail(file, QStringLiteral("bad tint on ") + node.name());
            node.setTint(c);
        }

        std::vector<Frame> frames;
        if (o.contains(u"art"))
            frames.push_back({QString(), art.get(o.value(u"art").toString())});
        for (const QJsonValue& f : o.value(u"frames").toArray()) {
            if (f.isString())
                frames.push_back({QString(), art.get(f.toString())});
            else
                frames.push_back({f.toObject().value(u"label").toString(),
                                  art.get(f.toObject().value(u"art").toString())});
        }
        if (!frames.empty())
            node.setFrames(std::move(frames));
        if (o.contains(u"artX") || o.contains(u"artY"))
            node.setArtOffset(QPointF(o.value(u"artX").toDouble(), o.value(u"artY").toDouble()));

        if (o.contains(u"text")) {
            const QJsonObject t = o.value(u"text").toObject();
            TextStyle style;
            style.family = t.value(u"family").toString(style.family);
            style.size = t.value(u"size").toDouble(style.size);
            style.bold = t.value(u"bold").toBool(false);
            if (t.contains(u"color"))
                style.color = QColor(t.value(u"color").toString());
            const QString align = t.value(u"align").toString(QStringLiteral("left"));
            const QString valign = t.value(u"valign").toString(QStringLiteral("middle"));
            Qt::Alignment a = align == u"center"  ? Qt::AlignHCenter
                              : align == u"right" ? Qt::AlignRight
                                                  : Qt::AlignLeft;
            a |= valign == u"top"      ? Qt::AlignTop
                 : valign == u"bottom" ? Qt::AlignBottom
                                       : Qt::AlignVCenter;
            style.align = a;
            const QString autoSize = t.value(u"autoSize").toString();
            style.autoSize = autoSize == u"right"    ? AutoSize::Right
                             : autoSize == u"left"   ? AutoSize::Left
                             : autoSize == u"center" ? AutoSize::Center
                                                     : AutoSize::None;
            const QRectF box(0, 0, t.value(u"width").toDouble(100),
                             t.value(u"height").toDouble(style.size * 1.3));
            node.setTextField(style, box, t.value(u"value").toString());
        }
    }
};

} // namespace

std::unique_ptr<Node> loadLayout(const QString& layoutsDir, const QString& file, ArtLibrary& art) {
    Loader loader{layoutsDir, art, {}};
    return loader.loadFile(file);
}

} // namespace ember
