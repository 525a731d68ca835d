#include "app/CookKeeper.h"

#include "platform/Services.h"

#include <QCoreApplication>
#include <cmath>

namespace ember {

CookKeeper::CookKeeper(CookStateStore& store, DebugLog& log, const Catalogue& catalogue)
    : m_store(store), m_log(log), m_catalogue(catalogue) {}

double CookKeeper::wallOf(double appMs) const {
    return std::round(m_wallAnchor + (appMs - m_appAnchor) / m_scale);
}

std::optional<CookState> CookKeeper::restore(double wallNowMs, double appNowMs, double timeScale) {
    m_wallAnchor = wallNowMs;
    m_appAnchor = appNowMs;
    m_scale = timeScale > 0 ? timeScale : 1;
    m_tied = true;
    m_stored = writeCookState(CookState{});
    const CookStateStore::Loaded loaded = m_store.load();
    if (loaded.status == CookStateStore::Loaded::Status::Missing)
        return std::nullopt;
    CookStateRead read;
    if (loaded.status == CookStateStore::Loaded::Status::Read)
        read = readCookState(loaded.bytes, m_catalogue);
    else
        read.problem = loaded.problem;
    if (!read.state) {
        const QString aside = m_store.keepAside();
        m_log.write(QStringLiteral("cook state %1; %2, and the grill starts empty")
                        .arg(read.problem, aside.isEmpty()
                                               ? QStringLiteral("it could not be kept aside")
                                               : QStringLiteral("kept aside as ") + aside));
        return std::nullopt;
    }
    CookState state = std::move(*read.state);
    if (wallNowMs < state.savedAt) {
        // The clock was set back (or the state comes from a machine whose
        // clock ran ahead): no time is known to have passed, so the cook
        // goes on from the moment it was stored.
        m_log.write(QStringLiteral("cook state: the clock reads %1 s earlier than when the cook "
                                   "was stored; counting on from the stored moment")
                        .arg(std::round((state.savedAt - wallNowMs) / 1000.0)));
        m_wallAnchor = state.savedAt;
    }
    for (SavedPosition& p : state.positions)
        if (p.endsAt)
            p.endsAt = m_appAnchor + (*p.endsAt - m_wallAnchor) * m_scale;
    // The bytes this run would store for the same cook, so that putting it
    // back stores nothing new.
    CookState same = state;
    same.savedAt = 0;
    for (SavedPosition& p : same.positions)
        if (p.endsAt)
            p.endsAt = wallOf(*p.endsAt);
    m_stored = writeCookState(same);
    return state;
}

void CookKeeper::save(CookState state, double appNowMs) {
    if (!m_tied)
        return; // nothing was read yet: a store now would overwrite it unread
    for (SavedPosition& p : state.positions)
        if (p.endsAt)
            p.endsAt = wallOf(*p.endsAt);
    state.savedAt = 0;
    const QByteArray same = writeCookState(state);
    if (same == m_stored && !m_failing)
        return;
    state.savedAt = wallOf(appNowMs);
    const bool stored = m_store.store(writeCookState(state));
    if (stored)
        m_stored = same;
    if (stored == !m_failing)
        return; // stored as before, or failing as before: nothing new to say
    m_failing = !stored;
    if (!tellUser)
        return;
    if (stored) {
        tellUser(QCoreApplication::translate("CookKeeper", "The cook is saved again"));
        return;
    }
    const QString why = m_store.storeFailure();
    tellUser(why.isEmpty()
                 ? QCoreApplication::translate("CookKeeper",
                                               "The cook could not be saved; it is kept on screen")
                 : QCoreApplication::translate(
                       "CookKeeper", "The cook could not be saved (%1); it is kept on screen")
                       .arg(why));
}

} // namespace ember
