#pragma once

#include "grill/CookState.h"
#include "platform/CookStateStore.h"

#include <functional>
#include <optional>

namespace ember {

class Catalogue;
class CookHistory;
class DebugLog;

// Keeps the cook on the grill in its store, and hands it back at start-up.
// The core counts on its monotonic app clock; the store holds wall-clock
// times, so that a reboot counts too. The two are tied at start-up (the
// wall clock as the cook history reads it, the app clock then, and how many
// times faster the app clock runs), and every time is converted through that
// tie, so that the same cook always stores the same bytes and a store that
// changes nothing is skipped.
class CookKeeper {
public:
    CookKeeper(CookStateStore& store, DebugLog& log, const Catalogue& catalogue);

    // Told what the user should know: the cook cannot be stored, or can again.
    std::function<void(const QString&)> tellUser;

    // Reads what the last run stored, with its ends on the app clock, which
    // now reads appNowMs and runs timeScale times as fast as the wall clock
    // (so a cook that was closed counts that many times faster too). A file
    // that cannot be used is logged in one line and kept aside; a clock that
    // went back since the store counts from the stored moment.
    std::optional<CookState> restore(double wallNowMs, double appNowMs, double timeScale);

    // Stores the cook, its ends on the app clock, unless it is what is
    // stored already; appNowMs is the app clock's now.
    void save(CookState state, double appNowMs);

private:
    double wallOf(double appMs) const;

    CookStateStore& m_store;
    DebugLog& m_log;
    const Catalogue& m_catalogue;
    double m_wallAnchor = 0;
    double m_appAnchor = 0;
    double m_scale = 1;
    bool m_tied = false;
    QByteArray m_stored; // the last state stored, its moment left out
    bool m_failing = false;
};

} // namespace ember
