#include "platform/IniFile.h"

#include "platform/SystemError.h"

#include <QFile>
#include <QStringDecoder>
#include <QUtf8StringView>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ember {

namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket");
    return QStringLiteral("is not a regular file");
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool hasControlCharacter(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

} // namespace

SmallFile readSmallFile(const QString& path, qsizetype limit) {
    SmallFile result;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; whatever
    // it is, nothing is read from it until fstat says it is a regular file.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Nothing there, also when a part of the path is not a folder.
        if (errno == ENOENT || errno == ENOTDIR)
            return result;
        result.status = SmallFile::Status::Unreadable;
        result.problem = QStringLiteral("cannot be opened (%1)").arg(errorText(errno));
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.status = SmallFile::Status::Unreadable;
        result.problem = QStringLiteral("cannot be examined (%1)").arg(errorText(errno));
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = SmallFile::Status::NotRegular;
        result.problem = kindOf(info.st_mode);
        return result;
    }
    const QString tooLarge =
        QStringLiteral("is larger than %1 KiB, more than such a file ever holds").arg(limit / 1024);
    if (info.st_size > limit) {
        result.status = SmallFile::Status::TooLarge;
        result.problem = tooLarge;
        return result;
    }
    // The size can change while the file is read; one byte more than the
    // limit is asked for so that a file that grew is noticed.
    result.bytes.resize(limit + 1);
    qsizetype done = 0;
    while (done < result.bytes.size()) {
        const ssize_t n =
            ::read(file.fd, result.bytes.data() + done, size_t(result.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.status = SmallFile::Status::Unreadable;
            result.problem = QStringLiteral("cannot be read (%1)").arg(errorText(errno));
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        done += n;
    }
    if (done > limit) {
        result.status = SmallFile::Status::TooLarge;
        result.problem = tooLarge;
        result.bytes.clear();
        return result;
    }
    result.bytes.truncate(done);
    result.status = SmallFile::Status::Read;
    return result;
}

IniText parseIniText(const QByteArray& bytes) {
    IniText text;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    QString section;
    int number = 0;
    while (!rest.isEmpty()) {
        ++number;
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (!QUtf8StringView(raw).isValidUtf8()) {
            text.skip(number);
            continue;
        }
        // A byte order mark inside the file is text like any other: the
        // plain conversion would drop it at the start of a line, and a key
        // that begins with one would read back as another key.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString decoded = utf8.decode(raw);
        const QStringView line = QStringView(decoded).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.sliced(1, line.size() - 2).trimmed().toString();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = eq > 0 ? line.first(eq).trimmed() : QStringView();
        const QStringView value = eq > 0 ? line.sliced(eq + 1).trimmed() : QStringView();
        if (key.isEmpty() || hasControlCharacter(key) || hasControlCharacter(value)) {
            text.skip(number);
            continue;
        }
        text.entries.push_back({number, section, key.toString(), value.toString()});
    }
    return text;
}

} // namespace ember
