// The stored cook: written as JSON, and read back only when every field
// holds what this app writes.

#include "grill/CookState.h"

#include "platform/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace ember {

namespace {

// No side is longer than a day, nor is a piece worth more than this.
constexpr double kLongestSideSeconds = 24.0 * 3600;
constexpr double kMostPoints = 1e9;
// Milliseconds since the epoch up to the year 9999.
constexpr double kLatestWallMs = 253402300799000.0;

// An empty value becomes JSON null, so the "sideTimes" array keeps its four entries and each time
// keeps its index.
QJsonValue optionalNumber(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// Needs a piece that is not null. The keys written here are the ones readPosition looks up, so the
// two have to change together. "doneness" and "endsAt" are left out when empty, while "points" is
// written for each banner but read back only for DONE.
QJsonObject positionObject(const SavedPosition& p) {
    QJsonObject o;
    o[QLatin1String("position")] = p.position;
    o[QLatin1String("meat")] = valueName(p.piece->kind);
    o[QLatin1String("option")] = p.piece->option;
    if (p.doneness)
        o[QLatin1String("doneness")] = valueName(*p.doneness);
    o[QLatin1String("banner")] = valueName(p.banner);
    o[QLatin1String("side")] = p.side;
    QJsonArray times;
    for (const std::optional<double>& t : p.sideTimes)
        times.append(optionalNumber(t));
    o[QLatin1String("sideTimes")] = times;
    o[QLatin1String("cookingTime")] = p.cookingTime;
    if (p.endsAt)
        o[QLatin1String("endsAt")] = *p.endsAt;
    o[QLatin1String("points")] = p.points;
    return o;
}

// Reads one object's fields; the first field that is wrong is remembered and
// every later read answers nothing, so a reader checks once at its end.
class Fields {
public:
    Fields(const QJsonObject& object, QString where) : m_o(object), m_where(std::move(where)) {}

    bool failed() const { return !m_problem.isEmpty(); }
    const QString& problem() const { return m_problem; }
    // Only the first message is kept, so failures that follow from one bad field cannot hide it.
    // With m_where "position 3" the text becomes: position 3: "side" is out of range.
    void fail(const QString& what) {
        if (m_problem.isEmpty())
            m_problem = m_where.isEmpty() ? what : m_where + QStringLiteral(": ") + what;
    }

    bool has(const char* key) const { return m_o.contains(QLatin1String(key)); }

    // Both bounds are allowed values. On failure low comes back, which looks like a good value, so
    // callers ask failed() before they rely on the result.
    double number(const char* key, double low, double high) {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (!v.isDouble()) {
            fail(QStringLiteral("\"%1\" is missing or not a number").arg(QLatin1String(key)));
            return low;
        }
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < low || d > high) {
            fail(QStringLiteral("\"%1\" is out of range").arg(QLatin1String(key)));
            return low;
        }
        return d;
    }
    // A fraction such as 1.5 fails, while 2.0 passes as 2. The cast cannot overflow, as number()
    // keeps d between two int bounds.
    int whole(const char* key, int low, int high) {
        const double d = number(key, low, high);
        if (std::floor(d) != d) {
            fail(QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key)));
            return low;
        }
        return int(d);
    }
    QString text(const char* key) {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (!v.isString()) {
            fail(QStringLiteral("\"%1\" is missing or not a text").arg(QLatin1String(key)));
            return {};
        }
        return v.toString();
    }
    bool flag(const char* key) {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (!v.isBool()) {
            fail(QStringLiteral("\"%1\" is missing or not true or false").arg(QLatin1String(key)));
            return false;
        }
        return v.toBool();
    }
    // A value of another type gives an empty array, so a loop over it does nothing; only failed()
    // tells it from a list that is really empty.
    QJsonArray array(const char* key) {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (!v.isArray())
            fail(QStringLiteral("\"%1\" is missing or not a list").arg(QLatin1String(key)));
        return v.toArray();
    }

private:
    // Held by reference, so the object has to outlive this reader; the callers keep it in a local
    // variable.
    const QJsonObject& m_o;
    QString m_where;
    QString m_problem;
};

// The option has to match exactly and within its own kind, so the same text under another kind is
// not found. Null means there is no such piece.
const PieceInfo* pieceOf(const Catalogue& catalogue, MeatKind kind, const QString& option) {
    for (const PieceInfo* p : catalogue.piecesOf(kind))
        if (p->option == option)
            return p;
    return nullptr;
}

// Sets problem whenever it returns nothing and leaves it alone on success; readCookState goes by
// that text and then dereferences the result. The checks build on each other: the kind comes
// before the option and the number of sides, and the banner before the side.
std::optional<SavedPosition> readPosition(const QJsonValue& value, double savedAt,
                                          const Catalogue& catalogue, QString& problem) {
    if (!value.isObject()) {
        problem = QStringLiteral("a position is not an object");
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    // The number is read by itself first, so that the second reader can name the position in its
    // messages.
    Fields first(object, QStringLiteral("a position"));
    SavedPosition p;
    p.position = first.whole("position", 1, 6);
    if (first.failed()) {
        problem = first.problem();
        return std::nullopt;
    }
    Fields f(object, QStringLiteral("position %1").arg(p.position));
    const QString meat = f.text("meat");
    const std::optional<MeatKind> kind = meatKindNamed(meat);
    if (!f.failed() && !kind)
        f.fail(QStringLiteral("the meat \"%1\" is not in the catalogue").arg(meat));
    const QString option = f.text("option");
    // Past this test kind holds a value, because an unknown meat has failed just above.
    if (!f.failed()) {
        p.piece = pieceOf(catalogue, *kind, option);
        if (!p.piece)
            f.fail(
                QStringLiteral("the %1 option \"%2\" is not in the catalogue").arg(meat, option));
    }
    // A steak must name its doneness, and any other kind must not even have the key; a null there
    // fails too.
    if (!f.failed() && *kind == MeatKind::Steak) {
        const QString doneness = f.text("doneness");
        p.doneness = donenessNamed(doneness);
        if (!f.failed() && !p.doneness)
            f.fail(QStringLiteral("the doneness \"%1\" is not in the catalogue").arg(doneness));
    } else if (!f.failed() && f.has("doneness")) {
        f.fail(QStringLiteral("a %1 has no doneness").arg(meat));
    }
    const QString banner = f.text("banner");
    const std::optional<BannerState> state = bannerStateNamed(banner);
    if (!f.failed() && !state)
        f.fail(QStringLiteral("the banner \"%1\" is not one of START, counting, FLIP, DONE")
                   .arg(banner));
    // Has to come before the lines below, which dereference state and kind.
    if (f.failed()) {
        problem = f.problem();
        return std::nullopt;
    }
    p.banner = *state;
    const int sides = catalogue.kind(*kind).sides;
    p.side = f.whole("side", 0, sides);
    // For a kind with two sides, START fits only side 0, FLIP only side 1, DONE only side 2, and
    // counting side 1 or 2, as whole() has already set the upper limit. For a kind with one side,
    // FLIP never fits.
    const bool sideFits = p.banner == BannerState::Start  ? p.side == 0
                          : p.banner == BannerState::Done ? p.side == sides
                          : p.banner == BannerState::Flip ? p.side >= 1 && p.side < sides
                                                          : p.side >= 1;
    if (!f.failed() && !sideFits)
        f.fail(QStringLiteral("side %1 cannot show %2").arg(p.side).arg(banner));
    const QJsonArray times = f.array("sideTimes");
    if (!f.failed() && times.size() != qsizetype(p.sideTimes.size()))
        f.fail(QStringLiteral("\"sideTimes\" does not hold four entries"));
    // A null leaves its entry empty. A list of the wrong size has failed above and stops the loop
    // before its first pass, so k stays below 4.
    for (qsizetype k = 0; !f.failed() && k < times.size(); ++k) {
        if (times[k].isNull())
            continue;
        const double t = times[k].toDouble(-1);
        if (!times[k].isDouble() || !(t >= 0 && t <= kLongestSideSeconds))
            f.fail(QStringLiteral("a side time is not a number of seconds"));
        else
            p.sideTimes.at(size_t(k)) = t;
    }
    p.cookingTime = f.whole("cookingTime", 0, int(kLongestSideSeconds));
    if (p.banner == BannerState::Counting) {
        const double end = f.number("endsAt", 0, kLatestWallMs);
        // The difference counts both ways, so an end up to 24 hours before savedAt passes as well.
        // An end 90,000,000 ms after savedAt is over the limit of 86,400,000 and is reported as 25
        // hours.
        if (!f.failed() && std::abs(end - savedAt) > CookState::kLongestSideMs)
            f.fail(QStringLiteral("its side ends %1 hours away from when it was stored")
                       .arg(std::round((end - savedAt) / 3600000.0)));
        p.endsAt = end;
    }
    p.points = p.banner == BannerState::Done ? f.number("points", 0, kMostPoints) : 0;
    if (f.failed()) {
        problem = f.problem();
        return std::nullopt;
    }
    return p;
}

} // namespace

QByteArray writeCookState(const CookState& state) {
    QJsonObject o;
    o[QLatin1String("version")] = CookState::kVersion;
    o[QLatin1String("savedAt")] = state.savedAt;
    o[QLatin1String("pointsTotal")] = state.pointsTotal;
    o[QLatin1String("adOffered")] = state.adOffered;
    o[QLatin1String("adBonusOwed")] = state.adBonusOwed;
    QJsonArray positions;
    for (const SavedPosition& p : state.positions)
        positions.append(positionObject(p));
    o[QLatin1String("positions")] = positions;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Sets either state or problem, never both. The first wrong thing ends the read, and positions
// gathered before it are dropped with the local state.
CookStateRead readCookState(const QByteArray& bytes, const Catalogue& catalogue) {
    CookStateRead result;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        result.problem = QStringLiteral("is not JSON (%1 at byte %2)")
                             .arg(error.errorString())
                             .arg(error.offset);
        return result;
    }
    if (!doc.isObject()) {
        result.problem = QStringLiteral("is not a JSON object");
        return result;
    }
    const QJsonObject object = doc.object();
    Fields f(object, {});
    const QJsonValue version = object.value(QLatin1String("version"));
    // Tested before whole() so that a file of version 2 is reported as newer and not as out of
    // range. A lower number or a text goes on to that check and fails there.
    if (version.isDouble() && version.toDouble() > CookState::kVersion) {
        result.problem = QStringLiteral("is of version %1, newer than this app reads (%2)")
                             .arg(version.toDouble())
                             .arg(CookState::kVersion);
        return result;
    }
    f.whole("version", CookState::kVersion, CookState::kVersion);
    CookState state;
    state.savedAt = f.number("savedAt", 0, kLatestWallMs);
    state.pointsTotal = f.number("pointsTotal", 0, kMaxWholeNumber);
    if (!f.failed() && !isStoredWholeNumber(state.pointsTotal))
        f.fail(QStringLiteral("\"pointsTotal\" is not a whole number"));
    state.adOffered = f.flag("adOffered");
    state.adBonusOwed = f.flag("adBonusOwed");
    const QJsonArray positions = f.array("positions");
    if (!f.failed() && positions.size() > 6)
        f.fail(QStringLiteral("it holds more than six positions"));
    if (f.failed()) {
        result.problem = QStringLiteral("is not a cook this app stored: ") + f.problem();
        return result;
    }
    // One entry for each position: position 6 sets entry 5. readPosition has limited the number to
    // 1 to 6, so at() does not throw.
    std::array<bool, 6> seen{};
    for (const QJsonValue& value : positions) {
        QString problem;
        std::optional<SavedPosition> p = readPosition(value, state.savedAt, catalogue, problem);
        // p is empty after a failed read, and then problem is already set.
        if (p && seen.at(size_t(p->position - 1)))
            problem = QStringLiteral("position %1 is there twice").arg(p->position);
        if (!problem.isEmpty()) {
            result.problem = QStringLiteral("is not a cook this app stored: ") + problem;
            return result;
        }
        seen.at(size_t(p->position - 1)) = true;
        state.positions.push_back(*p);
    }
    result.state = std::move(state);
    return result;
}

} // namespace ember
