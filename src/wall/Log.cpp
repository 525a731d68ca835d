#include "wall/Log.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cstdio>

namespace ember::wall {

namespace {

void writeLine(const QString& line) {
    // One entry, one line: database errors come with lines of their own.
    static const QRegularExpression kBreaks(QStringLiteral("\\s*\\n\\s*"));
    const QString flat = line.trimmed().replace(kBreaks, QStringLiteral("; "));
    std::fputs(qPrintable(QStringLiteral("emberlord-wall: ") + flat + u'\n'), stderr);
    std::fflush(stderr);
}

QString leftOutNote(qint64 count) {
    return QStringLiteral(" (%1 more like it left out)").arg(count);
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg)
        return;
    // Qt's database warnings name the statement or the connection; the
    // numbers in them change from one request to the next, the cause does not.
    static const QRegularExpression kNumbers(QStringLiteral("\\d+"));
    QString cause = QString::fromLatin1(context.category ? context.category : "qt") + u':' +
                    QString(message).replace(kNumbers, QStringLiteral("#"));
    Log::shared().write(cause, message);
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

Log& Log::shared() {
    static Log log;
    return log;
}

void Log::takeQtMessages() {
    qInstallMessageHandler(onQtMessage);
}

void Log::write(const QString& cause, const QString& line) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const std::lock_guard lock(m_mutex);
    Cause& c = m_causes[cause];
    if (c.lastMs != 0 && now - c.lastMs < m_periodMs) {
        ++c.leftOut;
        c.lastLine = line;
        return;
    }
    writeLine(c.leftOut > 0 ? line.trimmed() + leftOutNote(c.leftOut) : line);
    c.lastMs = now;
    c.leftOut = 0;
}

void Log::flush() {
    const std::lock_guard lock(m_mutex);
    for (auto& [cause, c] : m_causes) {
        if (c.leftOut > 0)
            writeLine(c.lastLine.trimmed() + leftOutNote(c.leftOut));
        c.leftOut = 0;
    }
}

} // namespace ember::wall
