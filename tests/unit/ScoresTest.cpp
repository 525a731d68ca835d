// The cook history the board keeps, and the app's own scores screen where no
// game service shows a leaderboard: its rows, totals, page and buttons.

#include "CookHarness.h"

#include "scoring/CookHistory.h"
#include "scoring/ScoresScreen.h"

#include <QRegularExpression>

namespace ember::test {
namespace {

using namespace values;

// --- what the board records ---------------------------------------------------

class CookRecordTest : public CookTest {
protected:
    // Flips each of the pieces whenever it waits, until the cook ends.
    void grillUntilTheCardComes(const std::vector<std::pair<int, const Piece*>>& pieces) {
        // Each pass is one simulated second, and the loop stops as soon as the card rests at y 0.
        // The cap of 3000 passes turns a cook that never ends into a failed assertion instead of a
        // hang.
        for (int t = 0; t < 3000 && el(u"completeCard_mc").y() != 0; ++t) {
            time.advance(1000);
            for (const auto& [n, p] : pieces)
                if (bannerText(n) == Flip)
                    tapPiece(n, *p);
        }
        // A fatal assertion leaves only this helper, not the test that called it, so callers still
        // check the size of the history before they index into it.
        ASSERT_EQ(el(u"completeCard_mc").y(), 0);
    }
    // Joins caption and points into one string per piece, so a single list comparison checks the
    // captions, the points, the order and that no piece is extra.
    static QStringList names(const CookRecord& cook) {
        QStringList out;
        for (const CookRecord::Piece& p : cook.pieces)
            out << p.name + QStringLiteral(" = ") + QString::number(p.points);
        return out;
    }
};

// Runs a whole cook through the board and compares the stored record with the card's points, then
// runs a second one to show that nothing carries over from the first.
TEST_F(CookRecordTest, ACookOfThreePiecesIsRecordedOnceWithEachPieceAsItsCaptionNamesIt) {
    startOnBoard();
    place(1, piece("tbone"), "rareBTN");
    place(2, piece("burger6oz"));
    place(4, piece("porkchopboneless"));
    place(6, piece("chickenbonein")); // placed, never started: not in the cook
    // A fixed clock lets the record's time be compared exactly. It is set before the cook ends,
    // since the record is expected to carry this very value.
    f.history.clock = QDateTime(QDate(2024, 7, 4), QTime(19, 5, 30), Qt::UTC);
    // Only these three are tapped. The piece at position 6 stays out of the list, so it never
    // starts and must be missing from the record.
    const std::vector<std::pair<int, const Piece*>> cooked = {
        {1, &piece("tbone")}, {2, &piece("burger6oz")}, {4, &piece("porkchopboneless")}};
    for (const auto& [n, p] : cooked)
        tapPiece(n, *p);
    grillUntilTheCardComes(cooked);
    ASSERT_EQ(f.history.cooks.size(), 1u);
    const CookRecord& cook = f.history.cooks[0];
    // The pieces stand by position (1, 2, 4), not by when they were done: with the cooking times
    // noted in ScoringTest, the burger finishes after the chop. The total is 500 + 100 + 200 =
    // 800.
    EXPECT_EQ(names(cook), QStringList({"T-Bone · Rare = 500", "Burger · 6 oz = 100",
                                        "Pork Chop · Boneless = 200"}));
    EXPECT_EQ(cook.points, 800);
    EXPECT_EQ(cook.points, board->scoring().pointsEarned) << "the card's points";
    EXPECT_EQ(cook.time, f.history.clock);

    tap(u"completeCard_mc/doneBTN");
    time.settle();
    EXPECT_EQ(f.history.cooks.size(), 1u) << "Done records nothing more";
    // The next cook is a record of its own, with its own pieces only.
    place(3, piece("burger8oz"));
    finish(3, piece("burger8oz"));
    ASSERT_EQ(f.history.cooks.size(), 2u);
    EXPECT_EQ(names(f.history.cooks[1]), QStringList({"Burger · 8 oz = 100"}));
    EXPECT_EQ(f.history.cooks[1].points, 100);
}

// A cook can end by a cancel as well as by a finished piece. Two started pieces are taken off in
// turn, and only the second cancel may produce a record.
TEST_F(CookRecordTest, CancelledPiecesAreLeftOutOfTheCookTheirTakingOffEnds) {
    startOnBoard();
    place(1, piece("chickenboneless"));
    place(2, piece("burger6oz"));
    tapPiece(2, piece("burger6oz"));
    finish(1, piece("chickenboneless")); // done while position 2 still cooks
    ASSERT_EQ(bannerText(2), Flip);
    tapPiece(2, piece("burger6oz")); // counting again, so it can be cancelled
    place(3, piece("ribeye"), "wellDoneBTN");
    tapPiece(3, piece("ribeye"));
    // The ribeye was started before this cancel, so the heat is not empty yet. The five seconds
    // that follow give a record written too early the time to show up.
    takeOff(2);
    time.advance(5000);
    EXPECT_TRUE(f.history.cooks.empty()) << "the ribeye still cooks";
    // The record must hold the finished chicken alone: 200 points, with neither the cancelled
    // burger nor the ribeye listed at zero.
    takeOff(3); // the last piece on the heat: the cook ends with the chicken
    ASSERT_EQ(f.history.cooks.size(), 1u);
    EXPECT_EQ(names(f.history.cooks[0]), QStringList({"Chicken · Boneless = 200"}));
    EXPECT_EQ(f.history.cooks[0].points, 200);
}

// --- the best cook --------------------------------------------------------------

TEST(BestCook, TheMostPointsAndOfEqualOnesTheEarliest) {
    // The lists run from newest to oldest, so among equal points the highest index wins: 700, 100,
    // 700, 700 gives index 3. Two cooks of zero points still have a best one, at index 1; only an
    // empty list has none.
    const struct {
        std::vector<double> newestFirst;
        int best; // its index, -1 for none
    } cases[] = {{{}, -1},
                 {{300}, 0},
                 {{100, 900, 200}, 1},
                 {{500, 500, 100}, 1},
                 {{700, 100, 700, 700}, 3},
                 {{0, 0}, 1}};
    for (const auto& c : cases) {
        std::vector<CookRecord> cooks;
        // Time and pieces stay empty, because the choice must follow from the points and the place
        // in the list alone.
        for (double p : c.newestFirst)
            cooks.push_back({QDateTime(), {}, p});
        const CookRecord* best = bestCook(cooks);
        // The result points into the vector that was passed in, so subtracting the start of its
        // data gives the index. Null stands for no best cook and becomes -1.
        EXPECT_EQ(best ? int(best - cooks.data()) : -1, c.best)
            << ::testing::PrintToString(c.newestFirst);
    }
}

// --- the screen -------------------------------------------------------------------

// A cook that ended at a local date and time, stored in UTC as the board
// stores it.
CookRecord cookAt(QDate date, QTime at, std::vector<CookRecord::Piece> pieces) {
    // The total starts at 0 and is summed from the pieces, so a seeded cook cannot disagree with
    // itself. Going from local time to UTC here lets the tests expect the same local date and time
    // on screen, whatever zone the machine is in.
    CookRecord cook{QDateTime(date, at).toUTC(), std::move(pieces), 0};
    for (const CookRecord::Piece& p : cook.pieces)
        cook.points += p.points;
    return cook;
}

// Looks nodes up by their path under the scores screen on every call, so the tests read what is
// shown at that moment. Rows are numbered from 1.
class ScoresTest : public CookTest {
protected:
    Node& page() const { return el(u"scores_mc/scoresPage_mc"); }
    Node& row(int k) const { return el(QStringLiteral("scores_mc/scoresPage_mc/row%1").arg(k)); }
    QString rowText(int k, const char16_t* field) const {
        return row(k).at(QStringView(field)).text();
    }
    QString text(const char16_t* name) const {
        return el(QStringLiteral("scores_mc/") + QString::fromUtf16(name)).text();
    }
    // Cooks of one burger each, the oldest first, one a day.
    void seedBurgers(int count) {
        // Cook k falls k days after 1 January 2024 and earns 100 × k points, so a row's points
        // tell which cook it shows. A count of 0 adds nothing. The cooks are appended, so clear
        // the history first when a test seeds it again.
        for (int k = 1; k <= count; ++k)
            f.history.cooks.push_back(
                cookAt(QDate(2024, 1, 1).addDays(k), QTime(12, 0), {{"Burger · 6 oz", 100.0 * k}}));
    }
    // Needs the title screen in view, because it goes through the title's button. A test that
    // opens the screen twice has to go back first.
    void openScores() {
        tap(u"titleScreen_mc/highScoresBTN");
        time.settle();
        ASSERT_EQ(el(u"scores_mc").y(), 0);
    }
    // Six frames of 80 units each, upwards (negative) or downwards.
    void fling(double perFrame) {
        // Six moves of 80 cover 480 units: upwards from 600 to 120, downwards from 240 to 720.
        // Both starts lie below the top bar, where a press would not take hold of the page.
        const QPointF p(568, perFrame < 0 ? 600 : 240);
        std::vector<QPointF> moves;
        for (int k = 1; k <= 6; ++k)
            moves.push_back(p + QPointF(0, perFrame * k));
        drag(p, moves);
        time.settle(15000);
    }
};

TEST_F(ScoresTest, RowsListTheCooksNewestFirstWithTheTotalAndTheBestCook) {
    // The cooks below add up to 1400, so a lifetime total of 12345 can only come from the stored
    // record and not from a sum over the history.
    f.records.preload("HighScoreData", "totalpoints", 12345);
    // The history is filled oldest first, the reverse of the order in which the rows must appear.
    f.history.cooks = {
        cookAt(QDate(2024, 5, 30), QTime(19, 5),
               {{"T-Bone · Rare", 500}, {"Burger · 6 oz", 100}, {"Pork Chop · Boneless", 200}}),
        cookAt(QDate(2024, 5, 31), QTime(7, 45), {{"Chicken · Bone-In", 200}}),
        cookAt(QDate(2024, 6, 1), QTime(20, 30), {{"Ribeye · Medium", 400}}),
    };
    start();
    openScores();
    EXPECT_EQ(board->screens().scores().rowsShown(), 3);
    // Written in row order, newest first. The last row has three pieces, and its points are their
    // sum, 500 + 100 + 200 = 800, which also makes the oldest cook the best one.
    const struct {
        const char* when;
        const char* pieces;
        const char* points;
    } rows[] = {
        {"Sat 1 Jun 2024, 20:30", "Ribeye · Medium (400)", "400"},
        {"Fri 31 May 2024, 07:45", "Chicken · Bone-In (200)", "200"},
        {"Thu 30 May 2024, 19:05",
         "T-Bone · Rare (500), Burger · 6 oz (100), Pork Chop · Boneless (200)", "800"},
    };
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(row(k).isVisible()) << k;
        EXPECT_EQ(rowText(k, u"when"), rows[k - 1].when);
        EXPECT_EQ(rowText(k, u"pieces"), rows[k - 1].pieces);
        EXPECT_EQ(rowText(k, u"points"), rows[k - 1].points);
    }
    // Rows without a cook must be hidden, not just left blank.
    for (int k = 4; k <= ScoresScreen::kRows; ++k)
        EXPECT_FALSE(row(k).isVisible()) << k;
    EXPECT_FALSE(el(u"scores_mc/scoresPage_mc/emptyText").isVisible());
    EXPECT_EQ(text(u"lifetimeTotal"), "12345");
    EXPECT_EQ(text(u"bestPoints"), "800");
    EXPECT_EQ(text(u"bestDate"), "30 May 2024");
    // Rows and their texts lie on the screen, below the top bar.
    EXPECT_GE(row(1).stageBounds().top(), el(u"scores_mc/scoresHeader").stageBounds().bottom());
    // Row 3 has the longest list of pieces, so it is the one whose text would first run out of its
    // row.
    for (const char16_t* field : {u"when", u"pieces", u"points"})
        EXPECT_TRUE(row(3).stageBounds().contains(row(3).at(QStringView(field)).stageBounds()));
}

TEST_F(ScoresTest, WithNoCooksYetAFriendlyLineAndNoRows) {
    start();
    openScores();
    EXPECT_EQ(board->screens().scores().rowsShown(), 0);
    EXPECT_TRUE(onScreen(u"scores_mc/scoresPage_mc/emptyText"));
    EXPECT_EQ(el(u"scores_mc/scoresPage_mc/emptyText").text(),
              "No cooks yet: your first finished cook shows here.");
    for (int k = 1; k <= ScoresScreen::kRows; ++k)
        EXPECT_FALSE(row(k).isVisible()) << k;
    EXPECT_EQ(text(u"lifetimeTotal"), "0");
    // With no cooks there is no best one, so a dash takes the place of the points and the date
    // stays empty, while the lifetime total still reads as a number.
    EXPECT_EQ(text(u"bestPoints"), "–");
    EXPECT_EQ(text(u"bestDate"), "");
}

TEST_F(ScoresTest, TheLast50AreListedAndTheBestIsTheBestTheHistoryHolds) {
    seedBurgers(60);                                    // 100, 200, ... 6000 points
    // Index 3 now holds the 6000 points and index 59 the 400. Row n shows index 60 - n, so row 1
    // reads 400 and row 50 shows index 10, which has 1100. The best cook would be row 57, beyond
    // the list, and must be found all the same. Its date is 60 days after 1 January in a leap
    // year, 1 March.
    std::swap(f.history.cooks[3], f.history.cooks[59]); // the best is an old one
    start();
    openScores();
    EXPECT_EQ(board->screens().scores().rowsShown(), 50);
    EXPECT_EQ(rowText(1, u"points"), "400") << "the newest";
    EXPECT_EQ(rowText(50, u"points"), "1100") << "the fiftieth newest";
    EXPECT_EQ(text(u"bestPoints"), "6000");
    EXPECT_EQ(text(u"bestDate"), "1 Mar 2024");
}

TEST_F(ScoresTest, EachOpeningShowsTheHistoryAsItIsThenAndBackReturnsToTheTitle) {
    seedBurgers(2);
    start();
    openScores();
    EXPECT_EQ(rowText(1, u"points"), "200");
    tap(u"scores_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"scores_mc").y(), -640);
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
    // Added while the board is running and the screen is closed. The next opening must show it
    // without a restart and push the former newest cook down to row 2.
    f.history.cooks.push_back(cookAt(QDate(2024, 2, 1), QTime(9, 0), {{"Ribeye · Rare", 400}}));
    openScores();
    EXPECT_EQ(board->screens().scores().rowsShown(), 3);
    EXPECT_EQ(rowText(1, u"pieces"), "Ribeye · Rare (400)");
    EXPECT_EQ(rowText(2, u"points"), "200");
}

TEST_F(ScoresTest, APressThatStaysWithin40UnitsNeverMovesThePageAndADragKeepsItsGrip) {
    seedBurgers(20);
    start();
    openScores();
    const double top = page().y();
    const QPointF p(568, 450);
    // The distance counts from the press, not from move to move: the step from -39 to +39 is 78
    // units long, yet neither point is 40 away from where the finger went down.
    drag(p, {p + QPointF(0, 20), p + QPointF(0, -39), p + QPointF(0, 39)});
    time.settle();
    EXPECT_EQ(page().y(), top);

    pointer->press(p);
    // The first two moves stay within the 40 units and the third passes them. That move only
    // begins the drag and leaves the page where it was.
    for (double dy : {-10.0, -30.0, -45.0}) {
        pointer->move(p + QPointF(0, dy));
        time.advance(Scheduler::kFrameIntervalMs);
    }
    EXPECT_TRUE(board->screens().scores().page().dragging());
    EXPECT_EQ(page().y(), top) << "no jump when the drag begins";
    // The page follows from the point where the drag began, 45 units up, so a finger at -245 has
    // moved it by 200 and not by 245.
    pointer->move(p + QPointF(0, -245));
    time.advance(Scheduler::kFrameIntervalMs);
    EXPECT_DOUBLE_EQ(page().y(), top - 200);
    time.advance(200); // held still: no fling
    pointer->release(p + QPointF(0, -245));
    time.settle();
    EXPECT_DOUBLE_EQ(page().y(), top - 200);

    // A press on the top bar is no drag.
    drag(QPointF(568, 150), {QPointF(568, 300), QPointF(568, 500)});
    time.settle();
    EXPECT_DOUBLE_EQ(page().y(), top - 200);
}

// However hard it is flung, the page stops with its last row at the bottom of
// the list, or, when every row fits (three do), at its top. The bounds follow
// the rows of each opening.
TEST_F(ScoresTest, AFlingGlidesWithinTheBoundsOfTheRowsShown) {
    // All cases run on one board, so bounds left from an earlier opening would show: 2 cooks come
    // right after 60. Four is the smallest number that no longer fits, and 60 cooks give 50 rows.
    const struct {
        int cooks;
        bool fit;
    } cases[] = {{0, true}, {3, true}, {4, false}, {12, false}, {60, false}, {2, true}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cooks);
        f.history.cooks.clear();
        seedBurgers(c.cooks);
        openScores();
        const int shown = board->screens().scores().rowsShown();
        const double top = page().y();
        fling(-80);
        if (c.fit) {
            EXPECT_EQ(page().y(), top);
        } else {
            EXPECT_LT(page().y(), top);
            // The last row shown must end at the bottom of the list, not the last of all row
            // nodes. The small tolerance is for rounding in the coordinates, while a return to the
            // top is compared exactly.
            EXPECT_NEAR(row(shown).stageBounds().bottom(), ScoresScreen::kListBottom, 1e-9);
        }
        fling(80);
        EXPECT_EQ(page().y(), top);
        tap(u"scores_mc/backBTN");
        time.settle();
    }
}

TEST_F(ScoresTest, ALeftScreenOpensAgainAtTheTopOfThePage) {
    seedBurgers(30);
    start();
    openScores();
    const double top = page().y();
    fling(-80);
    // Makes sure the page really moved; otherwise the final comparison would hold without testing
    // anything.
    ASSERT_LT(page().y(), top);
    tap(u"scores_mc/backBTN");
    time.settle();
    openScores();
    EXPECT_EQ(page().y(), top);
}

// --- the Scores buttons -----------------------------------------------------------

struct ScoresButton {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* manufacturer;
    bool gameCenter, googlePlay, signedIn;
    bool fromCard;
    bool opensOwnScreen;
    QStringList calls; // events and leaderboard views, in order
};

// GoogleTest finds this by the type's namespace and prints the name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const ScoresButton& c, std::ostream* os) {
    *os << c.name;
}

class ScoresButtonTest : public CookTest, public ::testing::WithParamInterface<ScoresButton> {};

// The same button sits on the title and on the completion card. Each case presses one of them,
// checks which screen or service opens, and for the own screen checks that going back leads to
// where the press was made.
TEST_P(ScoresButtonTest, OpensTheOwnScreenOnlyWithoutAGameServiceAndBackReturns) {
    const ScoresButton& c = GetParam();
    f.device.manufacturerString = QString::fromUtf8(c.manufacturer);
    f.gameCenter.supported = c.gameCenter;
    f.googlePlay.supported = c.googlePlay;
    f.googlePlay.signedIn = c.signedIn;
    startOnBoard();
    const char16_t* from = c.fromCard ? u"completeCard_mc" : u"titleScreen_mc";
    if (c.fromCard) {
        place(2, piece("burger6oz"));
        finish(2, piece("burger6oz"));
        time.settle();
    } else {
        // Starting on the board leaves the title out of view, so it has to be brought back before
        // its button can be tapped.
        board->showTitleScreen();
        time.settle();
    }
    ASSERT_EQ(el(from).y(), 0);
    // Starting and cooking write to the journal too. Clearing it here leaves only what the press
    // causes.
    f.journal.entries.clear();
    tap(QString::fromUtf16(from) + QStringLiteral("/highScoresBTN"));
    time.settle();
    EXPECT_EQ(f.journal.entries.filter(QRegularExpression("^(event|gc.show|gpg.show)")), c.calls);
    EXPECT_EQ(el(u"scores_mc").y(), c.opensOwnScreen ? 0 : -640);
    if (!c.opensOwnScreen)
        return;
    // Escape must act on the screen in front, so it has to lead to this back button while the
    // scores are open.
    EXPECT_EQ(board->escapeTarget(), &el(u"scores_mc/backBTN"));
    tap(u"scores_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"scores_mc").y(), -640);
    EXPECT_EQ(el(from).y(), 0) << "back where the user was";
    EXPECT_EQ(f.journal.entries.filter(QRegularExpression("^(event|gc.show|gpg.show)")), c.calls)
        << "the screen sends nothing of its own";
}

// The order inside the calls matters and differs by button: from the title the service's view
// comes before the event, from the card after it. On the desktop only the event is sent and the
// own screen opens.
INSTANTIATE_TEST_SUITE_P(
    Platforms, ScoresButtonTest,
    ::testing::Values(
        ScoresButton{"desktopTitle",
                     "Linux Debian 12",
                     false,
                     false,
                     false,
                     false,
                     true,
                     {"event Highscores Viewed from Home Screen"}},
        ScoresButton{"desktopCard",
                     "Linux Debian 12",
                     false,
                     false,
                     false,
                     true,
                     true,
                     {"event Highscores viewed from Complete Card"}},
        ScoresButton{"gameCenterTitle",
                     "iOS 17",
                     true,
                     false,
                     false,
                     false,
                     false,
                     {"gc.showLeaderboard ''", "event Highscores Viewed from Home Screen"}},
        ScoresButton{"gameCenterCard",
                     "iOS 17",
                     true,
                     false,
                     false,
                     true,
                     false,
                     {"event Highscores viewed from Complete Card", "gc.showLeaderboard ''"}},
        ScoresButton{"playGamesTitle",
                     "Android 14",
                     false,
                     true,
                     true,
                     false,
                     false,
                     {"gpg.showAllLeaderboards", "event Highscores Viewed from Home Screen"}},
        ScoresButton{"playGamesCard",
                     "Android 14",
                     false,
                     true,
                     true,
                     true,
                     false,
                     {"event Highscores viewed from Complete Card", "gpg.showAllLeaderboards"}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace ember::test
