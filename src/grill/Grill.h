#pragma once

#include "catalogue/Catalogue.h"
#include "grill/Alerts.h"
#include "grill/CookState.h"
#include "grill/GrillSlot.h"
#include "grill/SlotDisplay.h"

#include <array>
#include <functional>

namespace ember {

class Scheduler;

// The six grill positions: their records, countdowns, banners and alerts.
// Taps come in through SlotInput; what the positions show goes out through
// a SlotDisplay; what the rest of the app must know leaves through the hooks.
class Grill final : public SlotInput {
public:
    Grill(const Catalogue& catalogue, Scheduler& scheduler, SlotDisplay& display, Alerts& alerts);

    // Positions are numbered 1 to 6.
    GrillSlot& slot(int n) { return m_slots.at(n - 1); }
    const GrillSlot& slot(int n) const { return m_slots.at(n - 1); }
    Alerts& alerts() const { return m_alerts; }

    // Set by the board.
    std::function<bool()> tapsBlocked;               // a choice is under way
    std::function<void(int)> onSelectorTapped;       // a position is chosen
    std::function<void(int)> onSideStarted;          // any side of any position
    std::function<void(int)> onPieceDone;            // its last side is over
    std::function<void(int, bool done)> onSideEnded; // FLIP, or DONE
    // Asked before a piece whose side is counting down is taken off; it
    // calls takeOff if the user means it.
    std::function<void(int, std::function<void()> takeOff)> confirmTakeOff;
    std::function<void(int)> onPositionEmptied; // a cancel, or the reset after a cook
    std::function<void(int)> onTakenOff;        // a cancel, once the position is empty
    std::function<void(int)> onTimeAdded;       // +10

    // The start-up's part: every position empty, hidden and with its timer.
    void startUp();

    // The position as a stored cook keeps it, its end on the app clock;
    // nothing for an empty position or one whose choice is under way.
    std::optional<SavedPosition> saved(int n) const;
    // Puts a stored position back on the board as it was shown, its end on
    // the app clock. A counting side's countdown runs on; whether it has
    // run out meanwhile is for the next updateTime to find. Nothing rings.
    void restore(const SavedPosition& p);

    // Taps.
    void selectorTapped(int n) override;
    void pieceTapped(int n, int icon) override;
    void bannerTapped(int n) override;
    void plus10Tapped(int n) override;
    void cancelTapped(int n) override;
    void gaugeTapped(int n) override;

    // What a choice puts on the position.
    void kindChosen(int n, MeatKind kind);
    void cutChosen(int n, const PieceInfo& cut);
    void donenessChosen(int n, Doneness doneness);
    void optionChosen(int n, const PieceInfo& piece);
    // The meat menu's back: the selected position (0 for none) shows its
    // selector again and no half-chosen piece stays on the grill.
    void choiceAbandoned(int selected);

    // Sides, countdowns and banners.
    void startGrilling(int n);
    void startTimer(int n);
    // A tick: shows the time left, and ends the side once it has run out.
    void updateTime(int n);
    // The side has run out: the piece waits to be flipped, or is done after
    // its last side.
    void endSide(int n);
    void waitForFlip(int n);
    // The piece is done: the position stops cooking, the banner says so and
    // the piece is scored.
    void finishPiece(int n);
    void resetTimer(int n);
    void setGrillBannerGrey(int n);
    void setGrillBannerRed(int n);
    void setGrillBannerGreen(int n);
    void resetGrillTempZoom(int n);
    // "m:ss" for a remaining time; whole minutes past the hour ("61:30").
    static QString countdownText(double remainingMs);

    // Emptying positions.
    void clearGrill(int n);
    void removeGrillSteak(int n);
    void resetGrills();
    void emptyPosition(int n);
    // The reset after a cook: every position empty, its countdown reset and
    // its piece ready to be tapped again.
    void clearAfterCook();
    bool anyCooking() const;
    // Every position's points of the piece just scored go back to 0.
    void resetGrillPoints();

    // "Ribeye · Medium", with "side 2 of 4" below while a side cooks; empty
    // when nothing is chosen yet. Shown: in the user's language; Recorded:
    // in English, as the cook history keeps it.
    enum class Wording { Shown, Recorded };
    QString captionFor(int n, int side = 0, Wording wording = Wording::Shown) const;
    // The piece on the position, or null.
    const PieceInfo* placedPiece(int n) const;

private:
    void showStartBanner(int n);
    void showCaption(int n, int side = 0);
    void takeOff(int n);
    bool blocked() const { return tapsBlocked && tapsBlocked(); }
    void setAllIconsTappable(int n);

    const Catalogue& m_catalogue;
    Scheduler& m_scheduler;
    SlotDisplay& m_display;
    Alerts& m_alerts;
    std::array<GrillSlot, kGrillCount> m_slots;
};

} // namespace ember
