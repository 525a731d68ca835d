// The keyboard's focus over the scene: Tab's reading order on each screen,
// the arrows within a menu and between the positions, Enter pressing through
// the tap's path, the focus coming back when a screen closes, and screen
// readers told where it is.

#include "CookHarness.h"

#include "shell/KeyboardFocus.h"
#include "shell/SceneAccessibility.h"

#include <QAccessible>
#include <QWindow>

namespace ember::test {
namespace {

using Move = KeyboardFocus::Move;

// Moves KeyboardFocus over the scene of a CookTest board and checks, by node path, where the focus
// lands. key() and enter() hand a move or a press to the focus and then settle(), which steps the
// scheduler and reports each frame through sceneChanged(). A press returns to the fixture as a
// point for tapAt(). The helpers use the focus pointer unchecked, so install() has to come before
// them. The last test also joins the focus to the accessibility tree and compares what a screen
// reader is told.
class FocusTest : public CookTest {
protected:
    std::unique_ptr<KeyboardFocus> focus;

    // The board is built here if the test has none yet, so pieces placed beforehand stay where
    // they are and are part of the scene the focus first sees.
    void install() {
        if (!board)
            build();
        // The focus gets a point to press rather than a node, so Enter takes the same route
        // through the scene as a tap at that spot.
        focus = std::make_unique<KeyboardFocus>(board->root(), [this](QPointF at) { tapAt(at); });
    }
    QString focused() const {
        // No focus is a valid state before the first key; the placeholder keeps comparisons and
        // failure messages readable instead of following a null node.
        const Node* n = focus->focused();
        return n ? n->path() : QStringLiteral("(none)");
    }
    // A key's move, then the scene's changes until it rests, told to the focus.
    void key(Move m) {
        focus->move(m);
        settle();
    }
    void enter() {
        // A failed ASSERT leaves enter() alone, not the calling test, which goes on to its next
        // line without the frames being run.
        ASSERT_TRUE(focus->press()) << "nothing focused";
        settle();
    }
    void settle() {
        // A fixed 100 frames, not a test for rest: a transition longer than 100 times
        // kFrameIntervalMs would still be moving afterwards. The focus is told after each frame,
        // so it follows a screen while it slides in or out.
        for (int k = 0; k < 100; ++k) {
            time.advance(Scheduler::kFrameIntervalMs);
            focus->sceneChanged();
        }
    }
    // Reads the order without moving the focus, so it can be called between keys.
    QStringList tabOrder() const {
        QStringList out;
        for (const Node* n : focus->focusable())
            out << n->path();
        return out;
    }
};

TEST_F(FocusTest, TabGoesThroughTheButtonsOfTheScreenOnTopInReadingOrder) {
    start();
    install();
    const QStringList title{"titleScreen_mc/startGrillingBTN",
                            "titleScreen_mc/highScoresBTN",
                            "titleScreen_mc/showAchievementsBTN",
                            "titleScreen_mc/photoBTN",
                            "titleScreen_mc/tipsBTN",
                            "titleScreen_mc/helpBTN",
                            "titleScreen_mc/websiteBTN"};
    EXPECT_EQ(tabOrder(), title) << "nothing of the board beneath";
    EXPECT_FALSE(focus->ringShown()) << "no ring before a key";
    key(Move::Next);
    EXPECT_EQ(focused(), title[0]);
    EXPECT_TRUE(focus->ringShown());
    // The first Next already reached index 0, so six more reach index 6, the last of the seven
    // buttons, and the one after the loop wraps round.
    for (int k = 1; k < title.size(); ++k) {
        key(Move::Next);
        EXPECT_EQ(focused(), title[k]);
    }
    key(Move::Next);
    EXPECT_EQ(focused(), title[0]) << "round again";
    key(Move::Previous);
    EXPECT_EQ(focused(), title.back());

    // The board: the home button, then each position's controls together,
    // position by position.
    tap(u"titleScreen_mc/startGrillingBTN");
    settle();
    place(2, piece("ribeye"), QStringLiteral("mediumBTN"));
    settle();
    // Position 2 holds a piece, so its cancel button, temperature and piece stand where
    // grillSelector2BTN would be; the other five positions show their selectors.
    const QStringList onBoard{"homeBTN",           "kitchenBTN",        "grillSelector1BTN",
                              "cancel2BTN",        "grill2Temp",        "ribeye2",
                              "grillSelector3BTN", "grillSelector4BTN", "grillSelector5BTN",
                              "grillSelector6BTN"};
    EXPECT_EQ(tabOrder(), onBoard);
}

TEST_F(FocusTest, EnterPressesTheFocusedButtonAsATapDoesAndTheFocusComesBackWhenItsScreenCloses) {
    start();
    install();
    // The first Next from no focus lands on index 0, so the sixth lands on index 5, the help
    // button.
    for (int k = 0; k < 6; ++k)
        key(Move::Next);
    ASSERT_EQ(focused(), "titleScreen_mc/helpBTN");
    enter();
    // The help screen is at y 0 while open and at -640 once closed.
    EXPECT_EQ(el(u"help_mc").y(), 0);
    ASSERT_FALSE(f.tracker.pages.isEmpty());
    EXPECT_EQ(f.tracker.pages.back(), "Help Viewed from Home Screen") << "the tap's event";
    EXPECT_EQ(focused(), "help_mc/backBTN") << "the screen that came up has the focus";
    enter();
    EXPECT_EQ(el(u"help_mc").y(), -640);
    EXPECT_EQ(focused(), "titleScreen_mc/helpBTN") << "back where it was";

    // Through the menus by the keyboard alone: the focus comes back to the
    // position, on the piece that replaced its selector.
    focus->move(Move::Up);
    focus->move(Move::Up);
    ASSERT_EQ(focused(), "titleScreen_mc/startGrillingBTN");
    enter();
    EXPECT_EQ(focused(), "homeBTN") << "the board's first button";
    key(Move::Next);
    key(Move::Next);
    ASSERT_EQ(focused(), "grillSelector1BTN");
    key(Move::Right);
    key(Move::Right);
    ASSERT_EQ(focused(), "grillSelector3BTN");
    enter();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), 0);
    ASSERT_TRUE(focused().startsWith(u"chooseMeatMenu_mc/")) << focused().toStdString();
    // The check above accepts any button of the menu as the starting point, so Right is repeated
    // until the burger has the focus.
    while (focused() != u"chooseMeatMenu_mc/burgerBTN")
        key(Move::Right);
    enter();
    ASSERT_TRUE(focused().startsWith(u"chooseBurgerSize_mc/")) << focused().toStdString();
    while (focused() != u"chooseBurgerSize_mc/burger6ozBTN")
        key(Move::Next);
    enter();
    EXPECT_TRUE(icon(3, piece("burger6oz")).isVisible());
    EXPECT_EQ(focused(), "burger6oz3");
    enter();
    EXPECT_TRUE(board->grill().slot(3).cooking()) << "Enter on the piece starts it";
}

TEST_F(FocusTest, TheArrowsMoveBetweenThePositionsToTheSameControl) {
    startOnBoard();
    // Positions 1, 2 and 5 get pieces and 3, 4 and 6 keep their selectors, so the cases cross
    // between both kinds of main control. The positions form two rows of three: Up from 4 reaches
    // 1, and Down from 2 reaches 5.
    place(1, piece("tbone"));
    place(2, piece("burger6oz"));
    place(5, piece("burger8oz"));
    install();
    const struct {
        const char* from;
        Move move;
        const char* to;
    } cases[] = {
        // The main control (the selector or the piece) to the main control.
        {"grillSelector3BTN", Move::Left, "burger6oz2"},
        {"tbone1", Move::Right, "burger6oz2"},
        {"burger8oz5", Move::Left, "grillSelector4BTN"},
        {"grillSelector4BTN", Move::Up, "tbone1"},
        {"grillSelector4BTN", Move::Right, "burger8oz5"},
        {"grillSelector6BTN", Move::Up, "grillSelector3BTN"},
        // Another control to the same one, else to the main control.
        {"grill2Temp", Move::Left, "grill1Temp"},
        {"cancel1BTN", Move::Right, "cancel2BTN"},
        {"cancel2BTN", Move::Down, "cancel5BTN"},
        {"cancel2BTN", Move::Right, "grillSelector3BTN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const QString from = QString::fromLatin1(c.from);
        // Tab goes round, so the starting control is reached from wherever the previous case
        // ended; the limit of 20 turns a control missing from the order into a failure instead of
        // an endless loop.
        for (int k = 0; focused() != from; ++k) {
            ASSERT_LT(k, 20) << "not reached by Tab";
            focus->move(Move::Next);
        }
        focus->move(c.move);
        EXPECT_EQ(focused(), QString::fromLatin1(c.to));
    }
    // Past the board's top edge: the nearest button above, the home button.
    while (focused() != u"cancel1BTN")
        focus->move(Move::Next);
    focus->move(Move::Up);
    EXPECT_EQ(focused(), "homeBTN");
}

TEST_F(FocusTest, AQuestionThatComesUpHasTheFocusOnItsSafeAnswer) {
    startOnBoard();
    place(2, piece("burger6oz"));
    // The tap starts the piece cooking, so that pressing its cancel button raises the question.
    tapPiece(2, piece("burger6oz"));
    // The scheduler is settled directly because the fixture's settle() needs the focus, which is
    // installed on the next line.
    time.settle();
    install();
    // The board is asked when the focus needs a default, so the answer can change with what is on
    // screen.
    focus->setDefaultButton([this] { return board->keyboardDefault(); });
    while (focused() != u"cancel2BTN")
        key(Move::Next);
    enter();
    ASSERT_TRUE(el(u"question_mc").isVisible());
    EXPECT_EQ(focused(), "question_mc/card/keepBTN") << "not Take off";
    enter();
    EXPECT_FALSE(el(u"question_mc").isVisible());
    EXPECT_TRUE(board->grill().slot(2).cooking()) << "kept";
    EXPECT_EQ(focused(), "cancel2BTN") << "back where it was";
}

TEST_F(FocusTest, APointerPressHidesTheRingAndScreenReadersFollowTheFocus) {
    start();
    install();
    QWindow window;
    SceneAccessibility tree(
        window, board->root(), sceneWordsOf(*board), [] { return WindowMapping{}; },
        [this](QPointF at) { tapAt(at); });
    std::vector<QString> told;
    // Other kinds of event are passed over. The name is read inside the sink, while the event is
    // at hand.
    tree.setEventSink([&](QAccessibleEvent* e) {
        if (e->type() == QAccessible::Focus)
            told.push_back(e->accessibleInterface()->text(QAccessible::Name));
    });
    // This link carries the keyboard's focus into the tree; the names collected in told depend on
    // it.
    focus->onFocusChanged([&](Node* n) { tree.focusChanged(n); });
    key(Move::Next);
    key(Move::Next);
    // Spoken names, not node names: highScoresBTN is announced as "Scores".
    EXPECT_EQ(told, (std::vector<QString>{"Start grilling", "Scores"}));
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&window);
    // Checked before the lines below follow the pointer.
    ASSERT_TRUE(w->focusChild());
    EXPECT_EQ(w->focusChild()->text(QAccessible::Name), "Scores");
    EXPECT_TRUE(w->focusChild()->state().focused);
    ASSERT_TRUE(focus->ringArea());
    EXPECT_EQ(*focus->ringArea(), el(u"titleScreen_mc/highScoresBTN").stageBounds());

    focus->pointerPressed();
    EXPECT_FALSE(focus->ringShown());
    // The area goes together with the ring, so a painter asking for it gets nothing to draw.
    EXPECT_FALSE(focus->ringArea());
    EXPECT_EQ(focused(), "titleScreen_mc/highScoresBTN") << "the focus stays";
    // The next key goes on from the kept focus, to the third button, rather than starting again at
    // the first.
    key(Move::Next);
    EXPECT_EQ(focused(), "titleScreen_mc/showAchievementsBTN");
}

} // namespace
} // namespace ember::test
