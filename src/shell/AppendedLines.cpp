#include "shell/AppendedLines.h"

#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ember {

QString AppendedLines::append(QByteArray line) {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder");
    const QByteArray path = QFile::encodeName(m_path);
    const bool created = startsNewFile(path);
    // Opened for reading too: the last byte tells whether the line before
    // ends, which a descriptor opened for writing only cannot read.
    const int fd = retryInterrupted([&] {
        return m_calls.open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    });
    if (fd < 0)
        return errorText(errno);
    QString error = writeWhole(fd, std::move(line));
    if (m_calls.close(fd) != 0 && error.isEmpty())
        error = errorText(errno);
    if (error.isEmpty() && created && m_sync == Sync::EachLine)
        syncFolder(folder);
    return error;
}

bool AppendedLines::startsNewFile(const QByteArray& path) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return true;
    if (info.st_size < m_cap)
        return false;
    // rename(2) replaces the older file in one step, so one of the two
    // always holds the lines before this one.
    if (m_calls.rename(path.constData(), QFile::encodeName(previousPath()).constData()) == 0) {
        m_moveFailed = false;
        return true;
    }
    if (!m_moveFailed)
        m_log.write(QStringLiteral("%1 could not be moved aside at its cap (%2); it grows past "
                                   "its cap until it can be")
                        .arg(m_path, errorText(errno)));
    m_moveFailed = true;
    return false;
}

QString AppendedLines::writeWhole(int fd, QByteArray line) {
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return errorText(errno);
    // A line that a crash cut short does not end in a newline: this one
    // starts on a line of its own, and the damaged one stays as it is. Should
    // the last byte not be readable, a newline is written all the same, since
    // an empty line costs nothing and a joined one costs this line.
    char last = '\n';
    if (before.st_size > 0 &&
        retryInterrupted([&] { return ::pread(fd, &last, 1, before.st_size - 1); }) != 1)
        last = '\0';
    if (last != '\n')
        line.prepend('\n');
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n = retryInterrupted(
            [&] { return m_calls.write(fd, line.constData() + done, size_t(line.size() - done)); });
        if (n <= 0) {
            QString error = errorText(n < 0 ? errno : EIO);
            if (done > 0 && ::ftruncate(fd, before.st_size) != 0)
                error += QStringLiteral(", and the part written could not be removed (%1)")
                             .arg(errorText(errno));
            return error;
        }
        done += n;
    }
    if (m_sync == Sync::EachLine && retryInterrupted([&] { return m_calls.fdatasync(fd); }) != 0)
        return QStringLiteral("cannot sync (%1)").arg(errorText(errno));
    return QString();
}

void AppendedLines::syncFolder(const QString& folder) {
    const int dir = retryInterrupted([&] {
        return m_calls.open(QFile::encodeName(folder).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    });
    if (dir >= 0) {
        retryInterrupted([&] { return m_calls.fsync(dir); });
        m_calls.close(dir);
    }
}

} // namespace ember
