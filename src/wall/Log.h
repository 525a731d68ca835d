#pragma once

#include <QString>

#include <map>
#include <mutex>

namespace ember::wall {

// The server's log, on standard error: at most one line per cause in each
// period, so a database that is down cannot flood it with a line per request.
// The lines left out are counted, and the count is given with the next line
// of that cause, or when the log is flushed.
class Log {
public:
    explicit Log(qint64 periodMs = 10000) : m_periodMs(periodMs) {}

    // The process's log, which Qt's own warnings also go through once
    // `takeQtMessages` has been called.
    static Log& shared();
    static void takeQtMessages();

    void write(const QString& cause, const QString& line);
    // Writes the counts still owed, as the server stops.
    void flush();

private:
    struct Cause {
        qint64 lastMs = 0;
        qint64 leftOut = 0;
        QString lastLine;
    };
    qint64 m_periodMs;
    std::mutex m_mutex;
    std::map<QString, Cause> m_causes;
};

} // namespace ember::wall
