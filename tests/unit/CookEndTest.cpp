// The end of a cook: the DONE of the last piece on the heat, or the taking
// off of that piece once something of the cook is done; the questions a
// cook's end finds up; and the quit question, which answers a close whatever
// is on the screen.

#include "CookHarness.h"

#include "screens/Question.h"

namespace ember::test {
namespace {

using namespace values;

class CookEndTest : public CookTest {
public:
    // What the tables of cases below do.
    void press(QStringView path) { tap(path); }
    bool mayClose() {
        return board->mayClose([this] { ++quits; });
    }
    void openFromTheTitle(Screen s) {
        tap(u"homeBTN");
        time.settle();
        board->screens().show(s);
    }

protected:
    bool asking() const { return el(u"question_mc").isVisible(); }
    QString question() const { return el(u"question_mc/card/questionText").text(); }
    double cardY() const { return el(u"completeCard_mc").y(); }
    const fake::FakeRecord& meat() { return f.records.record("MeatData"); }
    // A rare ribeye (122, 122, 32, 32 s) on position 1 is done while an
    // 8 oz burger (542 s a side) counts its first side on position 2.
    void ribeyeDoneWhileABurgerCounts() {
        place(1, piece("ribeye"), QStringLiteral("rareBTN"));
        place(2, piece("burger8oz"));
        for (int side = 1; side <= 4; ++side) {
            tapPiece(1, piece("ribeye"));
            if (side == 4)
                tapPiece(2, piece("burger8oz"));
            runSide(1);
        }
        ASSERT_EQ(bannerText(1), Done);
        ASSERT_TRUE(board->grill().slot(2).countdownTimer.isRunning());
    }
    void tapDone() {
        tap(u"completeCard_mc/doneBTN");
        time.settle();
    }
    static QStringList names(const CookRecord& cook) {
        QStringList out;
        for (const CookRecord::Piece& p : cook.pieces)
            out << p.name + QStringLiteral(" = ") + QString::number(p.points);
        return out;
    }

    int quits = 0;
};

TEST_F(CookEndTest, TakingOffTheLastPieceOnTheHeatEndsTheCookAsTheDoneBeforeItWouldHave) {
    startOnBoard();
    place(5, piece("chickenboneless")); // placed, never started
    ribeyeDoneWhileABurgerCounts();
    EXPECT_TRUE(board->ads().adForPointsSeen);
    EXPECT_EQ(meat().flushes, 0) << "the burger still cooks";

    tap(u"cancel2BTN");
    ASSERT_EQ(question(), "Take the burger off? It will not score.");
    tap(u"question_mc/card/confirmBTN");
    EXPECT_FALSE(asking());
    EXPECT_EQ(board->scoring().pointsEarned, 400) << "the burger is not scored";
    EXPECT_EQ(el(u"completeCard_mc/pointsEarned").text(), "400");
    EXPECT_EQ(el(u"completeCard_mc/shareScoreCard_mc/pointsEarned").text(), "400");
    EXPECT_EQ(meat().flushes, 1);
    EXPECT_EQ(meat().stored.at("steakribeyes"), 1);
    EXPECT_EQ(meat().stored.at("steaks"), 1);
    EXPECT_EQ(meat().stored.at("burgers"), 0);
    EXPECT_EQ(meat().stored.at("totalmeat"), 1);
    ASSERT_EQ(f.history.cooks.size(), 1u);
    EXPECT_EQ(names(f.history.cooks[0]), QStringList({"Ribeye · Rare = 400"}));
    EXPECT_FALSE(board->ads().adForPointsSeen) << "the next cook offers the ad again";
    EXPECT_EQ(f.tracker.pages.count(QStringLiteral("Grilling Complete ()")), 1);

    // The card comes after its usual delay, over the ribeye still on the grill.
    time.advance(400);
    EXPECT_EQ(cardY(), 640);
    // Taking off the placed piece before the card is in ends nothing again.
    takeOff(5);
    EXPECT_EQ(f.history.cooks.size(), 1u);
    EXPECT_EQ(meat().flushes, 1);
    time.advance(700);
    EXPECT_EQ(cardY(), 0);
    EXPECT_EQ(bannerText(1), Done);

    tapDone();
    for (int n = 1; n <= 6; ++n)
        expectEmptySlot(board->grill().slot(n));
    place(3, piece("burger6oz"));
    finish(3, piece("burger6oz"));
    ASSERT_EQ(f.history.cooks.size(), 2u);
    EXPECT_EQ(f.history.cooks[1].points, 100) << "a cook of its own";
}

TEST_F(CookEndTest, ACookOfOnlyCancelledPiecesEndsNothing) {
    startOnBoard();
    place(1, piece("burger6oz"));
    tapPiece(1, piece("burger6oz"));
    place(2, piece("chickenbonein")); // placed, never started
    takeOff(2);
    takeOff(1); // the last piece on the heat
    time.advance(5000);
    EXPECT_EQ(cardY(), 640);
    EXPECT_EQ(board->scoring().pointsEarned, 0);
    EXPECT_EQ(meat().flushes, 0);
    EXPECT_TRUE(f.history.cooks.empty());
    EXPECT_EQ(f.tracker.pages.count(QStringLiteral("Grilling Complete ()")), 0);
    EXPECT_TRUE(board->ads().adForPointsSeen) << "as the side start left it";

    // The next finished piece ends a cook of its own.
    place(3, piece("burger8oz"));
    finish(3, piece("burger8oz"));
    ASSERT_EQ(f.history.cooks.size(), 1u);
    EXPECT_EQ(names(f.history.cooks[0]), QStringList({"Burger · 8 oz = 100"}));
}

// Either question may be up when the last piece on the heat is done: the cook
// ends as always, and the question, about a cook that is over now, goes.
TEST_F(CookEndTest, ACookThatEndsUnderAQuestionTakesTheQuestionAwayAndBringsTheCard) {
    const struct {
        const char* name;
        std::function<void(CookEndTest&)> ask;
        const char* text;
    } cases[] = {
        {"the take-off question", [](CookEndTest& test) { test.press(u"cancel2BTN"); },
         "Take the burger off? It will not score."},
        {"the quit question", [](CookEndTest& t) { EXPECT_FALSE(t.mayClose()); },
         "Quit? The cook will wait, but its alarms stay silent till you return."},
    };
    startOnBoard();
    size_t cooks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(2, piece("burger6oz"));
        tapPiece(2, piece("burger6oz"));
        runSide(2);
        tapPiece(2, piece("burger6oz")); // the last side counts
        c.ask(*this);
        ASSERT_TRUE(asking());
        ASSERT_EQ(question(), c.text);
        runSide(2);
        EXPECT_EQ(bannerText(2), Done);
        EXPECT_FALSE(asking());
        ASSERT_EQ(f.history.cooks.size(), ++cooks);
        EXPECT_EQ(f.history.cooks.back().points, 100);
        EXPECT_EQ(meat().flushes, int(cooks));
        time.advance(1100);
        EXPECT_EQ(cardY(), 0);
        EXPECT_EQ(pointer->hitTest(centreOf(u"completeCard_mc/doneBTN"))->path().left(15),
                  "completeCard_mc")
            << "nothing lies over the card";
        EXPECT_TRUE(mayClose()) << "with nothing on the heat a close quits at once";
        EXPECT_FALSE(asking());
        EXPECT_EQ(quits, 0);
        tapDone();
    }
}

// --- the quit question ------------------------------------------------------------

struct UpCase {
    const char* name;
    std::function<void(CookEndTest&)> bringUp;
};

void PrintTo(const UpCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitQuestionTest : public CookEndTest, public ::testing::WithParamInterface<UpCase> {};

// Mid-cook, a close brings the quit question over whatever is up; Keep
// cooking leaves the cook as it was, Quit quits, and the piece a take-off
// question asked about stays on the heat either way.
TEST_P(QuitQuestionTest, AnswersACloseOverWhateverIsUp) {
    startOnBoard();
    place(1, piece("tbone"));
    tapPiece(1, piece("tbone"));
    GetParam().bringUp(*this);
    time.settle();
    const double end = *board->grill().slot(1).endTime();

    EXPECT_FALSE(mayClose());
    ASSERT_TRUE(asking());
    EXPECT_EQ(question(), "Quit? The cook will wait, but its alarms stay silent till you return.");
    EXPECT_EQ(el(u"question_mc/card/confirmBTN/caption").text(), "Quit");
    EXPECT_EQ(el(u"question_mc/card/keepBTN/caption").text(), "Keep cooking");
    for (const char16_t* button : {u"question_mc/card/confirmBTN", u"question_mc/card/keepBTN"}) {
        const Node* hit = pointer->hitTest(centreOf(button));
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->path().startsWith(QStringView(button))) << hit->path().toStdString();
    }
    EXPECT_EQ(board->escapeTarget(), &el(u"question_mc/card/keepBTN"));
    EXPECT_FALSE(mayClose()) << "a second close leaves the question as it is";
    EXPECT_EQ(question(), "Quit? The cook will wait, but its alarms stay silent till you return.");

    tap(u"question_mc/card/keepBTN");
    EXPECT_FALSE(asking());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(board->grill().slot(1).countdownTimer.isRunning());
    EXPECT_EQ(*board->grill().slot(1).endTime(), end) << "the side counts on as it was";

    EXPECT_FALSE(mayClose());
    tap(u"question_mc/card/confirmBTN");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(board->grill().slot(1).countdownTimer.isRunning()) << "Quit takes nothing off";
    EXPECT_FALSE(el(u"grillSelector1BTN").isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Up, QuitQuestionTest,
    ::testing::Values(
        UpCase{"TheBoard", [](CookEndTest&) {}},
        UpCase{"TheTakeOffQuestion", [](CookEndTest& test) { test.press(u"cancel1BTN"); }},
        UpCase{"AChoiceMenu", [](CookEndTest& test) { test.press(u"grillSelector3BTN"); }},
        UpCase{"TheTitle", [](CookEndTest& test) { test.press(u"homeBTN"); }},
        UpCase{"TheTips", [](CookEndTest& test) { test.openFromTheTitle(Screen::Tips); }},
        UpCase{"TheHelp", [](CookEndTest& test) { test.openFromTheTitle(Screen::Help); }},
        UpCase{"TheAchievements",
               [](CookEndTest& test) { test.openFromTheTitle(Screen::Achievements); }},
        UpCase{"TheScores", [](CookEndTest& test) { test.openFromTheTitle(Screen::Scores); }},
        UpCase{"ThePhotos", [](CookEndTest& test) { test.openFromTheTitle(Screen::Photos); }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace ember::test
