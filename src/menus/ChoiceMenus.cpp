/*
 * Leads the player through a stack of menus that settle what goes on a grill position, and reports
 * the picks to a ChoiceTarget. The constructor builds the stack from the catalogue and wires the
 * buttons. A tap runs a choose method, which calls forward(); that slides the menu out and runs
 * its next, if set, to bring in the following one, while back() walks the parent names the other
 * way. Menus are found by name, and grillSelected, currentMeatType and m_choosing carry the choice
 * from tap to tap.
 */
#include "menus/ChoiceMenus.h"

#include "engine/Tween.h"

#include <QCoreApplication>

namespace ember {

namespace {
constexpr double kSlide = 0.6; // seconds
// A menu on screen rests at y 0; these are the ends of the slides that take one away.
constexpr double kBelow = 640;
constexpr double kAbove = -640;
} // namespace

// One menu of the stack: its overlay, the menu a back leads to (none for the
// meat menu), what a forward leads to, and whether its last move brought it in.
struct ChoiceMenus::Menu {
    QString name;
    Overlay overlay;
    QString parent;
    Node& position; // "For grill position 3"
    // Empty on the menus that end a choice: doneness, and the options of the kinds other than
    // steak.
    std::function<void()> next;
    bool in = false;
    Menu(QString n, Node& node, QString p)
        : name(std::move(n)), overlay(node), parent(std::move(p)),
          position(node.at(u"menuPosition")) {}
};

ChoiceMenus::ChoiceMenus(Node& board, const Catalogue& catalogue, Tweener& tweener,
                         Scheduler& scheduler, ChoiceTarget& target)
    : m_catalogue(catalogue), m_tweener(tweener), m_scheduler(scheduler), m_target(target) {
    const QString meat = catalogue.meatMenu;
    const QString steakMenu = catalogue.kind(MeatKind::Steak).menu;
    // Each Menu has its own allocation, so a reference returned here stays good when the vector
    // grows.
    auto add = [&](const QString& name, const QString& parent) -> Menu& {
        m_menus.push_back(std::make_unique<Menu>(name, board.at(name), parent));
        Menu& m = *m_menus.back();
        m.overlay.tapButton(QStringLiteral("backBTN"), [this, name] { back(name); });
        return m;
    };

    // The meat menu: a kind leads, at the next frame, to that kind's menu.
    Menu& meatMenu = add(meat, QString());
    // The kind is read when the call fires, not when it is booked, so a forgetChoice() in between
    // leaves nothing to show.
    meatMenu.next = [this] {
        m_nextMenuCall = m_scheduler.callLater(0, [this] {
            if (currentMeatType)
                show(m_catalogue.kind(*currentMeatType).menu);
        });
    };
    // The tap handlers keep references and pointers into the catalogue, so its entries must stay
    // in place as long as these menus do.
    for (const KindInfo& kind : catalogue.kinds())
        meatMenu.overlay.tapButton(kind.button, [this, &kind] { chooseMeat(kind); });

    // Each kind's menu of options; a steak's cut leads on to its doneness.
    for (const KindInfo& kind : catalogue.kinds()) {
        Menu& m = add(kind.menu, meat);
        for (const PieceInfo* p : catalogue.piecesOf(kind.kind)) {
            if (kind.kind == MeatKind::Steak)
                m.overlay.tapButton(p->button, [this, p] { chooseCut(*p); });
            else
                m.overlay.tapButton(p->button, [this, p] { chooseOption(*p); });
        }
    }
    const QString doneness = catalogue.donenessMenu;
    // Has to follow the loop above: menu() throws for a name not yet added.
    menu(steakMenu).next = [this, doneness] { show(doneness); };
    Menu& donenessMenu = add(doneness, steakMenu);
    for (const DonenessInfo& d : catalogue.doneness())
        donenessMenu.overlay.tapButton(d.button,
                                       [this, value = d.value] { chooseDoneness(value); });
}

ChoiceMenus::~ChoiceMenus() = default;

ChoiceMenus::Menu& ChoiceMenus::menu(const QString& name) {
    for (auto& m : m_menus)
        if (m->name == name)
            return *m;
    throw std::out_of_range("no choice menu named " + name.toStdString());
}

// grillSelected is public and unchecked, so the range is tested here: 3 gives 3, while 0 or 7
// gives 0, no position.
int ChoiceMenus::selected() const {
    return grillSelected >= 1 && grillSelected <= 6 ? grillSelected : 0;
}

void ChoiceMenus::slide(Node& node, double toY, std::function<void()> onEnd) {
    m_tweener.to(node, {{{Prop::Y, toY}}, kSlide, Ease::OutExpo, 0, std::move(onEnd)});
}

void ChoiceMenus::begin(int n) {
    m_choosing = true;
    grillSelected = n;
    for (auto& m : m_menus)
        m->position.setText(QCoreApplication::translate("menus", "For grill position %1").arg(n));
    show(m_catalogue.meatMenu);
}

void ChoiceMenus::show(const QString& name) {
    Menu& m = menu(name);
    m.in = true;
    slide(m.overlay.node(), 0);
}

// The slide out and next start together, so the menus cross. Once down at 640 the menu jumps to
// -640, which makes its next show() come in from above.
void ChoiceMenus::forward(const QString& name) {
    Menu& m = menu(name);
    m.in = false;
    slide(m.overlay.node(), kBelow, [this, name] { park(name); });
    if (m.next)
        m.next();
}

void ChoiceMenus::back(const QString& name) {
    Menu& m = menu(name);
    m.in = false;
    slide(m.overlay.node(), kAbove, [this, name] { park(name); });
    if (!m.parent.isEmpty()) {
        // The parent was parked at -640 when it was left; moved to 640 first, it rises into view
        // behind the menu going up.
        menu(m.parent).overlay.node().setY(kBelow);
        show(m.parent);
        return;
    }
    // Only the meat menu has no parent, so a back from there gives up the whole choice.
    m_choosing = false;
    m_target.choiceAbandoned(selected());
}

void ChoiceMenus::park(const QString& name) {
    menu(name).overlay.node().setY(kAbove);
}

void ChoiceMenus::dismiss() {
    // A menu already on its way out keeps its way.
    for (auto& m : m_menus) {
        if (!m->in)
            continue;
        m->in = false;
        const QString name = m->name;
        slide(m->overlay.node(), kAbove, [this, name] { park(name); });
    }
    // A kind tapped just before would otherwise still bring its menu in at the next frame, after
    // the dismissal.
    m_nextMenuCall.cancel();
    m_choosing = false;
}

void ChoiceMenus::forgetChoice() {
    grillSelected = 0;
    currentMeatType.reset();
}

void ChoiceMenus::chooseMeat(const KindInfo& kind) {
    // Without a valid position the target is not told, but the menus still move on; the later
    // choices return early instead.
    if (const int n = selected())
        m_target.kindChosen(n, kind.kind);
    currentMeatType = kind.kind;
    forward(m_catalogue.meatMenu);
}

// m_choosing stays set here, because the doneness is still to be asked.
void ChoiceMenus::chooseCut(const PieceInfo& cut) {
    const int n = selected();
    if (!n)
        return;
    forward(m_catalogue.kind(cut.kind).menu);
    m_target.cutChosen(n, cut);
}

void ChoiceMenus::chooseDoneness(Doneness doneness) {
    const int n = selected();
    if (!n)
        return;
    m_choosing = false;
    forward(m_catalogue.donenessMenu);
    m_target.donenessChosen(n, doneness);
}

void ChoiceMenus::chooseOption(const PieceInfo& piece) {
    const int n = selected();
    if (!n)
        return;
    m_choosing = false;
    forward(m_catalogue.kind(piece.kind).menu);
    m_target.optionChosen(n, piece);
}

} // namespace ember
