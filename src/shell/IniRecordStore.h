#pragma once

#include "platform/RecordStore.h"
#include "platform/Services.h"
#include "shell/AtomicFile.h"

#include <QHash>
#include <QStringList>

#include <list>
#include <map>
#include <memory>
#include <utility>

namespace ember {

// Records as INI files in one folder, one file per record, named after it
// ("HighScoreData.ini"):
//
//     [HighScoreData]
//     totalpoints=500
//
// A flush writes the whole file with writeFileAtomically (a temporary file,
// synced, then renamed over the old one), so a crash, a power cut or a full
// disk at any moment leaves either the old or the new file; a flush that fails
// logs one line saying why. Keys are written in the order they were last set,
// so whoever sets every key decides the file's order.
//
// Values are whole numbers from 0 to 2^53, the largest a double holds
// exactly. Only a regular file of at most kIniFileLimit bytes is read, in
// time linear in its size; each line that reads as a key and such a number is
// kept, whatever else the file holds. A file that could not be read
// completely (not a regular file, too large, unreadable, or holding a line
// that is not such an entry) is reported in one log line and kept aside as
// "<name>.ini.bad" before the first flush replaces it, so nothing that was
// stored is destroyed.
class IniRecord final : public Record {
public:
    IniRecord(QString dir, QString name, DebugLog& log, FileCalls& calls = realFileCalls());
    std::optional<double> get(const QString& key) const override;
    void set(const QString& key, double value) override;
    bool flush() override;
    QString flushFailure() const override { return m_failure; }

    QString filePath() const;
    // The keys in the order they were last set, which is the file's order.
    QStringList keys() const;

private:
    void load();
    bool keepAside();

    QString m_dir;
    QString m_name;
    DebugLog& m_log;
    FileCalls& m_calls;
    using Entries = std::list<std::pair<QString, double>>;
    Entries m_values; // in the order they were last set
    QHash<QString, Entries::iterator> m_index;
    bool m_keepAside = false;
    QString m_failure;
};

class IniRecordStore final : public RecordStore {
public:
    IniRecordStore(QString dir, DebugLog& log, FileCalls& calls = realFileCalls())
        : m_dir(std::move(dir)), m_log(log), m_calls(calls) {}
    Record& open(const QString& name) override;

private:
    QString m_dir;
    DebugLog& m_log;
    FileCalls& m_calls;
    std::map<QString, std::unique_ptr<IniRecord>> m_records;
};

// "12" -> 12; anything that is not a plain decimal number gives nothing.
std::optional<double> parseRecordNumber(QStringView text);
// The number a record stores for a value: the whole number at or below it,
// held to the range the reader accepts (0 to 2^53; not a number is 0), so
// that whatever is set reads back as itself.
double storableRecordNumber(double value);
QString formatRecordNumber(double value);

} // namespace ember
