/*
 * Turns a JSON layout into a tree of nodes and refuses malformed input with an error that names
 * the file. loadLayout starts a loader whose loadFile parses one file and whose build makes a node
 * from an object, calling itself for children and loadFile again for an include, so an included
 * root exists before the including entry's fields are applied to it. Texts go through translated,
 * which looks them up under the layout's file name and passes them to temperaturesFor, where the
 * locale decides which temperature scale comes first.
 */
#include "engine/Layout.h"

#include "engine/Art.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace ember {

namespace {

// The keys a node object may hold; checkKeys refuses others, so that a slip such as "scalex" fails
// rather than being ignored. A new key belongs here as well as in apply, or in build, which reads
// "include" and "children".
const QStringList kNodeKeys = {
    QStringLiteral("name"),     QStringLiteral("x"),      QStringLiteral("y"),
    QStringLiteral("scale"),    QStringLiteral("scaleX"), QStringLiteral("scaleY"),
    QStringLiteral("rotation"), QStringLiteral("alpha"),  QStringLiteral("visible"),
    QStringLiteral("hit"),      QStringLiteral("opaque"), QStringLiteral("art"),
    QStringLiteral("frames"),   QStringLiteral("artX"),   QStringLiteral("artY"),
    QStringLiteral("text"),     QStringLiteral("tint"),   QStringLiteral("children"),
    QStringLiteral("include"),  QStringLiteral("clip"),
};
const QStringList kTextKeys = {
    QStringLiteral("value"),  QStringLiteral("size"),   QStringLiteral("bold"),
    QStringLiteral("color"),  QStringLiteral("align"),  QStringLiteral("valign"),
    QStringLiteral("width"),  QStringLiteral("height"), QStringLiteral("autoSize"),
    QStringLiteral("family"),
};

// The range each number of a layout may take. The stage is 1136 x 640 design
// units; the bounds leave generous room for what a layout means to do
// (a menu parked far off the stage, a picture mirrored or drawn ten times its
// size) and refuse what only a typing slip or a broken file gives, such as a
// scale whose picture would take gigabytes, before anything is drawn.
struct Range {
    double lo;
    double hi;
};
constexpr Range kPlace{-10000, 10000}; // x, y, artX, artY: design units
constexpr Range kScale{-10, 10};
constexpr Range kRotation{-360, 360}; // degrees
constexpr Range kAlpha{0, 1};
constexpr Range kTextSize{1, 500};  // pixels at design size
constexpr Range kTextBox{0, 10000}; // design units

// The state of one load, shared by loadFile and build as they call each other. A failed check
// leaves by the exception fail throws and the loader is then given up, so stack is not restored on
// that way out.
struct Loader {
    QString dir;
    ArtLibrary& art;
    QStringList stack; // files being loaded, to refuse include cycles

    [[noreturn]] void fail(const QString& file, const QString& why) {
        throw AssetError(("layout file " + dir + u'/' + file + ": " + why).toStdString());
    }

    // Names are taken from dir, not from the folder of the including file. If a.json includes
    // b.json and that includes a.json, stack holds both when a.json is asked for again, and the
    // load stops there; one file included twice side by side is fine, as its name is popped in
    // between.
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
        if (err.error != QJsonParseError::NoError)
            fail(file,
                 QStringLiteral("not JSON: %1 at byte %2").arg(err.errorString()).arg(err.offset));
        if (!doc.isObject())
            fail(file, QStringLiteral("holds a JSON array where a node object belongs"));
        stack.push_back(file);
        auto node = build(file, doc.object());
        stack.pop_back();
        return node;
    }

    // The types of "include" and "children" are checked first because Qt reads a value of the
    // wrong type as an empty string or list without complaint.
    std::unique_ptr<Node> build(const QString& file, const QJsonObject& o) {
        if (o.contains(u"include") && !o.value(u"include").isString())
            fail(file, what(o) + QStringLiteral(": \"include\" is not a file name"));
        if (o.contains(u"children") && !o.value(u"children").isArray())
            fail(file, what(o) + QStringLiteral(": \"children\" is not a list"));
        std::unique_ptr<Node> node = o.contains(u"include")
                                         ? loadFile(o.value(u"include").toString())
                                         : std::make_unique<Node>();
        apply(file, *node, o);
        // An included root keeps the file its own entry stands in, which Node::at names when an
        // element is missing; apply was still given the including file, as the context of a text
        // set there.
        if (node->sourceFile().isEmpty() || !o.contains(u"include"))
            node->setSourceFile(file);
        for (const QJsonValue& c : o.value(u"children").toArray()) {
            if (!c.isObject())
                fail(file, QStringLiteral("a child of %1 is not an object").arg(node->name()));
            node->addChild(build(file, c.toObject()));
        }
        return node;
    }

    // The entry's name, for messages: the node's own, or its place.
    static QString what(const QJsonObject& o) {
        return o.contains(u"name")
                   ? QStringLiteral("element \"%1\"").arg(o.value(u"name").toString())
                   : QStringLiteral("an element without a name");
    }
    void checkKeys(const QString& file, const QJsonObject& o, const QStringList& known,
                   const QString& where) {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.contains(it.key()))
                fail(file, QStringLiteral("%1 has an unknown key \"%2\"").arg(where, it.key()));
    }
    // Reads a number, or gives fallback, unchecked against range, when the key is absent. A JSON
    // null counts as present and fails as not a number.
    double number(const QString& file, const QJsonObject& o, QStringView key, double fallback,
                  const QString& where, Range range) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(file, QStringLiteral("%1: \"%2\" is not a number").arg(where, key.toString()));
        const double d = v.toDouble();
        // Written so that a number too large for a double (read as infinite)
        // fails as well.
        if (!(d >= range.lo && d <= range.hi))
            fail(file, QStringLiteral("%1: \"%2\" is %3, outside %4 to %5")
                           .arg(where, key.toString(), QString::number(d))
                           .arg(range.lo)
                           .arg(range.hi));
        return d;
    }
    bool flag(const QString& file, const QJsonObject& o, QStringView key, bool fallback,
              const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(file,
                 QStringLiteral("%1: \"%2\" is not true or false").arg(where, key.toString()));
        return v.toBool();
    }
    // Takes what QColor takes from a string, so a name such as "red" passes as well as "#RRGGBB".
    // A value that is not a string reads as empty and fails.
    QColor colour(const QString& file, const QJsonValue& v, const QString& where, const char* key) {
        const QColor c(v.toString());
        if (!v.isString() || !c.isValid())
            fail(file, QStringLiteral("%1: \"%2\" is not a colour (\"#RRGGBB\")")
                           .arg(where, QLatin1String(key)));
        return c;
    }
    // The first entry of allowed is the default for an absent key, so a caller's list must open
    // with it. A value that is not a string reads as empty, which is in no caller's list, and
    // fails.
    QString choice(const QString& file, const QJsonObject& o, QStringView key,
                   const QStringList& allowed, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return allowed.front();
        if (!allowed.contains(v.toString()))
            fail(file, QStringLiteral("%1: \"%2\" must be one of %3")
                           .arg(where, key.toString(), allowed.join(u", ")));
        return v.toString();
    }

    // {"width": W, "height": H}: nothing of the node shows or takes the
    // pointer outside that box from its origin.
    void applyClip(const QString& file, Node& node, const QJsonValue& c, const QString& where) {
        if (!c.isObject())
            fail(file, where + QStringLiteral(": \"clip\" is not {width, height}"));
        const QJsonObject box = c.toObject();
        node.setClip(QRectF(0, 0, number(file, box, u"width", 0, where, kPlace),
                            number(file, box, u"height", 0, where, kPlace)));
    }

    // Sets on node what o gives. Most values left out fall back on the node's present ones, so a
    // fresh node keeps its defaults and an included root keeps what its own file set. Pictures and
    // text are not merged that way: either is replaced as a whole.
    void apply(const QString& file, Node& node, const QJsonObject& o) {
        const QString where = what(o);
        checkKeys(file, o, kNodeKeys, where);
        if (o.contains(u"name"))
            node.setName(o.value(u"name").toString());
        node.setPos(number(file, o, u"x", node.x(), where, kPlace),
                    number(file, o, u"y", node.y(), where, kPlace));
        // The common scale comes first, then the single axes over it: scale 2 with scaleX 3 gives
        // 3 across and 2 down. With scale alone, the two calls after it read back the 2 just set.
        if (o.contains(u"scale")) {
            node.setScaleX(number(file, o, u"scale", 1, where, kScale));
            node.setScaleY(number(file, o, u"scale", 1, where, kScale));
        }
        node.setScaleX(number(file, o, u"scaleX", node.scaleX(), where, kScale));
        node.setScaleY(number(file, o, u"scaleY", node.scaleY(), where, kScale));
        node.setRotation(number(file, o, u"rotation", node.rotation(), where, kRotation));
        node.setAlpha(number(file, o, u"alpha", node.alpha(), where, kAlpha));
        node.setVisible(flag(file, o, u"visible", node.isVisible(), where));
        node.setHitEnabled(flag(file, o, u"hit", node.hitEnabled(), where));
        node.setOpaque(flag(file, o, u"opaque", node.isOpaque(), where));
        if (o.contains(u"tint"))
            node.setTint(colour(file, o.value(u"tint"), where, "tint"));
        if (o.contains(u"clip"))
            applyClip(file, node, o.value(u"clip"), where);

        // A picture that cannot be had names the layout and the element too.
        auto picture = [&](const QJsonValue& ref) {
            if (!ref.isString())
                fail(file, where + QStringLiteral(": a picture is not named by a string"));
            // Only art.get is inside the try: the error fail throws above is an AssetError too,
            // with its message complete, and would be wrapped a second time.
            try {
                return art.get(ref.toString());
            } catch (const AssetError& e) {
                fail(file, where + QStringLiteral(": ") + QString::fromStdString(e.what()));
            }
        };
        // "art" becomes frame 1 and the entries of "frames" follow it: with both, and two frames
        // listed, the node has three.
        std::vector<Frame> frames;
        if (o.contains(u"art"))
            frames.push_back({QString(), picture(o.value(u"art"))});
        if (o.contains(u"frames") && !o.value(u"frames").isArray())
            fail(file, where + QStringLiteral(": \"frames\" is not a list"));
        for (const QJsonValue& f : o.value(u"frames").toArray()) {
            if (f.isString())
                frames.push_back({QString(), picture(f)});
            else if (f.isObject())
                frames.push_back(
                    {f.toObject().value(u"label").toString(), picture(f.toObject().value(u"art"))});
            else
                fail(file,
                     where + QStringLiteral(": a frame is neither a picture nor {label, art}"));
        }
        // With neither key the list is empty, and calling setFrames would drop an included root's
        // pictures.
        if (!frames.empty())
            node.setFrames(std::move(frames));
        // Either key sets both coordinates: artX alone puts artY at 0, whatever an included root
        // had.
        if (o.contains(u"artX") || o.contains(u"artY"))
            node.setArtOffset(QPointF(number(file, o, u"artX", 0, where, kPlace),
                                      number(file, o, u"artY", 0, where, kPlace)));

        if (o.contains(u"text")) {
            if (!o.value(u"text").isObject())
                fail(file, where + QStringLiteral(": \"text\" is not an object"));
            const QJsonObject t = o.value(u"text").toObject();
            const QString textWhere = where + QStringLiteral(" text");
            checkKeys(file, t, kTextKeys, textWhere);
            // The style starts afresh, so a text given over an included root's must repeat what it
            // wants to keep: the old size, colour or string does not carry over.
            TextStyle style;
            style.family = t.value(u"family").toString(style.family);
            style.size = number(file, t, u"size", style.size, textWhere, kTextSize);
            style.bold = flag(file, t, u"bold", false, textWhere);
            if (t.contains(u"color"))
                style.color = colour(file, t.value(u"color"), textWhere, "color");
            const QString align =
                choice(file, t, u"align",
                       {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")},
                       textWhere);
            const QString valign =
                choice(file, t, u"valign",
                       {QStringLiteral("middle"), QStringLiteral("top"), QStringLiteral("bottom")},
                       textWhere);
            Qt::Alignment a = align == u"center"  ? Qt::AlignHCenter
                              : align == u"right" ? Qt::AlignRight
                                                  : Qt::AlignLeft;
            a |= valign == u"top"      ? Qt::AlignTop
                 : valign == u"bottom" ? Qt::AlignBottom
                                       : Qt::AlignVCenter;
            style.align = a;
            const QString autoSize = choice(file, t, u"autoSize",
                                            {QStringLiteral("none"), QStringLiteral("left"),
                                             QStringLiteral("right"), QStringLiteral("center")},
                                            textWhere);
            style.autoSize = autoSize == u"right"    ? AutoSize::Right
                             : autoSize == u"left"   ? AutoSize::Left
                             : autoSize == u"center" ? AutoSize::Center
                                                     : AutoSize::None;
            // A height left out follows the size, which must therefore be read before this: size
            // 20 gives 26.
            const QRectF box(0, 0, number(file, t, u"width", 100, textWhere, kTextBox),
                             number(file, t, u"height", style.size * 1.3, textWhere, kTextBox));
            node.setTextField(style, box, translated(file, t.value(u"value").toString()));
        }
    }
};

} // namespace

// The file name is the translation context, so one English text may read differently in two
// layouts. Without a translation Qt gives the text back, and its temperatures are still fitted to
// the default locale.
QString translated(const QString& layoutFile, const QString& text) {
    if (text.isEmpty())
        return text;
    return temperaturesFor(
        QCoreApplication::translate(layoutFile.toUtf8().constData(), text.toUtf8().constData()),
        QLocale());
}

// Only the imperial system of the United States keeps a text as written; the British one, which Qt
// holds apart, gets Celsius like the metric system.
QString temperaturesFor(const QString& text, const QLocale& locale) {
    if (locale.measurementSystem() == QLocale::ImperialUSSystem || !text.contains(u'°'))
        return text;
    // The decimal 9.0 keeps the division from cutting to a whole number before rounding: 145 gives
    // 565 / 9.0 = 62.78 and so 63. The way back gives 145.4 and so 145.
    const auto celsius = [](int f) { return int(std::lround((f - 32) * 5 / 9.0)); };
    const auto fahrenheit = [](int c) { return int(std::lround(c * 9 / 5.0 + 32)); };
    // A text that is one reading alone is the big figure of a pair whose
    // other scale stands beneath it: each turns into the other.
    static const QRegularExpression kAlone(QStringLiteral("^(\\d+)([\\s\\x{00a0}])°([FC])$"));
    // Tried before the search below, which has no rule for a lone Celsius figure and would leave
    // it standing: here "63 °C" becomes "145 °F".
    if (const QRegularExpressionMatch m = kAlone.match(text); m.hasMatch()) {
        const int value = m.captured(1).toInt();
        return m.captured(3) == u"F"
                   ? QString::number(celsius(value)) + m.captured(2) + QStringLiteral("°C")
                   : QString::number(fahrenheit(value)) + m.captured(2) + QStringLiteral("°F");
    }
    // A Fahrenheit reading with an optional Celsius one after " / ". The blank before the degree
    // sign is captured because it may be a no-break space and is written back as found.
    static const QRegularExpression kReading(
        QStringLiteral("(\\d+)([\\s\\x{00a0}])°F(?: / (\\d+)([\\s\\x{00a0}])°C)?"));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : kReading.globalMatch(text)) {
        out += text.mid(from, m.capturedStart() - from);
        // A pair has its own two numbers swapped, not worked out again, so the rounding chosen in
        // the text stands: "145 °F / 63 °C" becomes "63 °C / 145 °F".
        if (m.hasCaptured(3))
            out += m.captured(3) + m.captured(4) + QStringLiteral("°C / ") + m.captured(1) +
                   m.captured(2) + QStringLiteral("°F");
        else
            out += QString::number(celsius(m.captured(1).toInt())) + m.captured(2) +
                   QStringLiteral("°C");
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

std::unique_ptr<Node> loadLayout(const QString& layoutsDir, const QString& file, ArtLibrary& art) {
    Loader loader{layoutsDir, art, {}};
    return loader.loadFile(file);
}

} // namespace ember
