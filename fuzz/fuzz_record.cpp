// The record store reading a record file of any content, then writing it.
//
// Promises: a file is reported in at most one log line; whatever is read is
// a whole number the store accepts; a file that was reported survives byte
// for byte as ".bad", one that was not is not kept aside; a value set from
// the input's first eight bytes (any double) is stored as the whole number
// the store promises; and the file the store writes reads back, without a
// word, as the same keys and values in the same order.

#include "FuzzSupport.h"

#include "platform/Numbers.h"
#include "shell/IniRecordStore.h"

#include <cstring>

namespace {

// Syncing to the disk proves nothing here and would slow every input down.
class UnsyncedCalls final : public ember::FileCalls {
public:
    int fdatasync(int) override { return 0; }
    int fsync(int) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    const QString dir = emptyFolder();
    const QString name = QStringLiteral("HighScoreData");
    const QString path = dir + QStringLiteral("/HighScoreData.ini");
    const QByteArray input = bytesOf(data, size);
    writeBytes(path, input);

    UnsyncedCalls calls;
    Log log;
    IniRecord record(dir, name, log, calls);
    check(log.lines.size() <= 1, "a record file is reported in one line at most",
          log.lines.join(u'\n'));
    const bool reported = !log.lines.isEmpty();
    for (const QString& key : record.keys())
        check(record.get(key) && isStoredWholeNumber(*record.get(key)),
              "every value read is a stored whole number", key);

    double any = 0;
    if (size >= sizeof any)
        std::memcpy(&any, data, sizeof any);
    record.set(QStringLiteral("fuzzed"), any);
    const std::optional<double> kept = record.get(QStringLiteral("fuzzed"));
    check(kept && *kept == storableRecordNumber(any) && isStoredWholeNumber(*kept),
          "a value set is kept as the whole number that is stored", QString::number(any, 'g', 17));

    check(record.flush(), "the record is written", log.lines.join(u'\n'));
    if (reported)
        check(readBytes(path + QStringLiteral(".bad")) == input,
              "a reported file is kept aside byte for byte");
    else
        check(!QFile::exists(path + QStringLiteral(".bad")),
              "a file read without a word is not kept aside");

    Log again;
    IniRecord back(dir, name, again, calls);
    check(again.lines.isEmpty(), "the store reads its own file without a word",
          again.lines.join(u'\n'));
    check(back.keys() == record.keys(), "the store reads its own file's keys in order",
          back.keys().join(u','));
    for (const QString& key : record.keys())
        check(back.get(key) == record.get(key), "the store reads its own file's values", key);
    return 0;
}
