#include "shell/AtomicFile.h"

#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ember {

int FileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::fdatasync(int fd) {
    return ::fdatasync(fd);
}
int FileCalls::close(int fd) {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}

FileCalls& realFileCalls() {
    static FileCalls calls;
    return calls;
}

namespace {

// Every temporary name has this between the file's name and the writer's
// process id; nothing else in the data folder is expected to contain it.
const QLatin1String kTemporaryMarker(".emberlord-tmp-");

// A file that is a symbolic link is replaced where the link points, so that
// the link stays (a user may keep the data folder's files elsewhere). A
// dangling link still names its target.
QString resolveLink(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// One write of a file to a temporary beside it and its rename over the file.
// Each step records why it failed, while errno still says so.
class AtomicWrite {
public:
    AtomicWrite(const QString& path, FileCalls& calls)
        : m_path(path), m_target(QFile::encodeName(path)), m_folder(QFileInfo(path).absolutePath()),
          m_calls(calls) {}

    // The errno of the step that failed.
    int errorNumber() const { return m_errorNumber; }

    QString run(const QByteArray& bytes) {
        // The replacement keeps the permissions of the file it replaces, so a
        // record the user made private stays private.
        struct stat old {};
        const bool replacing = ::stat(m_target.constData(), &old) == 0;
        const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
        if (!createTemporary(mode))
            return m_error;
        if (replacing && ::fchmod(m_fd, mode) != 0)
            return failed(QStringLiteral("cannot set the permissions of"));
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = retryInterrupted([&] {
                return m_calls.write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            });
            if (n <= 0) {
                // A write that stores nothing without an error is treated as
                // one, or the loop would never end.
                if (n == 0)
                    errno = EIO;
                return failed(QStringLiteral("cannot write"));
            }
            done += n;
        }
        if (retryInterrupted([&] { return m_calls.fdatasync(m_fd); }) != 0)
            return failed(QStringLiteral("cannot sync"));
        // close() reports a write error some file systems only find out late;
        // it is never repeated, since the descriptor is gone either way.
        const int closed = m_calls.close(m_fd);
        m_fd = -1;
        if (closed != 0)
            return failed(QStringLiteral("cannot close"));
        if (m_calls.rename(m_tempName.constData(), m_target.constData()) != 0)
            return failed(QStringLiteral("cannot rename"));
        return syncFolder();
    }

private:
    bool createTemporary(mode_t mode) {
        // The name is unique by the process id and a random part; when it is
        // taken anyway (a leftover of an earlier process with the same id),
        // another random part is tried.
        for (int attempt = 0; attempt < 16; ++attempt) {
            m_temp =
                m_folder + QStringLiteral("/.") + QFileInfo(m_path).fileName() + kTemporaryMarker +
                QString::number(::getpid()) + u'-' +
                QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
            m_tempName = QFile::encodeName(m_temp);
            m_fd = retryInterrupted([&] {
                return m_calls.open(m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                    mode);
            });
            if (m_fd >= 0)
                return true;
            if (errno != EEXIST)
                break;
        }
        const int error = errno;
        m_errorNumber = error;
        m_error = QStringLiteral("cannot create the temporary file %1 (%2); %3 is unchanged")
                      .arg(m_temp, errorText(error), m_path);
        return false;
    }

    // Ends a write that failed before the rename: the temporary file goes, the
    // file at the path was never touched. The step is a literal, so that
    // nothing runs between the failed call and reading errno.
    QString failed(const QString& step) {
        const int error = errno;
        m_errorNumber = error;
        if (m_fd >= 0)
            m_calls.close(m_fd);
        m_fd = -1;
        QString text = QStringLiteral("%1 %2 (%3)").arg(step, m_temp, errorText(error));
        if (::unlink(m_tempName.constData()) != 0)
            text += QStringLiteral(", and the temporary file could not be removed (%1)")
                        .arg(errorText(errno));
        return text + QStringLiteral("; %1 is unchanged").arg(m_path);
    }

    // After the rename the file holds the new bytes; syncing the folder makes
    // the rename itself survive a power cut. A file system that cannot sync a
    // folder (EINVAL) offers nothing better, so that counts as done.
    QString syncFolder() {
        const QByteArray folder = QFile::encodeName(m_folder);
        const int fd = retryInterrupted([&] {
            return m_calls.open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        });
        if (fd < 0)
            return replacedBut(QStringLiteral("its folder could not be opened to sync it"));
        const int synced = retryInterrupted([&] { return m_calls.fsync(fd); });
        const int error = errno;
        m_calls.close(fd);
        if (synced != 0 && error != EINVAL) {
            errno = error;
            return replacedBut(QStringLiteral("its folder could not be synced"));
        }
        return QString();
    }

    QString replacedBut(const QString& what) {
        const int error = errno;
        m_errorNumber = error;
        return QStringLiteral("%1 was replaced, but %2 (%3), so the change may not survive a "
                              "power cut")
            .arg(m_path, what, errorText(error));
    }

    QString m_path;
    QByteArray m_target;
    QString m_folder;
    FileCalls& m_calls;
    QString m_temp;
    QByteArray m_tempName;
    int m_fd = -1;
    QString m_error;
    int m_errorNumber = 0;
};

} // namespace

QString writeFileAtomically(const QString& path, const QByteArray& bytes, FileCalls& calls,
                            int* errorNumber) {
    AtomicWrite write(resolveLink(path), calls);
    QString error = write.run(bytes);
    if (errorNumber)
        *errorNumber = error.isEmpty() ? 0 : write.errorNumber();
    return error;
}

void removeAbandonedTemporaries(const QString& path) {
    const QFileInfo info(resolveLink(path));
    // Exactly the names createTemporary makes, compared case-sensitively:
    // anything else that merely starts like the file (a user's backup, a
    // kept-aside ".bad.10") is not ours to remove.
    const QRegularExpression ours(QStringLiteral("\\A\\.%1%2([1-9][0-9]{0,9})-[0-9a-f]{8}\\z")
                                      .arg(QRegularExpression::escape(info.fileName()),
                                           QRegularExpression::escape(kTemporaryMarker)));
    const QDir dir(info.absolutePath());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch())
            continue;
        // A writer that still runs may be in the middle of its write (or a
        // new process has its id, which only delays the removal to a later
        // start); only the files of a process that is gone are abandoned.
        const qint64 pid = m.captured(1).toLongLong();
        if (pid > INT_MAX || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        ::unlink(QFile::encodeName(dir.filePath(name)).constData());
    }
}

} // namespace ember
