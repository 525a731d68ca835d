#pragma once

#include "platform/Services.h"
#include "shell/AtomicFile.h"

#include <QByteArray>
#include <QString>

namespace ember {

// A file of lines that only ever grows at its end, a whole line at a time:
// the usage events and the cook history.
//
// A line goes in one write(2) on an O_APPEND descriptor; should the file
// system take only part of it, the rest is tried, and when that fails too
// the part is cut off again, so the file never holds a torn line of this
// writer's. A line that a crash cut short (the file does not end in a
// newline) stays as it is, and the next line starts on a line of its own.
// When the file has reached its cap it is moved to "<path>.1", replacing the
// one before, so the two together never grow without bound; should the move
// fail, the line still goes into the file, which then grows past its cap, and
// that is logged once until a move succeeds again.
class AppendedLines {
public:
    enum class Sync {
        EachLine, // each line is on the disk before append() returns
        Never,    // the kernel writes the lines out when it will
    };

    AppendedLines(QString path, qint64 capBytes, Sync sync, DebugLog& log,
                  FileCalls& calls = realFileCalls())
        : m_path(std::move(path)), m_cap(capBytes), m_sync(sync), m_log(log), m_calls(calls) {}

    // Appends one line, which ends in a newline. Returns why it could not, as
    // a phrase for a log line, or an empty string.
    [[nodiscard]] QString append(QByteArray line);

    const QString& path() const { return m_path; }
    // Where the file is moved when it reaches its cap.
    QString previousPath() const { return m_path + QStringLiteral(".1"); }

private:
    // Moves a file that has reached its cap aside; true when the line will
    // start a new file (none was there, or it was moved).
    bool startsNewFile(const QByteArray& path);
    // Writes the line whole at the end of the open file, or not at all.
    QString writeWhole(int fd, QByteArray line);
    // Syncs the folder, so that a new file is still there after a power cut.
    void syncFolder(const QString& folder);

    QString m_path;
    qint64 m_cap;
    Sync m_sync;
    DebugLog& m_log;
    FileCalls& m_calls;
    bool m_moveFailed = false; // the last move aside failed (logged once a run)
};

} // namespace ember
