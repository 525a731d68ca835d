/*
 * Turns finished cooks into single JSON lines and reads them back, newest first. Writing goes
 * through lineOf to the shared m_lines, which also names the two files that recent reads. Reading
 * takes each file whole, splits it at newlines and hands the pieces to parseLine, which accepts a
 * cook entirely or not at all. Failures reach the log rather than the caller, and two members
 * remember what was logged so that repeats stay quiet.
 */
#include "shell/CookHistoryFile.h"

#include "platform/IniFile.h"
#include "platform/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace ember {

namespace {

const QString kTime = QStringLiteral("time");
// Names the points of the cook and of each piece alike; with another key, lines already stored
// would no longer parse.
const QString kPoints = QStringLiteral("points");
const QString kPieces = QStringLiteral("pieces");
const QString kPiece = QStringLiteral("piece");

// The history is a few hundred KiB; a file far larger than two of them is not
// one the app wrote and is not read.
constexpr qsizetype kReadLimit = 16 * 1024 * 1024;

// A missing key gives an undefined value, which is not a double, so it is refused like a wrong
// type.
std::optional<double> wholeNumber(const QJsonValue& v) {
    if (!v.isDouble() || !isStoredWholeNumber(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

} // namespace

QDateTime CookHistoryFile::now() const {
    return QDateTime::currentDateTimeUtc();
}

QByteArray CookHistoryFile::lineOf(const CookRecord& cook) {
    QJsonArray pieces;
    for (const CookRecord::Piece& p : cook.pieces)
        pieces.append(QJsonObject{{kPiece, p.name}, {kPoints, p.points}});
    const QJsonObject line{{kTime, cook.time.toUTC().toString(Qt::ISODateWithMs)},
                           {kPoints, cook.points},
                           {kPieces, pieces}};
    // JSON escapes a newline inside a piece's name, so the only raw one is the terminator that
    // read splits at.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<CookRecord> CookHistoryFile::parseLine(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    CookRecord cook;
    cook.time = QDateTime::fromString(o.value(kTime).toString(), Qt::ISODateWithMs).toUTC();
    const std::optional<double> points = wholeNumber(o.value(kPoints));
    // A missing or non-string time became an empty string above, which parses to an invalid date
    // and is caught here.
    if (!cook.time.isValid() || !points || !o.value(kPieces).isArray())
        return std::nullopt;
    cook.points = *points;
    for (const QJsonValue& v : o.value(kPieces).toArray()) {
        const QJsonObject p = v.toObject();
        const std::optional<double> piecePoints = wholeNumber(p.value(kPoints));
        if (!p.value(kPiece).isString() || !piecePoints)
            return std::nullopt;
        cook.pieces.push_back({p.value(kPiece).toString(), *piecePoints});
    }
    return cook;
}

void CookHistoryFile::append(const CookRecord& cook) {
    const QString error = m_lines.append(lineOf(cook));
    // A full disk fails every cook until space is freed: the first failure is
    // logged, the rest of that run of failures is not.
    if (!error.isEmpty() && !m_failed)
        m_log.write(QStringLiteral("a finished cook cannot be kept in %1: %2; later cooks are "
                                   "not logged until one can be kept")
                        .arg(m_lines.path(), error));
    m_failed = !error.isEmpty();
}

void CookHistoryFile::read(const QString& file, std::vector<CookRecord>& into, int& damaged) {
    const SmallFile text = readSmallFile(file, kReadLimit);
    if (text.status != SmallFile::Status::Read) {
        if (text.status != SmallFile::Status::Missing)
            m_log.write(QStringLiteral("%1 %2; its cooks are not shown").arg(file, text.problem));
        return;
    }
    // The newline ending the last cook leaves an empty piece after the split; skipping blanks
    // keeps it out of the damaged count.
    for (const QByteArray& line : text.bytes.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (std::optional<CookRecord> cook = parseLine(line))
            into.push_back(std::move(*cook));
        else
            ++damaged;
    }
}

std::vector<CookRecord> CookHistoryFile::recent(int n) {
    std::vector<CookRecord> cooks;
    int damaged = 0;
    read(m_lines.previousPath(), cooks, damaged);
    read(m_lines.path(), cooks, damaged);
    // The count spans both files: after 2 is logged, another 2 is silent and 3 is logged.
    if (damaged != m_damagedLogged && damaged > 0)
        m_log.write(
            QStringLiteral("%1: %2 damaged lines skipped").arg(m_lines.path()).arg(damaged));
    m_damagedLogged = damaged;
    // Reversing must precede the cut: with a, b in the previous file and c, d in the current one,
    // n = 3 gives d, c, b. A negative n keeps all.
    std::reverse(cooks.begin(), cooks.end());
    if (n >= 0 && size_t(n) < cooks.size())
        cooks.resize(size_t(n));
    return cooks;
}

} // namespace ember
