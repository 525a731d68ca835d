#pragma once

#include "platform/Services.h"
#include "shell/AppendedLines.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ember {

// The cook history as JSON lines in a file of the data folder
// ("cook-history.jsonl"), one cook a line:
//   {"time":"2024-06-01T18:30:00.000Z","points":600,
//    "pieces":[{"piece":"T-Bone · Rare","points":500},{"piece":"Burger · 6 oz","points":100}]}
//
// A cook is appended whole as one line (AppendedLines) and synced before
// append() returns, so a crash loses at most the cook that was being written.
// A line a crash cut short stays in the file; the next append starts on a
// line of its own, and reading skips every line that is not a whole cook, so
// one damaged line never costs the others. When the file has reached its cap
// it is moved to "<name>.1" (replacing the one before), and reading takes
// that file and then the current one, so the latest cooks stay readable
// after the move.
class CookHistoryFile final : public CookHistory {
public:
    static constexpr qint64 kDefaultCap = 256 * 1024;

    CookHistoryFile(QString path, DebugLog& log, qint64 capBytes = kDefaultCap,
                    FileCalls& calls = realFileCalls())
        : m_lines(std::move(path), capBytes, AppendedLines::Sync::EachLine, log, calls),
          m_log(log) {}

    QDateTime now() const override;
    void append(const CookRecord& cook) override;
    std::vector<CookRecord> recent(int n) override;

    const QString& path() const { return m_lines.path(); }

    // A cook as its line, with the newline.
    static QByteArray lineOf(const CookRecord& cook);
    // The cook a line holds (without its newline); nothing when the line is
    // not a whole, well-formed cook.
    static std::optional<CookRecord> parseLine(const QByteArray& line);

private:
    // The cooks of one file, in the file's order; damaged lines are counted.
    void read(const QString& file, std::vector<CookRecord>& into, int& damaged);

    AppendedLines m_lines;
    DebugLog& m_log;
    bool m_failed = false;   // the last append failed (logged once a run)
    int m_damagedLogged = 0; // damaged lines last logged, so a read logs only news
};

} // namespace ember
