#pragma once

#include "platform/CookStateStore.h"
#include "platform/Services.h"
#include "shell/AtomicFile.h"

namespace ember {

// The cook on the grill in one file of the data folder ("cook-state.json").
// A store replaces it with writeFileAtomically (a temporary file, synced,
// renamed over the old one, the folder synced), so a crash or a power cut at
// any moment leaves either the old or the new cook. Only a regular file of
// at most kLimit bytes is read, without blocking on a FIFO. A file the core
// cannot use is moved aside to "<name>.bad" (".bad.1" and so on when that is
// taken), and until it is moved nothing overwrites it.
class CookStateFile final : public CookStateStore {
public:
    static constexpr qsizetype kLimit = 64 * 1024;

    CookStateFile(QString path, DebugLog& log, FileCalls& calls = realFileCalls())
        : m_path(std::move(path)), m_log(log), m_calls(calls) {}

    Loaded load() override;
    QString keepAside() override;
    bool store(const QByteArray& bytes) override;
    QString storeFailure() const override { return m_failure; }

    const QString& path() const { return m_path; }

private:
    QString m_path;
    DebugLog& m_log;
    FileCalls& m_calls;
    bool m_mustKeepAside = false;
    bool m_failed = false; // the last store failed (logged once a run of failures)
    QString m_failure;
};

} // namespace ember
