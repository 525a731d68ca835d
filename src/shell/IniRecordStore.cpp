#include "shell/IniRecordStore.h"

#include "scoring/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace ember {

std::optional<double> parseRecordNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Whole numbers are read as 64-bit integers first, so that large values
    // are neither wrapped nor rounded on the way in.
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return double(whole);
    const double real = text.toDouble(&ok);
    if (ok && std::isfinite(real))
        return real;
    return std::nullopt;
}

QString formatRecordNumber(double value) {
    if (std::floor(value) == value && std::abs(value) < 9.2e18)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 17);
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
    QFile file(filePath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_log.write(QStringLiteral("record %1 cannot be read (%2); starting from zero")
                        .arg(filePath(), file.errorString()));
        m_keepAside = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) {
        m_log.write(QStringLiteral("record %1 is not text; starting from zero").arg(filePath()));
        m_keepAside = true;
        return;
    }
    int lineNo = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNo;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
            (line.startsWith(u'[') && line.endsWith(u']')))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq > 0 ? line.left(eq).trimmed().toString() : QString();
        const std::optional<double> value =
            eq > 0 ? parseRecordNumber(line.mid(eq + 1)) : std::nullopt;
        if (key.isEmpty() || !value || !isStoredWholeNumber(*value)) {
            m_log.write(QStringLiteral("record %1 line %2 is not a whole number entry (\"%3\"); "
                                       "read as absent")
                            .arg(filePath())
                            .arg(lineNo)
                            .arg(line.left(60).toString()));
            m_keepAside = true;
            continue;
        }
        set(key, *value);
    }
}

std::optional<double> IniRecord::get(const QString& key) const {
    for (const auto& [k, v] : m_values)
        if (k == key)
            return v;
    return std::nullopt;
}

void IniRecord::set(const QString& key, double value) {
    // A key that is set again moves to the end, so that a caller that sets
    // its keys in a fixed order gets that order in the file, whatever order
    // an older file had.
    const auto it = std::find_if(m_values.begin(), m_values.end(),
                                 [&](const auto& entry) { return entry.first == key; });
    if (it != m_values.end())
        m_values.erase(it);
    m_values.emplace_back(key, value);
}

bool IniRecord::keepAside() {
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        m_keepAside = false;
        return true;
    }
    QString aside = path + QStringLiteral(".bad");
    for (int i = 1; QFileInfo::exists(aside); ++i)
        aside = path + QStringLiteral(".bad.%1").arg(i);
    if (!QFile::rename(path, aside)) {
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
        return false;
    }
    if (m_keepAside && !keepAside())
        return false;
    QByteArray out = '[' + m_name.toUtf8() + "]\n";
    for (const auto& [k, v] : m_values)
        out += k.toUtf8() + '=' + formatRecordNumber(v).toUtf8() + '\n';
    const QString error = writeFileAtomically(filePath(), out, m_calls);
    if (!error.isEmpty()) {
        m_log.write(QStringLiteral("record %1 could not be stored: %2").arg(m_name, error));
        return false;
    }
    return true;
}

Record& IniRecordStore::open(const QString& name) {
    auto& r = m_records[name];
    if (!r)
        r = std::make_unique<IniRecord>(m_dir, name, m_log, m_calls);
    return *r;
}

} // namespace ember
