#pragma once

#include "catalogue/Catalogue.h"
#include "engine/Scheduler.h"
#include "screens/Overlay.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ember {

class Tweener;

// What a choice does to the position it is made for.
class ChoiceTarget {
public:
    virtual ~ChoiceTarget() = default;
    virtual void kindChosen(int n, MeatKind kind) = 0;
    virtual void cutChosen(int n, const PieceInfo& cut) = 0;
    virtual void donenessChosen(int n, Doneness doneness) = 0;
    virtual void optionChosen(int n, const PieceInfo& piece) = 0;
    // The choice was given up on the meat menu (selected: 0 for none).
    virtual void choiceAbandoned(int selected) = 0;
};

// The menus that ask what goes on the selected position: the meat, then a
// steak's cut and doneness or the option of the other kinds. They form one
// vertical stack built from the catalogue: forward, the menu left goes down
// and is parked above once it has gone; back, it goes up and the menu before
// it comes up from below.
class ChoiceMenus {
public:
    ChoiceMenus(Node& board, const Catalogue& catalogue, Tweener& tweener, Scheduler& scheduler,
                ChoiceTarget& target);
    ~ChoiceMenus();

    int grillSelected = 0;
    std::optional<MeatKind> currentMeatType; // none until a kind is chosen
    // From a selector tap until the piece is placed or the choice is given
    // up; the board's own buttons ignore taps meanwhile.
    bool choosing() const { return m_choosing; }

    // A selector was tapped: the choice for position n begins.
    void begin(int n);
    // The reset after a cook: every menu coming in or on screen goes back up
    // and the choice ends.
    void dismiss();
    // A position was emptied: no position is chosen any more.
    void forgetChoice();

    // The stack's moves of one menu, by its name on the board
    // ("chooseMeatMenu_mc"): in, forward (down), back (up), and parked above.
    void show(const QString& menu);
    void forward(const QString& menu);
    void back(const QString& menu);
    void park(const QString& menu);

private:
    struct Menu;
    Menu& menu(const QString& name);
    void chooseMeat(const KindInfo& kind);
    void chooseCut(const PieceInfo& cut);
    void chooseDoneness(Doneness doneness);
    void chooseOption(const PieceInfo& piece);
    void slide(Node& node, double toY, std::function<void()> onEnd = {});
    int selected() const;

    const Catalogue& m_catalogue;
    Tweener& m_tweener;
    Scheduler& m_scheduler;
    ChoiceTarget& m_target;
    std::vector<std::unique_ptr<Menu>> m_menus;
    bool m_choosing = false;
    CallHandle m_nextMenuCall;
};

} // namespace ember
