#include "shell/CookStateFile.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>

namespace ember {

namespace {

// Whether anything at all stands at path, a dangling link included.
bool entryExists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

CookStateStore::Loaded CookStateFile::load() {
    // A store cut short by a crash leaves its temporary file beside the
    // state; the state itself is whole.
    removeAbandonedTemporaries(m_path);
    const SmallFile file = readSmallFile(m_path, kLimit);
    switch (file.status) {
    case SmallFile::Status::Missing:
        return {};
    case SmallFile::Status::Read:
        return {Loaded::Status::Read, file.bytes, {}};
    default:
        return {Loaded::Status::Unreadable, {}, file.problem};
    }
}

QString CookStateFile::keepAside() {
    m_mustKeepAside = true;
    if (!entryExists(m_path)) {
        m_mustKeepAside = false;
        return m_path + QStringLiteral(" (gone)");
    }
    QString aside = m_path + QStringLiteral(".bad");
    for (int i = 1; entryExists(aside); ++i)
        aside = m_path + QStringLiteral(".bad.%1").arg(i);
    // The entry itself is moved, never copied: a link, a FIFO or a device
    // in the state's place is kept as it is, and a plain file byte for byte.
    if (m_calls.rename(QFile::encodeName(m_path).constData(),
                       QFile::encodeName(aside).constData()) != 0)
        return {};
    m_mustKeepAside = false;
    return aside;
}

bool CookStateFile::store(const QByteArray& bytes) {
    const QString dir = QFileInfo(m_path).absolutePath();
    QString error;
    int errorNumber = 0;
    if (!QDir().mkpath(dir)) {
        error = QStringLiteral("cannot create folder %1").arg(dir);
        m_failure = QStringLiteral("the data folder cannot be made");
    } else if (m_mustKeepAside && keepAside().isEmpty()) {
        error = QStringLiteral("the unusable old file cannot be kept aside; not overwriting it");
        m_failure = QStringLiteral("the old file is in the way");
    } else {
        error = writeFileAtomically(m_path, bytes, m_calls, &errorNumber);
        m_failure = error.isEmpty()    ? QString()
                    : errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber))
                                       : QStringLiteral("the file cannot be written");
    }
    if (error.isEmpty()) {
        m_failed = false;
        return true;
    }
    // One line for a run of failures: a full disk fails every store.
    if (!m_failed)
        m_log.write(QStringLiteral("cook state %1 could not be stored: %2").arg(m_path, error));
    m_failed = true;
    return false;
}

} // namespace ember
