// What the choice menus write into the selected position and show on it.

#include "app/GrillBoard.h"
#include "grill/ChoiceMenu.h"

namespace ember {

using namespace values;

namespace {

// Finds the icon's place in MeatIcons, which is also its place in a position's icons, or -1 for an
// unknown name. The names in the options table below have to be in MeatIcons, since the result is
// used as an index directly.
int iconIndex(const QString& icon) {
    for (int i = 0; i < int(MeatIcons.size()); ++i)
        if (MeatIcons[i] == icon)
            return i;
    return -1;
}

} // namespace

// The menus must exist before this runs, as their buttons are wired through the pointers here.
void GrillBoard::wireChoiceMenus() {
    m_meatMenu->button(QStringLiteral("backBTN"), [this] { removeChooseMeatMenuUp(); });
    // The kind is copied into each action, because the list it comes from is gone once the loop
    // ends, long before a tap.
    for (const auto& [name, kind] :
         {std::pair{"steakBTN", Steak}, std::pair{"burgerBTN", Burger},
          std::pair{"chickenBTN", Chicken}, std::pair{"porkchopBTN", PorkChop}})
        m_meatMenu->button(QLatin1String(name), [this, kind = kind] { chooseMeat(kind); });

    m_steakTypeMenu->button(QStringLiteral("backBTN"), [this] { removeSteakTypeMenuUp(); });
    // The cuts are the first SteakIconCount entries of MeatIcons. The entry's name plus BTN names
    // the button, and its index is what chooseCut() uses for the icon.
    for (int i = 0; i < SteakIconCount; ++i)
        m_steakTypeMenu->button(MeatIcons[i] + QStringLiteral("BTN"), [this, i] { chooseCut(i); });

    m_donenessMenu->button(QStringLiteral("backBTN"), [this] { removeSteakDonenessMenuUp(); });
    for (const auto& [name, value] :
         {std::pair{"blueRareBTN", BlueRare}, std::pair{"rareBTN", Rare},
          std::pair{"mediumRareBTN", MediumRare}, std::pair{"mediumBTN", Medium},
          std::pair{"mediumWellBTN", MediumWell}, std::pair{"wellDoneBTN", WellDone}})
        m_donenessMenu->button(QLatin1String(name),
                               [this, value = value] { chooseDoneness(value); });

    m_burgerMenu->button(QStringLiteral("backBTN"), [this] { removeBurgerSizeMenuUp(); });
    m_chickenMenu->button(QStringLiteral("backBTN"), [this] { removeChickenOptionMenuUp(); });
    m_porkChopMenu->button(QStringLiteral("backBTN"), [this] { removePorkChopOptionMenuUp(); });

    // The option choices: the menu, its button, the icon, the field and its
    // value, and the gauge frame the piece starts on (none: the gauge keeps
    // what it shows until the first side sets it).
    struct Option {
        ChoiceMenu* menu;
        const char* button;
        const char* icon;
        // A pointer to a member, so that one shared action can write burgerSize, chickenType or
        // porkchopType.
        QString GrillSlot::*field;
        QString value;
        QString gauge;
        void (GrillBoard::*remove)();
    };
    const Option options[] = {
        {m_burgerMenu.get(), "burger6ozBTN", "burger6oz", &GrillSlot::burgerSize, Size6oz, MedHigh,
         &GrillBoard::removeBurgerSizeMenu},
        {m_burgerMenu.get(), "burger8ozBTN", "burger8oz", &GrillSlot::burgerSize, Size8oz, MedHigh,
         &GrillBoard::removeBurgerSizeMenu},
        {m_chickenMenu.get(), "chickenBonelessBTN", "chickenboneless", &GrillSlot::chickenType,
         Boneless, MedHigh, &GrillBoard::removeChickenOptionMenu},
        {m_chickenMenu.get(), "chickenBoneInBTN", "chickenbonein", &GrillSlot::chickenType, BoneIn,
         QString(), &GrillBoard::removeChickenOptionMenu},
        {m_porkChopMenu.get(), "porkchopBonelessBTN", "porkchopboneless", &GrillSlot::porkchopType,
         Boneless, MedHigh, &GrillBoard::removePorkChopOptionMenu},
        {m_porkChopMenu.get(), "porkchopBoneInBTN", "porkchopbonein", &GrillSlot::porkchopType,
         BoneIn, QString(), &GrillBoard::removePorkChopOptionMenu},
    };
    // The table is local, so each action keeps its own copy of its row. With position 3 selected,
    // burger6ozBTN closes the burger menu, shows the burger6oz icon, sets slot 3's burgerSize to
    // Size6oz and puts the gauge on MedHigh.
    for (const Option& o : options) {
        o.menu->button(QLatin1String(o.button), [this, o] {
            // Read at the tap, not at the wiring. Without a selected position from 1 to
            // kGrillCount the tap changes nothing and the menu stays.
            const int n = grillSelected;
            if (n < 1 || n > kGrillCount)
                return;
            const SlotNodes& e = slotNodes(n);
            // An option is the last question for these kinds, so the choice ends here; for a steak
            // it ends in chooseDoneness().
            m_choosing = false;
            (this->*o.remove)();
            e.icons[iconIndex(QLatin1String(o.icon))]->setVisible(true);
            showStartBanner(n);
            slot(n).*o.field = o.value;
            e.cancel->setVisible(true);
            e.temp->setVisible(true);
            if (!o.gauge.isEmpty())
                e.temp->gotoFrame(o.gauge);
            // A steak cut chosen and then abandoned for this kind leaves the board.
            removeGrillSteak(n);
            slot(n).steakType = NotSet;
        });
    }
}

// Shared by the cut, doneness and option choices; the text comes from the meat menu whichever menu
// was used.
void GrillBoard::showStartBanner(int n) {
    const SlotNodes& e = slotNodes(n);
    e.banner->setVisible(true);
    e.bannerText->setVisible(true);
    e.bannerText->setText(m_meatMenu->startText);
}

// Unlike the later choices, this one goes on without a valid position: the slot is skipped, but
// currentMeatType is still set and the menu closes.
void GrillBoard::chooseMeat(const QString& kind) {
    if (grillSelected >= 1 && grillSelected <= kGrillCount)
        slot(grillSelected).meatType = kind;
    currentMeatType = kind;
    removeChooseMeatMenu();
}

void GrillBoard::chooseCut(int cut) {
    const int n = grillSelected;
    if (n < 1 || n > kGrillCount)
        return;
    // Clears a cut picked earlier for this position, and has to come before the new icon is shown
    // or it could hide that one as well.
    removeGrillSteak(n);
    removeSteakTypeMenu();
    slotNodes(n).icons[cut]->setVisible(true);
    showStartBanner(n);
    // The slot stores the cut under its icon name, so the entries of MeatIcons serve as values as
    // well as pictures.
    slot(n).steakType = MeatIcons[cut];
    // Sets the gauge's frame ahead of time; chooseDoneness() is what makes the gauge visible.
    slotNodes(n).temp->gotoFrame(High);
}

// The last step for a steak. It ends the choice and brings up the cancel button and gauge, which
// chooseCut() leaves alone because the doneness is still to be asked.
void GrillBoard::chooseDoneness(const QString& doneness) {
    const int n = grillSelected;
    if (n < 1 || n > kGrillCount)
        return;
    m_choosing = false;
    removeSteakDonenessMenu();
    showStartBanner(n);
    slot(n).steakDoneness = doneness;
    slotNodes(n).cancel->setVisible(true);
    slotNodes(n).temp->setVisible(true);
}

} // namespace ember
