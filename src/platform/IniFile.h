#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace ember {

// The app's own INI files (the records, the settings) are a few hundred
// bytes. Anything much larger is not one of them, and reading it whole would
// only cost memory and start-up time.
inline constexpr qsizetype kIniFileLimit = 64 * 1024;

// The bytes of a small file, read without ever blocking or reading more than
// the limit: only a regular file (or a link to one) is read, so a FIFO, a
// device or a folder in its place is reported instead of waited on.
struct SmallFile {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes;
    // Why the file was not read, as a phrase for a log line ("is a FIFO"),
    // when status is neither Read nor Missing.
    QString problem;
};
SmallFile readSmallFile(const QString& path, qsizetype limit = kIniFileLimit);

// One "key=value" line: the key and the value trimmed, the section it stands
// in ("" before any section header), and its line number from 1.
struct IniEntry {
    int line = 0;
    QString section;
    QString key;
    QString value;
};

// The lines of an INI text. Blank lines, comments (";" or "#") and section
// headers ("[name]") are understood and carry no entry. Every other line that
// is valid UTF-8 and reads as a key and a value, neither holding a control
// character, is an entry; the rest are counted as skipped, each on its own,
// so that one broken line never costs the readable ones. A leading UTF-8
// byte-order mark is not part of the first line. Runs in time linear in the
// size of the text.
struct IniText {
    std::vector<IniEntry> entries; // in the file's order
    int skipped = 0;
    int firstSkipped = 0; // the line number of the first skipped line
    void skip(int line) {
        if (skipped++ == 0)
            firstSkipped = line;
    }
};
IniText parseIniText(const QByteArray& bytes);

} // namespace ember
