#include "shell/IniRecordStore.h"

#include "platform/IniFile.h"
#include "platform/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/stat.h>

namespace ember {

std::optional<double> parseRecordNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Whole numbers are read as 64-bit integers first, so that large values
    // are neither wrapped nor rounded on the way in: one beyond what a double
    // holds exactly is refused rather than read as a neighbour.
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) {
        constexpr qlonglong exact = qlonglong(kMaxWholeNumber);
        if (whole > exact || whole < -exact)
            return std::nullopt;
        return double(whole);
    }
    const double real = text.toDouble(&ok);
    if (ok && std::isfinite(real))
        return real;
    return std::nullopt;
}

double storableRecordNumber(double value) {
    if (!(value > 0)) // also not a number
        return 0;
    return std::min(std::floor(value), kMaxWholeNumber);
}

QString formatRecordNumber(double value) {
    return wholeNumberText(storableRecordNumber(value));
}

IniRecord::IniRecord(QString dir, QString name, DebugLog& log, FileCalls& calls)
    : m_dir(std::move(dir)), m_name(std::move(name)), m_log(log), m_calls(calls) {
    load();
}

QString IniRecord::filePath() const {
    return m_dir + u'/' + m_name + QStringLiteral(".ini");
}

void IniRecord::load() {
    // A flush cut short by a crash leaves its temporary file beside the
    // record; the record itself is whole.
    removeAbandonedTemporaries(filePath());
    const SmallFile file = readSmallFile(filePath());
    if (file.status == SmallFile::Status::Missing)
        return;
    if (file.status != SmallFile::Status::Read) {
        m_log.write(
            QStringLiteral("record %1 %2; starting from zero").arg(filePath(), file.problem));
        m_keepAside = true;
        return;
    }
    IniText text = parseIniText(file.bytes);
    for (const IniEntry& entry : text.entries) {
        const std::optional<double> value = parseRecordNumber(entry.value);
        if (!value || !isStoredWholeNumber(*value)) {
            text.skip(entry.line);
            continue;
        }
        set(entry.key, *value);
    }
    if (text.skipped > 0) {
        // One line for the whole file, however many of its lines are broken:
        // the file itself is kept for whoever wants to look closer.
        m_log.write(QStringLiteral("record %1: %2 of its lines (the first is line %3) hold no "
                                   "whole number entry and read as absent")
                        .arg(filePath())
                        .arg(text.skipped)
                        .arg(text.firstSkipped));
        m_keepAside = true;
    }
}

std::optional<double> IniRecord::get(const QString& key) const {
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return std::nullopt;
    return (*it)->second;
}

QStringList IniRecord::keys() const {
    QStringList keys;
    keys.reserve(qsizetype(m_values.size()));
    for (const auto& entry : m_values)
        keys.push_back(entry.first);
    return keys;
}

void IniRecord::set(const QString& key, double value) {
    // A key that is set again moves to the end, so that a caller that sets
    // its keys in a fixed order gets that order in the file, whatever order
    // an older file had.
    value = storableRecordNumber(value);
    const auto it = m_index.find(key);
    if (it != m_index.end()) {
        (*it)->second = value;
        m_values.splice(m_values.end(), m_values, *it);
        return;
    }
    m_values.emplace_back(key, value);
    m_index.insert(key, std::prev(m_values.end()));
}

namespace {

// Whether anything at all stands at path, a dangling link included.
bool entryExists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

bool IniRecord::keepAside() {
    const QString path = filePath();
    if (!entryExists(path)) {
        m_keepAside = false;
        return true;
    }
    QString aside = path + QStringLiteral(".bad");
    for (int i = 1; entryExists(aside); ++i)
        aside = path + QStringLiteral(".bad.%1").arg(i);
    // The entry itself is moved, never copied: a link, a FIFO or a device
    // in the record's place is kept as it is, and a plain file byte for byte.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) !=
        0) {
        m_log.write(QStringLiteral("record %1 could not be kept aside as %2; not overwriting it")
                        .arg(path, aside));
        return false;
    }
    m_log.write(QStringLiteral("record %1 kept aside as %2").arg(path, aside));
    m_keepAside = false;
    return true;
}

bool IniRecord::flush() {
    if (!QDir().mkpath(m_dir)) {
        m_log.write(QStringLiteral("record %1: cannot create folder %2").arg(m_name, m_dir));
        m_failure = QStringLiteral("the data folder cannot be made");
        return false;
    }
    if (m_keepAside && !keepAside()) {
        m_failure = QStringLiteral("the unreadable old file cannot be kept aside");
        return false;
    }
    QByteArray out = '[' + m_name.toUtf8() + "]\n";
    for (const auto& [k, v] : m_values)
        out += k.toUtf8() + '=' + formatRecordNumber(v).toUtf8() + '\n';
    int errorNumber = 0;
    const QString error = writeFileAtomically(filePath(), out, m_calls, &errorNumber);
    if (!error.isEmpty()) {
        m_log.write(QStringLiteral("record %1 could not be stored: %2").arg(m_name, error));
        m_failure = errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber))
                                     : QStringLiteral("the file cannot be written");
        return false;
    }
    m_failure.clear();
    return true;
}

Record& IniRecordStore::open(const QString& name) {
    auto& r = m_records[name];
    if (!r)
        r = std::make_unique<IniRecord>(m_dir, name, m_log, m_calls);
    return *r;
}

} // namespace ember
