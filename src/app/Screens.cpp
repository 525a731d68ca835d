// The slides of the overlay screens over the board.

#include "app/GrillBoard.h"
#include "engine/Tween.h"
#include "screens/HelpScreen.h"

namespace ember {

using namespace values;

namespace {
constexpr double kSlide = 0.6; // seconds
// Parking places off the board. An overlay on screen is at y 0; y grows downwards, so 640 lies
// below it and -640 above.
constexpr double kBelow = 640;
constexpr double kAbove = -640;
} // namespace

// The shared path of the animated moves here, which gives them the same easing. Only y is
// animated, and onEnd is handed to the tween to run when the slide is over.
void GrillBoard::slide(Node& overlay, double toY, double seconds, double delay,
                       std::function<void()> onEnd) {
    tweener().to(overlay, {{{Prop::Y, toY}}, seconds, Ease::OutExpo, delay, std::move(onEnd)});
}

void GrillBoard::showTitleScreen() {
    slide(element(u"titleScreen_mc"), 0, kSlide);
}

void GrillBoard::removeTitleScreen() {
    slide(element(u"titleScreen_mc"), kBelow, kSlide);
    // Leaving the title screen ends the silent warm-up and any ringing alert.
    myTransform1 = 1;
    myTransform3 = 1;
    // Either channel may be null, so each is checked by itself; the two volume fields are set to 1
    // whether or not there is a channel to apply them to.
    if (myChannel1) {
        myChannel1->setVolume(myTransform1);
        myChannel1->stop();
    }
    if (myChannel3) {
        myChannel3->setVolume(myTransform3);
        myChannel3->stop();
    }
}

void GrillBoard::showAchievements() {
    slide(element(u"achievements_mc"), 0, kSlide);
}
void GrillBoard::removeAchievements() {
    slide(element(u"achievements_mc"), kAbove, kSlide);
}
void GrillBoard::showPhotos() {
    slide(element(u"photos_mc"), 0, kSlide);
}
void GrillBoard::removePhotos() {
    // Parked 120 units higher than kAbove, so this screen keeps its own number.
    slide(element(u"photos_mc"), -760, kSlide);
}
void GrillBoard::showTips() {
    slide(element(u"tips_mc"), 0, kSlide);
}
void GrillBoard::removeTips() {
    slide(element(u"tips_mc"), kAbove, kSlide);
}
void GrillBoard::showHelp() {
    slide(element(u"help_mc"), 0, kSlide);
}

void GrillBoard::removeHelp() {
    // The help goes back to its starting position only after the slide, so that its content does
    // not jump while still in view.
    slide(element(u"help_mc"), kAbove, kSlide, 0, [this] { resetHelpContent(); });
}

void GrillBoard::resetHelpContent() {
    m_help->resetHowToPosition();
}

// The event goes out at once, but the card waits 0.5 and then slides for 0.6, so the grills are
// reset about 1.1 seconds after the call. Until then the finished pieces keep their look.
void GrillBoard::showCompleteCard() {
    sendEvent(QStringLiteral("Grilling Complete (") + currentOS + u')');
    slide(element(u"completeCard_mc"), 0, kSlide, 0.5, [this] { resetGrills(); });
}

void GrillBoard::showAdsForPoints() {
    // Any value other than False stops the offer. The flag is set before the slide starts, so
    // later calls do nothing until it is put back to False.
    if (adForPointsSeen != False)
        return;
    adForPointsSeen = True;
    slide(element(u"adsForPointsBanner_mc"), 0, kSlide);
}

void GrillBoard::removeAdsForPoints() {
    slide(element(u"adsForPointsBanner_mc"), -110, kSlide);
}

// Choice menus form a vertical stack: forward, the menu left goes down and is
// parked above when it has gone; back, it goes up and the previous menu comes
// up from below.

void GrillBoard::menuIn(Node& menu, void (GrillBoard::*reset)()) {
    // Remembers the menu together with its reset, so that dismissChoiceMenus() can send it away
    // without knowing which menu it is. Showing the same menu again overwrites its entry and adds
    // no second one.
    m_openMenus[&menu] = reset;
    slide(menu, 0, kSlide);
}

void GrillBoard::menuUpFromBelow(Node& menu, void (GrillBoard::*reset)()) {
    // The menu was parked above by its last reset. Without this jump it would come down from -640
    // instead of rising from 640 to 0.
    menu.setY(kBelow);
    menuIn(menu, reset);
}

void GrillBoard::menuForward(Node& menu, void (GrillBoard::*reset)()) {
    // Taken off the open list as soon as it starts to leave, so a dismissal during the slide does
    // not turn it round. It goes from 0 to 640, and the reset then moves it unseen to -640, ready
    // to come in from above again.
    m_openMenus.erase(&menu);
    slide(menu, kBelow, kSlide, 0, [this, reset] { (this->*reset)(); });
}

void GrillBoard::menuBack(Node& menu, void (GrillBoard::*reset)()) {
    m_openMenus.erase(&menu);
    // The slide already ends at -640, where the reset puts the menu too, so here nothing jumps at
    // the end.
    slide(menu, kAbove, kSlide, 0, [this, reset] { (this->*reset)(); });
}

void GrillBoard::dismissChoiceMenus() {
    // Every menu still on its way in (or on screen) goes back up; one that is
    // already leaving keeps its way. The choice ends with them, so that no
    // menu is ever left on screen for a position that is no longer chosen.
    const auto open = m_openMenus;
    // Loops over a copy because menuBack() erases the menu from m_openMenus, which would
    // invalidate the iterator of a loop over the map itself.
    for (const auto& [menu, reset] : open)
        menuBack(*menu, reset);
    m_choosing = false;
}

void GrillBoard::showChooseMeatMenu() {
    menuIn(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
}

void GrillBoard::removeChooseMeatMenu() {
    menuForward(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
    // The kind is read when the deferred call runs, not now, so currentMeatType must be set by
    // then. A value that matches none of the four kinds opens no menu.
    m_nextMenuCall = scheduler().callLater(0, [this] {
        if (currentMeatType == Steak)
            showSteakTypeMenu();
        else if (currentMeatType == Burger)
            showBurgerSizeMenu();
        else if (currentMeatType == Chicken)
            showChickenOptionMenu();
        else if (currentMeatType == PorkChop)
            showPorkChopOptionMenu();
    });
}

// Backing out of the first menu gives up the whole choice, so besides sliding away it shows the
// selector again and clears what half-made choices left on the grill.
void GrillBoard::removeChooseMeatMenuUp() {
    menuBack(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
    m_choosing = false;
    // grillSelected may lie outside 1 to kGrillCount, in which case there is no selector to show
    // and no slot to look at.
    if (grillSelected >= 1 && grillSelected <= kGrillCount)
        slotNodes(grillSelected).selector->setVisible(true);
    // A steak needs both a cut and a doneness, so one without a doneness was never finished and is
    // taken off.
    for (int n = 1; n <= kGrillCount; ++n)
        if (slot(n).meatType == Steak && slot(n).steakDoneness == NotSet)
            clearGrill(n);
    // This also reaches positions that were never used, so clearGrill() must be harmless on an
    // empty one.
    for (int n = 1; n <= kGrillCount; ++n)
        if (slot(n).meatType == NotSet)
            clearGrill(n);
    // A cut chosen and abandoned, then another kind chosen and abandoned too,
    // is no longer a "Steak" that the steps above take off: the position whose
    // selector is shown again must not keep the cut's icon and banner.
    if (grillSelected >= 1 && grillSelected <= kGrillCount) {
        // Example: a steak cut is picked and left, then chicken is picked and left. The slot now
        // has the kind Chicken but still a steakType, so neither loop above matches it and this
        // test does.
        GrillSlot& s = slot(grillSelected);
        if (s.meatType != Steak && s.steakType != NotSet) {
            clearGrill(grillSelected);
            s.steakType = NotSet;
        }
    }
}

void GrillBoard::resetChooseMeatMenu() {
    element(u"chooseMeatMenu_mc").setY(kAbove);
}

void GrillBoard::showSteakTypeMenu() {
    menuIn(element(u"chooseSteakType_mc"), &GrillBoard::resetSteakTypeMenu);
}

// Steak is the one kind with a second menu after its first. The doneness menu starts down at once,
// while the cut menu is still sliding out below.
void GrillBoard::removeSteakTypeMenu() {
    menuForward(element(u"chooseSteakType_mc"), &GrillBoard::resetSteakTypeMenu);
    showSteakDonenessMenu();
}

void GrillBoard::removeSteakTypeMenuUp() {
    menuBack(element(u"chooseSteakType_mc"), &GrillBoard::resetSteakTypeMenu);
    menuUpFromBelow(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
}

void GrillBoard::resetSteakTypeMenu() {
    element(u"chooseSteakType_mc").setY(kAbove);
}

void GrillBoard::showSteakDonenessMenu() {
    menuIn(element(u"chooseSteakDoneness_mc"), &GrillBoard::resetSteakDonenessMenu);
}

// Doneness is the last step for a steak, so no further menu is opened.
void GrillBoard::removeSteakDonenessMenu() {
    menuForward(element(u"chooseSteakDoneness_mc"), &GrillBoard::resetSteakDonenessMenu);
}

// Back goes one step only, to the cut and not to the kind of meat.
void GrillBoard::removeSteakDonenessMenuUp() {
    menuBack(element(u"chooseSteakDoneness_mc"), &GrillBoard::resetSteakDonenessMenu);
    menuUpFromBelow(element(u"chooseSteakType_mc"), &GrillBoard::resetSteakTypeMenu);
}

void GrillBoard::resetSteakDonenessMenu() {
    element(u"chooseSteakDoneness_mc").setY(kAbove);
}

void GrillBoard::showBurgerSizeMenu() {
    menuIn(element(u"chooseBurgerSize_mc"), &GrillBoard::resetBurgerSizeMenu);
}

// A burger has a single option menu, so nothing follows it; chicken and pork chops work the same
// way.
void GrillBoard::removeBurgerSizeMenu() {
    menuForward(element(u"chooseBurgerSize_mc"), &GrillBoard::resetBurgerSizeMenu);
}

void GrillBoard::removeBurgerSizeMenuUp() {
    menuBack(element(u"chooseBurgerSize_mc"), &GrillBoard::resetBurgerSizeMenu);
    menuUpFromBelow(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
}

void GrillBoard::resetBurgerSizeMenu() {
    element(u"chooseBurgerSize_mc").setY(kAbove);
}

void GrillBoard::showChickenOptionMenu() {
    menuIn(element(u"chooseChickenOption_mc"), &GrillBoard::resetChickenOptionMenu);
}

void GrillBoard::removeChickenOptionMenu() {
    menuForward(element(u"chooseChickenOption_mc"), &GrillBoard::resetChickenOptionMenu);
}

void GrillBoard::removeChickenOptionMenuUp() {
    menuBack(element(u"chooseChickenOption_mc"), &GrillBoard::resetChickenOptionMenu);
    menuUpFromBelow(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
}

void GrillBoard::resetChickenOptionMenu() {
    element(u"chooseChickenOption_mc").setY(kAbove);
}

void GrillBoard::showPorkChopOptionMenu() {
    menuIn(element(u"choosePorkChopOption_mc"), &GrillBoard::resetPorkChopOptionMenu);
}

void GrillBoard::removePorkChopOptionMenu() {
    menuForward(element(u"choosePorkChopOption_mc"), &GrillBoard::resetPorkChopOptionMenu);
}

// Only the menus move here. What was chosen stays in the slot until the meat menu itself is left
// by removeChooseMeatMenuUp().
void GrillBoard::removePorkChopOptionMenuUp() {
    menuBack(element(u"choosePorkChopOption_mc"), &GrillBoard::resetPorkChopOptionMenu);
    menuUpFromBelow(element(u"chooseMeatMenu_mc"), &GrillBoard::resetChooseMeatMenu);
}

// Runs at the end of both ways out: after a forward slide it lifts the menu from 640 to -640,
// after a back slide it is already there.
void GrillBoard::resetPorkChopOptionMenu() {
    element(u"choosePorkChopOption_mc").setY(kAbove);
}

} // namespace ember
