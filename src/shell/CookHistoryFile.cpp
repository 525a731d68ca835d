#include "shell/CookHistoryFile.h"

#include "platform/IniFile.h"
#include "scoring/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ember {

namespace {

const QString kTime = QStringLiteral("time");
const QString kPoints = QStringLiteral("points");
const QString kPieces = QStringLiteral("pieces");
const QString kPiece = QStringLiteral("piece");

// The history is a few hundred KiB; a file far larger than two of them is not
// one the app wrote and is not read.
constexpr qsizetype kReadLimit = 16 * 1024 * 1024;

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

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
    const QString error = write(lineOf(cook));
    // A full disk fails every cook until space is freed: the first failure is
    // logged, the rest of that run of failures is not.
    if (!error.isEmpty() && !m_failed)
        m_log.write(QStringLiteral("a finished cook cannot be kept in %1: %2; later cooks are "
                                   "not logged until one can be kept")
                        .arg(m_path, error));
    m_failed = !error.isEmpty();
}

QString CookHistoryFile::write(QByteArray line) {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder");
    const QByteArray path = QFile::encodeName(m_path);
    struct stat info {};
    bool created = ::stat(path.constData(), &info) != 0;
    if (!created && info.st_size >= m_cap) {
        // rename(2) replaces the older file in one step, so one of the two
        // always holds the cooks before this one. Should the move fail, the
        // cook still goes into the file, which then grows past its cap.
        if (m_calls.rename(path.constData(), QFile::encodeName(m_path + QStringLiteral(".1"))) == 0)
            created = true;
        else
            m_log.write(QStringLiteral("%1 could not be moved aside at its cap (%2)")
                            .arg(m_path, errorText(errno)));
    }
    // Read as well as written: the last byte is read to see whether the line
    // before ends, which a descriptor opened for writing only cannot do.
    const int fd = m_calls.open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errorText(errno);
    QString error;
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        error = errorText(errno);
    } else {
        // A line that a crash cut short does not end in a newline; this cook
        // starts on a line of its own, and the damaged one stays as it is.
        char last = '\n';
        if (before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) != 1)
            last = '\0';
        if (last != '\n')
            line.prepend('\n');
        // The line goes in one write(2) unless the file system takes only
        // some of it; then the rest is tried, and when that fails too what
        // was written is cut off again, so that the file never holds a torn
        // line.
        for (qsizetype done = 0; done < line.size();) {
            const ssize_t n =
                m_calls.write(fd, line.constData() + done, size_t(line.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = errorText(n < 0 ? errno : EIO);
                if (done > 0 && ::ftruncate(fd, before.st_size) != 0)
                    error += QStringLiteral(", and the bytes written could not be removed (%1)")
                                 .arg(errorText(errno));
                break;
            }
            done += n;
        }
        if (error.isEmpty() && m_calls.fdatasync(fd) != 0)
            error = QStringLiteral("cannot sync (%1)").arg(errorText(errno));
    }
    if (m_calls.close(fd) != 0 && error.isEmpty())
        error = errorText(errno);
    if (!error.isEmpty() || !created)
        return error;
    // A new file is only there after a power cut once its folder is synced.
    const int dir =
        m_calls.open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir >= 0) {
        m_calls.fsync(dir);
        m_calls.close(dir);
    }
    return QString();
}

void CookHistoryFile::read(const QString& file, std::vector<CookRecord>& into, int& damaged) {
    const SmallFile text = readSmallFile(file, kReadLimit);
    if (text.status != SmallFile::Status::Read) {
        if (text.status != SmallFile::Status::Missing)
            m_log.write(QStringLiteral("%1 %2; its cooks are not shown").arg(file, text.problem));
        return;
    }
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
    read(m_path + QStringLiteral(".1"), cooks, damaged);
    read(m_path, cooks, damaged);
    if (damaged != m_damagedLogged && damaged > 0)
        m_log.write(QStringLiteral("%1: %2 damaged lines skipped").arg(m_path).arg(damaged));
    m_damagedLogged = damaged;
    std::reverse(cooks.begin(), cooks.end());
    if (n >= 0 && size_t(n) < cooks.size())
        cooks.resize(size_t(n));
    return cooks;
}

} // namespace ember
