// The six positions: a tap on the piece walks it through its sides, each side
// counts down on the banner and ends in FLIP or DONE; +10, cancel and the
// heat gauge; and what a choice of meat puts on a position.

#include "grill/Grill.h"

#include "engine/Scheduler.h"
#include "grill/Values.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ember {

namespace {
const QColor kGrey(0x66, 0x66, 0x66);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xCC, 0x00);
} // namespace

Grill::Grill(const Catalogue& catalogue, Scheduler& scheduler, SlotDisplay& display, Alerts& alerts)
    : m_catalogue(catalogue), m_scheduler(scheduler), m_display(display), m_alerts(alerts) {}

// Has to run before restore() or a tap, since each slot gets its countdown timer here. The
// callback ticks once a second and holds this object's address, so the Grill must stay in place
// while the timers exist.
void Grill::startUp() {
    for (int n = 1; n <= kGrillCount; ++n) {
        slot(n).startAfresh();
        for (SlotPart part : {SlotPart::Gauge, SlotPart::Cancel, SlotPart::Plus10})
            m_display.show(n, part, false);
        for (const PieceInfo& p : m_catalogue.pieces())
            m_display.showIcon(n, p.index, false);
        m_display.show(n, SlotPart::Banner, false);
        m_display.show(n, SlotPart::Caption, false);
        slot(n).countdownTimer = m_scheduler.createTimer(1000, [this, n] { updateTime(n); });
    }
}

// --- a stored cook -----------------------------------------------------------

std::optional<SavedPosition> Grill::saved(int n) const {
    const GrillSlot& s = slot(n);
    const PieceInfo* piece = placedPiece(n);
    // A steak whose doneness is still open is an unfinished choice and is not stored; readPosition
    // would reject it.
    if (!piece || (piece->kind == MeatKind::Steak && !s.steakDoneness()))
        return std::nullopt;
    SavedPosition p;
    p.position = n;
    p.piece = piece;
    p.doneness = piece->kind == MeatKind::Steak ? s.steakDoneness() : std::nullopt;
    p.side = s.sideStatus(piece->kind);
    p.sideTimes = s.sideTimes();
    p.cookingTime = s.cookingTime();
    const int sides = m_catalogue.kind(piece->kind).sides;
    // The timer tells the two cooking states apart: running means the side counts, stopped means
    // the piece waits for its flip. A piece that is not cooking is at START on side 0 and DONE on
    // a later one.
    if (s.cooking() && s.countdownTimer.isRunning()) {
        p.banner = BannerState::Counting;
        p.endsAt = s.endTime();
        if (!p.endsAt)
            return std::nullopt;
    } else if (s.cooking()) {
        p.banner = BannerState::Flip;
    } else if (p.side == 0) {
        p.banner = BannerState::Start;
    } else {
        p.banner = BannerState::Done;
        p.points = s.sessionPoints();
    }
    // Anything else is no state a position reaches; it is not stored.
    const bool fits = p.banner == BannerState::Start  ? p.side == 0
                      : p.banner == BannerState::Done ? p.side == sides
                      : p.banner == BannerState::Flip ? p.side >= 1 && p.side < sides
                                                      : p.side >= 1 && p.side <= sides;
    // These are the side ranges that readPosition accepts, so a stored side does not make the file
    // unusable.
    return fits ? std::optional(p) : std::nullopt;
}

// Expects a piece that is not null and a side that fits the banner, because gauges are looked up
// by side - 1. It fills the slot first and then draws the position; it plays no sound and calls
// none of the on... callbacks itself.
void Grill::restore(const SavedPosition& p) {
    const int n = p.position;
    GrillSlot& s = slot(n);
    const PieceInfo& piece = *p.piece;
    const bool cooking = p.banner == BannerState::Counting || p.banner == BannerState::Flip;
    s.restore(piece, p.doneness, p.side, cooking, p.sideTimes, p.cookingTime, p.endsAt, p.points);
    m_display.show(n, SlotPart::Selector, false);
    m_display.showIcon(n, piece.index, true);
    // Icon frames count from 1, so a piece on side 0 shows the same frame as one on side 1.
    m_display.setIconFrame(n, piece.index, std::max(1, p.side));
    m_display.show(n, SlotPart::Banner, true);
    switch (p.banner) {
    case BannerState::Start:
        m_display.setBannerText(n, values::start());
        if (!piece.placedGauge.isEmpty())
            m_display.setGaugeFrame(n, piece.placedGauge);
        m_display.show(n, SlotPart::Cancel, true);
        m_display.show(n, SlotPart::Gauge, true);
        showCaption(n);
        break;
    case BannerState::Counting:
        m_display.setBannerTint(n, kGrey);
        m_display.setGaugeFrame(n, piece.gauges.at(size_t(p.side - 1)));
        for (SlotPart part : {SlotPart::Plus10, SlotPart::Cancel, SlotPart::Gauge})
            m_display.show(n, part, true);
        m_display.setIconTappable(n, piece.index, false);
        m_display.setBannerText(n, QString());
        s.countdownTimer.reset();
        s.countdownTimer.start();
        showCaption(n, p.side);
        break;
    case BannerState::Flip:
        m_display.setBannerText(n, values::flip());
        m_display.setGaugeFrame(n, piece.gauges.at(size_t(p.side - 1)));
        setGrillBannerRed(n);
        showCaption(n, p.side);
        break;
    case BannerState::Done:
        m_display.setBannerText(n, values::done());
        m_display.setGaugeFrame(n, piece.gauges.back());
        m_display.setCaption(n,
                             captionFor(n) + u'\n' + QCoreApplication::translate("grill", "done"));
        m_display.show(n, SlotPart::Caption, true);
        setGrillBannerGreen(n);
        break;
    }
}

// --- taps ------------------------------------------------------------------

void Grill::selectorTapped(int n) {
    if (blocked())
        return;
    m_display.show(n, SlotPart::Selector, false);
    if (onSelectorTapped)
        onSelectorTapped(n);
}

// Moves the piece to its next side and starts that countdown; a tap on the banner ends up here
// too. icon is both the display's number for the icon and the piece's place in the catalogue list,
// so PieceInfo::index must equal that place.
void Grill::pieceTapped(int n, int icon) {
    if (blocked())
        return; // the icon keeps answering for the tap after the choice
    // Switched off before the side advances, so that a second tap cannot skip a side while this
    // one counts. endSide switches it on again.
    m_display.setIconTappable(n, icon, false);
    const PieceInfo& tapped = m_catalogue.pieces().at(icon);
    GrillSlot& s = slot(n);
    const int side = s.advanceSide(tapped.kind, m_catalogue.kind(tapped.kind).sides);
    if (side == 0)
        return; // the last side is over (or a stray value): nothing more to do
    if (side == 1) {
        // The times come from what was chosen for the position; a choice with
        // no row keeps the times it had.
        const PieceInfo* chosen = s.option(tapped.kind);
        s.setSideTimes(chosen ? chosen->sideTimes(s.steakDoneness()) : std::nullopt);
    }
    // startCountdown, reached through startGrilling, is given only the clock, so the slot has to
    // know the side before that call.
    s.prepareSide(side);
    if (side >= 2)
        m_display.setIconFrame(n, icon, side);
    m_display.setBannerText(n, QString());
    startGrilling(n);
    m_display.setGaugeFrame(n, tapped.gauges.at(side - 1));
    showCaption(n, side);
    if (side == 1)
        m_alerts.playSizzle();
}

void Grill::bannerTapped(int n) {
    const PieceInfo* piece = placedPiece(n);
    // While the side counts down the piece ignores taps, and so does its banner.
    if (!piece || slot(n).countdownTimer.isRunning())
        return;
    pieceTapped(n, piece->index);
}

void Grill::plus10Tapped(int n) {
    if (blocked())
        return;
    // Ten seconds in milliseconds. The banner follows at the next tick, when updateTime reads the
    // end time again.
    slot(n).addTime(10 * 1000.0);
    if (onTimeAdded)
        onTimeAdded(n);
}

void Grill::cancelTapped(int n) {
    if (blocked())
        return; // emptying a position also clears the choice under way
    if (confirmTakeOff && slot(n).countdownTimer.isRunning()) {
        // Only a piece still counting is taken off: one whose side has run
        // out meanwhile has no × any more.
        confirmTakeOff(n, [this, n] {
            if (slot(n).countdownTimer.isRunning())
                takeOff(n);
        });
        return;
    }
    takeOff(n);
}

// Leaves the position ready for a new piece, with all icons at frame 1 and tappable.
// onPositionEmptied runs inside emptyPosition, before the timer is reset; onTakenOff comes last,
// when slot and display are both settled.
void Grill::takeOff(int n) {
    emptyPosition(n);
    for (const PieceInfo& p : m_catalogue.pieces())
        m_display.setIconFrame(n, p.index, 1);
    resetTimer(n);
    setAllIconsTappable(n);
    if (onTakenOff)
        onTakenOff(n);
}

void Grill::gaugeTapped(int n) {
    if (blocked())
        return;
    const bool enlarge = !slot(n).tempZoomed();
    slot(n).setZoomed(enlarge);
    m_display.zoomGauge(n, enlarge);
}

// The display and the slot's flag change together: gaugeTapped goes by the flag, so if only the
// display shrank, the next tap would shrink it again instead of enlarging it.
void Grill::resetGrillTempZoom(int n) {
    m_display.zoomGauge(n, false);
    slot(n).setZoomed(false);
}

// --- the countdown and the banner -------------------------------------------

void Grill::startGrilling(int n) {
    setGrillBannerGrey(n);
    startTimer(n);
    m_display.show(n, SlotPart::Plus10, true);
    m_display.show(n, SlotPart::Cancel, true);
    // One alarm playback serves all six positions, so starting a side on one of them silences it
    // for the others as well.
    m_alerts.stopAlarm();
}

void Grill::startTimer(int n) {
    GrillSlot& s = slot(n);
    // Fixes the moment the side ends. The timer only prompts a redraw, and the time left is worked
    // out from that moment, so late ticks do not add up.
    s.startCountdown(m_scheduler.nowMs());
    s.countdownTimer.reset();
    s.countdownTimer.start();
    resetGrillTempZoom(n);
    if (onSideStarted)
        onSideStarted(n);
}

// Rounds down to whole seconds: 125,900 ms is 125 s, which is 2 minutes and 5 seconds, "2:05". As
// the minutes are floored and not truncated, rest stays between 0 and 59 below zero too: -1 s
// gives minute -1 and rest 59.
QString Grill::countdownText(double remainingMs) {
    const qint64 seconds = qint64(std::floor(remainingMs / 1000.0));
    const qint64 minutes = qint64(std::floor(double(seconds) / 60.0));
    const qint64 rest = seconds - 60 * minutes;
    if (minutes < 0)
        return QString::number(minutes) + u':' + QString::number(rest).rightJustified(2, u'0');
    // Made at every tick: written backwards into a buffer, one allocation.
    constexpr int kRoom = 24;
    // A qint64 count of seconds makes at most 18 digits of minutes; with the colon and two digits
    // that is 21 of the 24 places.
    std::array<char16_t, kRoom> buf{};
    int at = kRoom;
    buf[--at] = char16_t(u'0' + rest % 10);
    buf[--at] = char16_t(u'0' + rest / 10);
    buf[--at] = u':';
    // The test on at forces one pass when minutes is 0, so that 5 seconds read "0:05" and not
    // ":05".
    for (qint64 m = minutes; at == kRoom - 3 || m > 0; m /= 10)
        buf[--at] = char16_t(u'0' + m % 10);
    return QString::fromUtf16(buf.data() + at, kRoom - at);
}

void Grill::updateTime(int n) {
    const double now = m_scheduler.nowMs();
    // A slot without an end time gets a remainder of 0 and so ends its side at this tick.
    const double remaining = slot(n).endTime().value_or(now) - now;
    // The side has run out when less than a second is left (or the tick is late).
    if (std::floor(remaining / 1000.0) > 0)
        m_display.setBannerText(n, countdownText(remaining));
    else
        endSide(n);
}

void Grill::endSide(int n) {
    GrillSlot& s = slot(n);
    // Stopped before any callback runs, because saved() tells FLIP from counting by this timer.
    s.countdownTimer.stop();
    setAllIconsTappable(n);
    // Only the kind of the piece on the grill has started a side.
    for (const KindInfo& kind : m_catalogue.kinds()) {
        const int side = s.sideStatus(kind.kind);
        if (side >= 1 && side < kind.sides)
            waitForFlip(n);
        else if (side == kind.sides)
            finishPiece(n);
    }
}

void Grill::waitForFlip(int n) {
    m_display.setBannerText(n, values::flip());
    setGrillBannerRed(n);
    m_alerts.playAlarm();
    if (onSideEnded)
        onSideEnded(n, false);
}

void Grill::finishPiece(int n) {
    // Told before the piece is scored, while it still names itself.
    if (onSideEnded)
        onSideEnded(n, true);
    m_display.setBannerText(n, values::done());
    // Comes before onPieceDone, so that its handler finds the piece already scored.
    slot(n).finish();
    if (const QString caption = captionFor(n); !caption.isEmpty())
        m_display.setCaption(n, caption + u'\n' + QCoreApplication::translate("grill", "done"));
    setGrillBannerGreen(n);
    if (onPieceDone)
        onPieceDone(n);
    m_alerts.playDone();
}

// More than a colour: it also marks the slot as cooking. That is why clearAfterCook sets the tint
// directly, as emptied positions would otherwise count in anyCooking().
void Grill::setGrillBannerGrey(int n) {
    slot(n).markCooking();
    m_display.setBannerTint(n, kGrey);
}

// +10 and cancel go away while the piece waits; startGrilling shows both again when the next side
// starts.
void Grill::setGrillBannerRed(int n) {
    m_display.setBannerTint(n, kRed);
    m_display.show(n, SlotPart::Plus10, false);
    m_display.show(n, SlotPart::Cancel, false);
    m_display.show(n, SlotPart::Gauge, true);
}

void Grill::setGrillBannerGreen(int n) {
    m_display.setBannerTint(n, kGreen);
    for (SlotPart part : {SlotPart::Plus10, SlotPart::Cancel, SlotPart::Gauge})
        m_display.show(n, part, false);
}

void Grill::resetTimer(int n) {
    GrillSlot& s = slot(n);
    m_display.setBannerText(n, QString::number(s.cookingTime()) + QStringLiteral(":00"));
    s.stopTime(m_scheduler.nowMs());
    s.countdownTimer.reset();
}

// --- emptying positions -----------------------------------------------------

void Grill::setAllIconsTappable(int n) {
    // Covers all pieces and not just the placed one, because takeOff calls this after the choice
    // has been cleared.
    for (const PieceInfo& p : m_catalogue.pieces())
        m_display.setIconTappable(n, p.index, true);
}

void Grill::clearGrill(int n) {
    m_display.show(n, SlotPart::Banner, false);
    m_display.show(n, SlotPart::Caption, false);
    m_display.setBannerText(n, QString());
    removeGrillSteak(n);
    slot(n).dropDoneness();
    for (const PieceInfo& p : m_catalogue.pieces())
        if (p.kind != MeatKind::Steak)
            m_display.showIcon(n, p.index, false);
}

void Grill::removeGrillSteak(int n) {
    for (const PieceInfo* p : m_catalogue.piecesOf(MeatKind::Steak))
        m_display.showIcon(n, p->index, false);
}

void Grill::resetGrills() {
    for (int n = 1; n <= kGrillCount; ++n)
        for (const PieceInfo& p : m_catalogue.pieces())
            m_display.setIconFrame(n, p.index, 1);
}

void Grill::emptyPosition(int n) {
    m_display.show(n, SlotPart::Cancel, false);
    m_display.show(n, SlotPart::Selector, true);
    // Cleared before the callback, so that its handler finds the position empty. The parts hidden
    // below go after it, so they end up hidden even if the handler shows one.
    slot(n).clearChoice();
    if (onPositionEmptied)
        onPositionEmptied(n);
    m_display.show(n, SlotPart::Plus10, false);
    for (const PieceInfo& p : m_catalogue.pieces())
        m_display.showIcon(n, p.index, false);
    m_display.show(n, SlotPart::Banner, false);
    m_display.show(n, SlotPart::Gauge, false);
    m_display.show(n, SlotPart::Caption, false);
}

// Session points of all six slots are cleared before the first emptyPosition, so onPositionEmptied
// handlers no longer find them. onTakenOff is not called here, and the icon frames stay as they
// are; resetGrills sets those back.
void Grill::clearAfterCook() {
    for (int n = 1; n <= kGrillCount; ++n)
        clearGrill(n);
    for (GrillSlot& s : m_slots)
        s.clearSessionPoints();
    for (int n = 1; n <= kGrillCount; ++n) {
        emptyPosition(n);
        resetTimer(n);
        setAllIconsTappable(n);
        m_display.setBannerTint(n, kGrey);
    }
}

// Goes by the slots' flag and not by the timers, so a piece that waits for its flip counts as
// cooking too.
bool Grill::anyCooking() const {
    for (const GrillSlot& s : m_slots)
        if (s.cooking())
            return true;
    return false;
}

void Grill::resetGrillPoints() {
    for (GrillSlot& s : m_slots)
        s.clearPoints();
}

} // namespace ember
