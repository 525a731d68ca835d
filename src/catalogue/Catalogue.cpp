/*
 * Loads the meat catalogue from a JSON file and answers lookups in it. load goes through the file
 * in a fixed order, first the top-level counter and menus, then kinds, doneness levels and pieces,
 * because a piece is checked against the kinds and doneness levels already read. Entries are read
 * through a Reader, which turns a bad value into an AssetError that says where it stands. The
 * first fault ends the load, so a caller gets a whole catalogue or an exception. The lookups scan
 * the lists in file order.
 */
#include "catalogue/Catalogue.h"

#include "engine/AssetError.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace ember {

namespace {

// Reads one entry with every failure named: the file, the entry and the key.
class Reader {
public:
    Reader(QString file, QString where, QJsonObject object)
        : m_file(std::move(file)), m_where(std::move(where)), m_object(std::move(object)) {}

    [[noreturn]] void fail(const QString& why) const {
        throw AssetError(
            QStringLiteral("catalogue %1: %2: %3").arg(m_file, m_where, why).toStdString());
    }
    // An empty string passes, which placedGauge relies on; a missing key, null or a number does
    // not.
    QString text(const char* key) const {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isString())
            fail(QStringLiteral("\"%1\" is missing or not text").arg(QLatin1String(key)));
        return v.toString();
    }
    // Both limits are allowed values. A missing key gives an undefined value, which fails the
    // isDouble test.
    double number(const char* key, double low, double high) const {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isDouble() || v.toDouble() < low || v.toDouble() > high)
            fail(QStringLiteral("\"%1\" is missing or not a number from %2 to %3")
                     .arg(QLatin1String(key))
                     .arg(low)
                     .arg(high));
        return v.toDouble();
    }
    // Tells only whether the key is there: one set to null counts as present and is then refused
    // by number.
    bool has(const char* key) const { return m_object.contains(QLatin1String(key)); }
    // Takes the value itself and not a key, because a steak's rows lie one level deeper, under the
    // doneness names. The caller's text in what names the row in the message.
    std::vector<double> seconds(const QJsonValue& v, int sides, const QString& what) const {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != sides)
            fail(QStringLiteral("%1 must list %2 side times").arg(what).arg(sides));
        std::vector<double> out;
        for (const QJsonValue& s : a) {
            if (!s.isDouble() || s.toDouble() < 0 || s.toDouble() > 24 * 3600)
                fail(QStringLiteral("%1 holds a side time that is not 0 to 86400 seconds")
                         .arg(what));
            out.push_back(s.toDouble());
        }
        return out;
    }
    const QJsonObject& object() const { return m_object; }

private:
    QString m_file, m_where;
    QJsonObject m_object;
};

MeatKind kindNamed(const Reader& r, const QString& name) {
    if (const std::optional<MeatKind> kind = meatKindNamed(name))
        return *kind;
    r.fail(QStringLiteral("unknown kind \"%1\"").arg(name));
}

KindInfo readKind(const Reader& r) {
    KindInfo k;
    k.kind = kindNamed(r, r.text("kind"));
    k.button = r.text("button");
    k.caption = r.text("caption");
    k.art = r.text("art");
    k.menu = r.text("menu");
    k.menuTitle = r.text("menuTitle");
    // The limit of 4 fits the cooking code, whose side statuses end at Side4.
    k.sides = int(r.number("sides", 1, 4));
    k.counter = r.text("counter");
    k.wholeAnimals = r.text("wholeAnimals");
    // When the key is absent the field stays 0, which tells load that each piece of this kind must
    // give its own number. The range starts at 1, so a file cannot write that 0 itself.
    if (r.has("perAnimal"))
        k.perAnimal = r.number("perAnimal", 1, 1e6);
    return k;
}

Doneness donenessOf(const Reader& r, const QString& name) {
    if (const std::optional<Doneness> doneness = donenessNamed(name))
        return *doneness;
    r.fail(QStringLiteral("unknown doneness \"%1\"").arg(name));
}

// An empty list is refused like a missing one, so the loops in load run at least once.
QJsonArray listOf(const QJsonObject& root, const char* key, const QString& file) {
    const QJsonValue v = root.value(QLatin1String(key));
    if (!v.isArray() || v.toArray().isEmpty())
        throw AssetError(QStringLiteral("catalogue %1: \"%2\" is missing or empty")
                             .arg(file, QLatin1String(key))
                             .toStdString());
    return v.toArray();
}

} // namespace

// Only steaks look at the doneness; other kinds return their one row even when none is given. A
// result without a value differs from a row of zeros: writeSideTimes in the cooking code then
// leaves the old times in place.
std::optional<std::vector<double>> PieceInfo::sideTimes(std::optional<Doneness> doneness) const {
    if (kind != MeatKind::Steak)
        return times;
    if (!doneness)
        return std::nullopt;
    auto it = timesByDoneness.find(*doneness);
    if (it == timesByDoneness.end())
        return std::nullopt;
    return it->second;
}

Catalogue Catalogue::load(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw AssetError(QStringLiteral("catalogue %1 cannot be read: %2")
                             .arg(file, f.errorString())
                             .toStdString());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    // This one test catches both a syntax error, which leaves the document null, and a valid file
    // whose top level is an array; the parse error tells them apart for the message.
    if (!doc.isObject())
        throw AssetError(QStringLiteral("catalogue %1 is not a JSON object (%2)")
                             .arg(file, error.error == QJsonParseError::NoError
                                            ? QStringLiteral("it is an array")
                                            : error.errorString())
                             .toStdString());
    const QJsonObject root = doc.object();
    Catalogue c;
    // Every counter is added in the order it is stored, and named once.
    const auto addCounter = [&c](const Reader& r, const QString& counter) {
        if (std::find(c.m_counters.begin(), c.m_counters.end(), counter) != c.m_counters.end())
            r.fail(QStringLiteral("the counter \"%1\" is listed twice").arg(counter));
        c.m_counters.push_back(counter);
    };
    const Reader top(file, QStringLiteral("the top level"), root);
    // Must be the first counter added, since totalCounter returns the front of the list.
    addCounter(top, top.text("counter"));
    // A missing section becomes an empty object here, so the next text call fails and names the
    // section.
    const Reader meat(file, QStringLiteral("meatMenu"), root.value(u"meatMenu").toObject());
    c.meatMenu = meat.text("menu");
    c.meatMenuTitle = meat.text("menuTitle");
    const Reader done(file, QStringLiteral("donenessMenu"), root.value(u"donenessMenu").toObject());
    c.donenessMenu = done.text("menu");
    c.donenessMenuTitle = done.text("menuTitle");

    for (const QJsonValue& v : listOf(root, "kinds", file)) {
        // The size before the push plus one counts entries from 1, as a person reading the file
        // would.
        const Reader r(file, QStringLiteral("kind %1").arg(c.m_kinds.size() + 1), v.toObject());
        c.m_kinds.push_back(readKind(r));
        addCounter(r, c.m_kinds.back().counter);
    }
    // Has to come before the pieces: each steak is asked for one row per doneness collected here.
    for (const QJsonValue& v : listOf(root, "doneness", file)) {
        const Reader r(file, QStringLiteral("doneness %1").arg(c.m_doneness.size() + 1),
                       v.toObject());
        c.m_doneness.push_back(
            {donenessOf(r, r.text("value")), r.text("button"), r.text("caption"), r.text("art")});
    }
    for (const QJsonValue& v : listOf(root, "pieces", file)) {
        const QJsonObject o = v.toObject();
        // Named by its icon where it has one; otherwise by its number, so a fifth piece without an
        // icon is reported as piece "5".
        const Reader r(file,
                       QStringLiteral("piece \"%1\"")
                           .arg(o.value(u"icon").toString(QString::number(c.m_pieces.size() + 1))),
                       o);
        PieceInfo p;
        // Taken before the push, so pieces()[index] is the piece itself. Reordering the file
        // changes these numbers.
        p.index = int(c.m_pieces.size());
        p.icon = r.text("icon");
        p.kind = kindNamed(r, r.text("kind"));
        // The iterator stays valid for the rest of the pass because m_kinds no longer grows.
        const auto kind = std::find_if(c.m_kinds.begin(), c.m_kinds.end(),
                                       [&p](const KindInfo& k) { return k.kind == p.kind; });
        if (kind == c.m_kinds.end())
            r.fail(QStringLiteral("its kind is not in \"kinds\""));
        p.option = r.text("option");
        p.button = r.text("button");
        p.caption = r.text("caption");
        p.placedGauge = r.text("placedGauge");
        p.points = r.number("points", 0, 1e6);
        p.counter = r.text("counter");
        p.event = r.text("event");
        // The number comes from the kind or from the piece, never both: with 0 at the kind the
        // piece must give it, otherwise the piece must not.
        if (kind->perAnimal == 0)
            p.perAnimal = r.number("perAnimal", 1, 1e6);
        else if (r.has("perAnimal"))
            r.fail(QStringLiteral("\"perAnimal\" is given by its kind"));
        const QJsonArray gauges = o.value(u"gauges").toArray();
        // Also catches a missing list, which reads as size 0 while a kind has at least 1 side.
        // PieceInfo::sides() counts these gauges and so agrees with the kind.
        if (gauges.size() != kind->sides)
            r.fail(QStringLiteral("\"gauges\" must name one frame for each of its %1 sides")
                       .arg(kind->sides));
        for (const QJsonValue& g : gauges)
            p.gauges.push_back(g.toString());
        const QJsonValue times = o.value(u"times");
        if (p.kind == MeatKind::Steak) {
            const QJsonObject byDoneness = times.toObject();
            // Goes by the listed doneness levels and not by the keys in the file, so a missing row
            // is an error, reported for instance as "times.Rare".
            for (const DonenessInfo& d : c.m_doneness) {
                const QString name = valueName(d.value);
                p.timesByDoneness[d.value] =
                    r.seconds(byDoneness.value(name), kind->sides, "times." + name);
            }
        } else {
            p.times = r.seconds(times, kind->sides, QStringLiteral("times"));
        }
        // Checked before the piece is added, or it would find itself.
        if (c.pieceByIcon(p.icon))
            r.fail(QStringLiteral("the icon is listed twice"));
        addCounter(r, p.counter);
        // Moves the piece away, so whatever reads p has to stay above this line.
        c.m_pieces.push_back(std::move(p));
    }
    // A new MeatKind must be added to this list by hand, or a file without it would load and kind
    // would throw later.
    for (MeatKind k : {MeatKind::Steak, MeatKind::Burger, MeatKind::Chicken, MeatKind::PorkChop}) {
        const auto has = [k](const auto& e) { return e.kind == k; };
        if (std::none_of(c.m_kinds.begin(), c.m_kinds.end(), has) ||
            std::none_of(c.m_pieces.begin(), c.m_pieces.end(), has))
            throw AssetError(QStringLiteral("catalogue %1: a meat kind has no entry or no piece")
                                 .arg(file)
                                 .toStdString());
    }
    return c;
}

const KindInfo& Catalogue::kind(MeatKind k) const {
    for (const KindInfo& info : m_kinds)
        if (info.kind == k)
            return info;
    throw AssetError("the catalogue has no entry for a meat kind");
}

// The pointer leads into m_pieces and is good only as long as that list lives unchanged. Null
// means no such icon, which load uses to find duplicates.
const PieceInfo* Catalogue::pieceByIcon(const QString& icon) const {
    for (const PieceInfo& p : m_pieces)
        if (p.icon == icon)
            return &p;
    return nullptr;
}

// Keeps the catalogue's order; the pointers are bound to m_pieces as in pieceByIcon.
std::vector<const PieceInfo*> Catalogue::piecesOf(MeatKind kind) const {
    std::vector<const PieceInfo*> out;
    for (const PieceInfo& p : m_pieces)
        if (p.kind == kind)
            out.push_back(&p);
    return out;
}

QString Catalogue::nameInSentence(const PieceInfo& piece) const {
    const QString& caption =
        piece.kind == MeatKind::Steak ? piece.caption : kind(piece.kind).caption;
    // The captions are labels in title case; inside a sentence they are common
    // nouns in lower case, all alike. A capital letter that stands for a
    // shape keeps its capital: the T of "T-Bone" makes "T-bone".
    QStringList words = caption.split(u' ');
    for (QString& word : words) {
        // The size test must stand first: it keeps word[1] in range for the empty words that a
        // double space in a caption leaves.
        const bool shapeLetter = word.size() > 2 && word[1] == u'-' && word[0].isUpper();
        // "T-Bone" is split into "T" and "-Bone" and becomes "T-bone"; a plain "Ribeye" becomes
        // "ribeye".
        word = shapeLetter ? word.left(1) + word.mid(1).toLower() : word.toLower();
    }
    // tools/layout_texts.py hands translators the same lower-case names.
    return QCoreApplication::translate("catalogue (in a sentence)",
                                       words.join(u' ').toUtf8().constData());
}

// Uses another context than nameInSentence, so a label and its form in a sentence can be
// translated apart. Without a translation Qt returns the caption itself.
QString Catalogue::shown(const QString& caption) {
    return QCoreApplication::translate("catalogue", caption.toUtf8().constData());
}

} // namespace ember
