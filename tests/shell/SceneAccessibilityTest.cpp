// The scene as screen readers see it: which elements the window's
// accessibility tree holds, under which names and where on the screen, what
// their press action does, and which banner changes are announced.

#include "CookHarness.h"

#include "shell/Language.h"
#include "shell/SceneAccessibility.h"

#include <QAccessible>
#include <QWindow>

namespace ember::test {
namespace {

using namespace values;

// Drives the accessibility tree of one window over a board and reads it back through Qt's own
// interfaces. A test builds the scene, install() hangs a SceneAccessibility on the window, and
// names(), childNamed() and press() walk the window's children. After moving the scene a test
// calls sceneChanged() and then looks, so the order is change, settle, tell the tree, check.
// Events the tree raises go to hear(), which keeps them in g_heard for nameChanges() to filter.
// Names are also checked without a tree, through accessibleName().
struct Heard {
    QAccessible::Event type;
    QString name;
    QAccessibleInterface* iface;
};
// Lives outside the fixture because hear() is given nothing but the event. SetUp() empties it;
// within a test it only grows, so counts there are running totals.
std::vector<Heard> g_heard;

// Copies the name while the event is delivered, because the interface gives another name once its
// banner changes: after FLIP turns to DONE, the first record still reads FLIP. An event without an
// interface is kept with an empty name and a null pointer. The pointer is not owned.
void hear(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    g_heard.push_back({event->type(), iface ? iface->text(QAccessible::Name) : QString(), iface});
}

std::vector<Heard> nameChanges() {
    std::vector<Heard> out;
    for (const Heard& h : g_heard)
        if (h.type == QAccessible::NameChanged)
            out.push_back(h);
    return out;
}

// The window sits at (100, 50) on the screen and shows the stage at half its
// size, 10 pixels from its left and 20 from its top.
constexpr QPoint kWindowAt(100, 50);
const WindowMapping kMapping{0.5, 10, 20};

// Works out without the tree where an element has to appear: window corner, plus offset, plus
// stage position times scale. A stage rectangle at (200, 100) of 80 by 40 gives (100 + 10 + 100,
// 50 + 20 + 50), so (210, 120), and 40 by 20. toAlignedRect() rounds outwards: a left edge of
// 210.5 becomes 210, a right edge of 250.5 becomes 251.
QRect screenRectOf(const QRectF& stage) {
    return QRectF(kWindowAt.x() + kMapping.offsetX + stage.x() * kMapping.scale,
                  kWindowAt.y() + kMapping.offsetY + stage.y() * kMapping.scale,
                  stage.width() * kMapping.scale, stage.height() * kMapping.scale)
        .toAlignedRect();
}

// As the app's window does: Qt reaches a top-level window's interface only
// through accessibleRoot(), which a plain QWindow answers with null.
class ReachableWindow : public QWindow {
public:
    QAccessibleInterface* accessibleRoot() const override {
        return QAccessible::queryAccessibleInterface(const_cast<ReachableWindow*>(this));
    }
};

class AccessibilityTest : public CookTest {
protected:
    ReachableWindow window;
    // Declared after the window so that it is destroyed first, while the window it was given still
    // exists.
    std::unique_ptr<SceneAccessibility> tree;

    void SetUp() override {
        window.setTitle(QStringLiteral("Emberlord"));
        // Past the offsets of 10 and 20 there are 568 by 320 pixels left, which at half size show
        // 1136 by 640 stage units.
        window.setGeometry(QRect(kWindowAt, QSize(578, 340)));
        g_heard.clear();
    }

    // Builds a board only if the test has none yet, so start() or place() may come first. A press
    // comes back as a position and goes to tapAt(). The sink is set last, so nothing raised during
    // construction is recorded.
    void install() {
        if (!board)
            build();
        tree = std::make_unique<SceneAccessibility>(
            window, board->root(), sceneWordsOf(*board), [] { return kMapping; },
            [this](QPointF at) { tapAt(at); });
        tree->setEventSink(hear);
    }
    QAccessibleInterface* windowInterface() {
        return QAccessible::queryAccessibleInterface(&window);
    }
    // The window's children, the way a screen reader walks them.
    std::vector<QAccessibleInterface*> children() {
        std::vector<QAccessibleInterface*> out;
        QAccessibleInterface* w = windowInterface();
        for (int i = 0; i < w->childCount(); ++i)
            out.push_back(w->child(i));
        return out;
    }
    QStringList names() {
        QStringList out;
        for (QAccessibleInterface* c : children())
            out << c->text(QAccessible::Name);
        return out;
    }
    // Gives the first match in child order, and null when no exposed child has the name, be it
    // misspelt, hidden or covered.
    QAccessibleInterface* childNamed(const QString& name) {
        for (QAccessibleInterface* c : children())
            if (c->text(QAccessible::Name) == name)
                return c;
        return nullptr;
    }
    // Finds the element by name, presses it, lets the scene come to rest and tells the tree. A
    // failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run.
    void press(const QString& name) {
        QAccessibleInterface* c = childNamed(name);
        ASSERT_TRUE(c) << name.toStdString() << " is not exposed; there are "
                       << names().join(u" | ").toStdString();
        ASSERT_TRUE(c->actionInterface()) << name.toStdString();
        c->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        time.settle();
        tree->sceneChanged();
    }
    // Places a piece, starts its first side and declines the bonus offer,
    // telling the tree of each change.
    void placeAndStart(int n, const Piece& p) {
        place(n, p);
        tapPiece(n, p);
        time.settle();
        // The offer need not appear, so it is declined only when its button is on the screen.
        if (onScreen(u"adsForPointsBanner_mc/noBTN")) {
            tap(u"adsForPointsBanner_mc/noBTN");
            time.settle();
        }
        tree->sceneChanged();
    }
};

TEST_F(AccessibilityTest, TheTitleShowsItsButtonsAndNothingOfTheBoardBeneathIt) {
    start();
    install();
    QAccessibleInterface* w = windowInterface();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->role(), QAccessible::Window);
    EXPECT_EQ(w->text(QAccessible::Name), "Emberlord");
    // The way a screen reader comes to it: from the application down.
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_TRUE(app);
    EXPECT_EQ(w->parent(), app);
    EXPECT_GE(app->indexOfChild(w), 0);
    EXPECT_EQ(app->child(app->indexOfChild(w)), w);
    // Compares the whole list in order, so one board element showing through fails it as surely as
    // a missing button.
    EXPECT_EQ(names(), QStringList({"Start grilling", "Scores", "Badges", "Photo", "Tips", "Help",
                                    "Visit our website"}));
    const std::vector<QAccessibleInterface*> all = children();
    for (int i = 0; i < int(all.size()); ++i) {
        QAccessibleInterface* c = all[size_t(i)];
        EXPECT_EQ(c->role(), QAccessible::Button) << c->text(QAccessible::Name).toStdString();
        EXPECT_EQ(c->parent(), w);
        EXPECT_EQ(w->indexOfChild(c), i);
        ASSERT_TRUE(c->actionInterface());
        EXPECT_EQ(c->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
    }
}

TEST_F(AccessibilityTest, WhatIsHiddenFadedOutOffTheStageOrClippedAwayIsNotThere) {
    const struct {
        const char* what;
        std::function<void(Node& tips, Node& title)> change;
    } cases[] = {
        {"hidden", [](Node& tips, Node&) { tips.setVisible(false); }},
        {"hidden with its screen", [](Node&, Node& title) { title.setVisible(false); }},
        {"faded out", [](Node& tips, Node&) { tips.setAlpha(0); }},
        {"its screen faded out", [](Node&, Node& title) { title.setAlpha(0); }},
        {"off the stage", [](Node& tips, Node&) { tips.setX(1200); }},
        {"clipped away", [](Node&, Node& title) { title.setClip(QRectF(0, 0, 600, 640)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case alters nodes of the board, so the next one needs a fresh board. The tree of
        // the last round is gone by then and does not outlive the board it was built on.
        board.reset();
        start();
        install();
        // Without this the check below would also pass if the button had never been listed.
        ASSERT_TRUE(names().contains("Tips"));
        c.change(el(u"titleScreen_mc/tipsBTN"), el(u"titleScreen_mc"));
        tree->sceneChanged();
        EXPECT_FALSE(names().contains("Tips")) << names().join(u" | ").toStdString();
        tree.reset();
    }
}

TEST_F(AccessibilityTest, TheBoardWithAPieceNamesEachElementWhereItIs) {
    startOnBoard();
    place(1, piece("tbone"));
    install();
    const struct {
        const char* name;
        QAccessible::Role role;
        const char16_t* element;
    } cases[] = {
        {"T-Bone, position 1", QAccessible::Button, u"tbone1"},
        {"Position 1: START", QAccessible::StaticText, u"grill1Banner_mc"},
        {"Position 1, T-Bone, Medium Rare", QAccessible::StaticText, u"grillCaption1"},
        {"Take off, position 1", QAccessible::Button, u"cancel1BTN"},
        {"Heat gauge, position 1", QAccessible::Button, u"grill1Temp"},
        {"Add meat, position 2", QAccessible::Button, u"grillSelector2BTN"},
        {"Add meat, position 6", QAccessible::Button, u"grillSelector6BTN"},
        {"Position 6", QAccessible::StaticText, u"grillNumber6/digit"},
        {"Home", QAccessible::Button, u"homeBTN"},
        {"Points: 0", QAccessible::StaticText, u"myPoints"},
    };
    QAccessibleInterface* w = windowInterface();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* child = childNamed(QString::fromUtf8(c.name));
        ASSERT_TRUE(child) << names().join(u" | ").toStdString();
        EXPECT_EQ(child->role(), c.role);
        EXPECT_EQ(child->rect(), screenRectOf(el(c.element).stageBounds()));
        // A hit test at the middle of the rectangle has to find the same element, so no other
        // exposed element may claim that point.
        EXPECT_EQ(w->childAt(child->rect().center().x(), child->rect().center().y()), child);
        EXPECT_EQ(w->child(w->indexOfChild(child)), child);
    }
    // What the piece replaced, what shows only once it cooks, and the title
    // that has gone are not there.
    for (const char* absent : {"Add meat, position 1", "+10 seconds, position 1", "Start grilling"})
        EXPECT_FALSE(names().contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(AccessibilityTest, NamesComeFromCaptionsTextsTheTableAndTheCatalogue) {
    // No tree is installed: accessibleName() needs only the element and the words, so elements of
    // different screens can be named in one go.
    start();
    const struct {
        const char16_t* element;
        const char* name;
    } cases[] = {
        {u"titleScreen_mc/startGrillingBTN", "Start grilling"},
        {u"titleScreen_mc/websiteBTN", "Visit our website"},
        {u"titleScreen_mc/highScoresBTN", "Scores"},
        {u"titleScreen_mc/showAchievementsBTN", "Badges"},
        {u"grillSelector4BTN", "Add meat, position 4"},
        {u"plus10_5BTN", "+10 seconds, position 5"},
        {u"cancel2BTN", "Take off, position 2"},
        {u"grill3Temp", "Heat gauge, position 3"},
        {u"grill2Banner_mc", "Position 2"},
        {u"grillNumber3/digit", "Position 3"},
        {u"kitchenBTN", "Kitchen view"},
        {u"kitchenView_mc/kitchen4_mc/badge/digit", "Position 4"},
        {u"kitchenView_mc/kitchen4_mc/time", "Position 4"},
        {u"homeBTN", "Home"},
        {u"tips_mc/backBTN", "Back"},
        {u"myPoints", "Points: 0"},
        {u"tbone1", "T-Bone, position 1"},
        {u"burger8oz2", "8 oz burger, position 2"},
        {u"chickenbonein6", "Bone-In chicken, position 6"},
        {u"porkchopboneless3", "Boneless pork chop, position 3"},
        {u"chooseMeatMenu_mc/porkchopBTN", "Pork Chop"},
        {u"chooseSteakDoneness_mc/mediumRareBTN", "Medium Rare"},
        {u"adsForPointsBanner_mc/noBTN", "No thanks"},
        {u"completeCard_mc/shareBTN", "Share score"},
        {u"achievements_mc/tbone", "T-Bone: 0"},
        {u"achievements_mc/totalCows", "Total cows: 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accessibleName(el(c.element), sceneWordsOf(*board)), QString::fromUtf8(c.name))
            << QString::fromUtf16(c.element).toStdString();
    // Without the app's words a piece is named from its element.
    EXPECT_EQ(accessibleName(el(u"tbone1"), SceneWords{}), "Tbone 1");
}

TEST_F(AccessibilityTest, APiecesOptionIsSpokenInsideTheSentenceOfEachLanguage) {
    const struct {
        const char* code;
        const char* chicken;
        const char* porkChop;
    } cases[] = {
        {"de", "Hähnchen, am Knochen, Platz 6", "Kotelett, ausgelöst, Platz 3"},
        {"es", "el pollo con hueso, posición 6", "la chuleta de cerdo sin hueso, posición 3"},
    };
    // A default-constructed QLocale is the present default. It is put back at the end so that the
    // last case's language does not reach later tests; the checks between are EXPECTs, which do
    // not return early.
    const QLocale before;
    for (const auto& c : cases) {
        LanguageChoice choice;
        choice.code = QLatin1String(c.code);
        Translation translation(QStringLiteral(EMBER_TRANSLATIONS_DIR), choice);
        translation.install();
        // The board is built again after the translation is installed, so that its words are taken
        // in this language.
        board.reset();
        start();
        EXPECT_EQ(accessibleName(el(u"chickenbonein6"), sceneWordsOf(*board)),
                  QString::fromUtf8(c.chicken));
        EXPECT_EQ(accessibleName(el(u"porkchopboneless3"), sceneWordsOf(*board)),
                  QString::fromUtf8(c.porkChop));
    }
    QLocale::setDefault(before);
}

TEST_F(AccessibilityTest, PressingAButtonClicksItAndTheTreeFollows) {
    start();
    install();
    press(QStringLiteral("Start grilling"));
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640) << "the title has slid away";
    EXPECT_TRUE(names().contains("Add meat, position 3"));
    EXPECT_FALSE(names().contains("Start grilling"));

    press(QStringLiteral("Add meat, position 3"));
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), 0);
    EXPECT_EQ(board->menus().grillSelected, 3);
    EXPECT_TRUE(names().contains("Steak"));
    EXPECT_FALSE(names().contains("Add meat, position 2")) << "the menu covers the board";

    press(QStringLiteral("Burger"));
    press(QStringLiteral("6 oz"));
    EXPECT_TRUE(names().contains("6 oz burger, position 3"));
    press(QStringLiteral("6 oz burger, position 3"));
    EXPECT_EQ(board->grill().slot(3).status(), PositionStatus::Cooking);
}

TEST_F(AccessibilityTest, AButtonCoveredSinceIsNotClickedThroughWhatCoversIt) {
    startOnBoard();
    install();
    // The title's Photo button lies over the middle of position 5's selector.
    QAccessibleInterface* fifth = childNamed(QStringLiteral("Add meat, position 5"));
    // Kept from before the title covers it, as a screen reader may hold on to an element; the
    // interface must still answer when pressed below.
    ASSERT_TRUE(fifth);
    // The title is out of the way while the board is up, so its button is shifted back by the
    // title's own y: with the title at 640, a button at 900 will lie at 260 once the title
    // returns. Only if it then covers the selector's middle does the press below test anything.
    ASSERT_TRUE(el(u"titleScreen_mc/photoBTN")
                    .stageBounds()
                    .translated(0, -el(u"titleScreen_mc").y())
                    .contains(el(u"grillSelector5BTN").stageBounds().center()));
    press(QStringLiteral("Home"));
    ASSERT_EQ(el(u"titleScreen_mc").y(), 0);
    f.journal.entries.clear();
    const QStringList before = names();
    // Goes to the kept interface directly, since press() searches the exposed children and the
    // covered button is not among them.
    fifth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    time.settle();
    tree->sceneChanged();
    EXPECT_TRUE(f.journal.entries.isEmpty()) << f.journal.entries.join(u" | ").toStdString();
    EXPECT_EQ(board->menus().grillSelected, 0);
    EXPECT_EQ(names(), before);
}

TEST_F(AccessibilityTest, FlipAndDoneAreAnnouncedOnceAndTheCountdownNever) {
    startOnBoard();
    install();
    placeAndStart(2, piece("burger6oz"));
    // Held for the later check that the announcement comes from this same interface, not from one
    // made anew.
    QAccessibleInterface* banner = childNamed(QStringLiteral("Position 2: ") + bannerText(2));
    ASSERT_TRUE(banner) << names().join(u" | ").toStdString();
    QStringList shown;
    // Reads the text once a second. Ten readings must give at least nine different texts, which
    // allows one repeat and proves that the banner was changing while nothing was announced.
    for (int second = 0; second < 10; ++second) {
        time.advanceSeconds(1);
        tree->sceneChanged();
        shown << bannerText(2);
    }
    shown.removeDuplicates();
    EXPECT_GE(shown.size(), 9) << "the countdown ran: " << shown.join(u' ').toStdString();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(nameChanges().empty()) << nameChanges().front().name.toStdString();

    runSide(2);
    ASSERT_EQ(bannerText(2), Flip);
    tree->sceneChanged();
    // The second call finds the banner unchanged and must not announce it again.
    tree->sceneChanged();
    ASSERT_EQ(nameChanges().size(), 1u);
    EXPECT_EQ(nameChanges()[0].name, "Position 2: FLIP");
    EXPECT_EQ(nameChanges()[0].iface, banner) << "the banner's own interface";

    tapPiece(2, piece("burger6oz"));
    time.advanceSeconds(3);
    tree->sceneChanged();
    EXPECT_EQ(nameChanges().size(), 1u);
    runSide(2);
    ASSERT_EQ(bannerText(2), Done);
    tree->sceneChanged();
    ASSERT_EQ(nameChanges().size(), 2u);
    EXPECT_EQ(nameChanges()[1].name, "Position 2: DONE");
}

TEST_F(AccessibilityTest, AFlipUnderAMenuIsStillAnnounced) {
    startOnBoard();
    install();
    placeAndStart(1, piece("burger6oz"));
    tap(u"grillSelector4BTN");
    time.settle();
    tree->sceneChanged();
    ASSERT_EQ(el(u"chooseMeatMenu_mc").y(), 0);
    runSide(1);
    tree->sceneChanged();
    ASSERT_EQ(nameChanges().size(), 1u);
    EXPECT_EQ(nameChanges()[0].name, "Position 1: FLIP");
    // The covered banner is out of the child list, but its interface still has to lead a reader to
    // the window.
    EXPECT_EQ(nameChanges()[0].iface->parent(), windowInterface());
    EXPECT_FALSE(names().contains("Position 1: FLIP")) << "the menu covers it";
}

TEST_F(AccessibilityTest, GoneWithItsTreeTheWindowHasNoChildrenLeft) {
    start();
    install();
    // Ids instead of pointers, because the interfaces must not be touched once the tree is gone;
    // an id can still be looked up and gives null when nothing is registered under it.
    std::vector<QAccessible::Id> ids;
    for (QAccessibleInterface* c : children())
        ids.push_back(QAccessible::uniqueId(c));
    ASSERT_FALSE(ids.empty());
    tree.reset();
    EXPECT_EQ(windowInterface()->childCount(), 0);
    for (QAccessible::Id id : ids)
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
} // namespace ember::test
