// Selecting, clearing and resetting grill positions.

#include "Harness.h"

namespace ember::test {
namespace {

using namespace values;

// Each test starts from a live board and checks two sides of a position: its GrillSlot record and
// the scene nodes that view().nodes(n) returns. Record and nodes are separate, so a call may
// change one and leave the other, and most tests here pin down exactly which. mess() moves every
// value a reset might touch away from its resting state first; otherwise a check could pass on a
// reset that did nothing.
class GrillSlotTest : public BoardTest {
protected:
    // Puts position n in a used state by hand, through the record's own
    // steps: a T-bone on its third side that has scored, say.
    void mess(int n) {
        GrillSlot& s = board->grill().slot(n);
        s.chooseKind(MeatKind::Steak);
        s.chooseOption(*boardPiece("tbone"));
        s.chooseDoneness(Doneness::Rare);
        // One time per side, in order. The slot ends on side 3, so the third entry, 300, is the
        // cookingTime() that the complete card test still finds later.
        s.setSideTimes(std::vector<double>{122, 122, 300, 300});
        for (int side = 1; side <= 3; ++side)
            s.advanceSide(MeatKind::Steak, 4);
        s.prepareSide(3);
        s.markCooking();
        s.score(500);
        const SlotNodes& e = board->view().nodes(n);
        e.selector->setVisible(false);
        for (Node* node : {e.banner, e.bannerText, e.temp, e.plus10, e.cancel})
            node->setVisible(true);
        for (Node* icon : e.icons) {
            icon->setVisible(true);
            // Any frame but 1 will do: the tests look for a return to frame 1.
            icon->gotoFrame(3);
            // The handler key is rebuilt from the node's name: the last character is dropped, then
            // n and "BTN2" are added. It has to match the key made from p.icon in the complete
            // card test, or nothing is detached here and the check for a reattached handler proves
            // nothing.
            icon->detach(PointerEventType::Release, "fl_" +
                                                        icon->name().left(icon->name().size() - 1) +
                                                        QString::number(n) + "BTN2");
        }
        e.bannerText->setText(Done);
        // Green, so that the grey 0x66 expected after the card is a real change.
        e.banner->setTint(QColor(0x00, 0xcc, 0x00));
        e.temp->gotoFrame(u"Low");
        s.countdownTimer.start();
    }
};

TEST_F(GrillSlotTest, TappingASelectorHidesItAndOpensTheMeatMenuForThatPosition) {
    startOnBoard();
    // The point is taken once and used for both taps, the second one after the selector has gone.
    const QPointF p = centreOf(u"grillSelector5BTN");
    tapAt(p);
    EXPECT_FALSE(el(u"grillSelector5BTN").isVisible());
    EXPECT_EQ(board->menus().grillSelected, 5);
    // The selector and grillSelected change with the tap itself; the menu needs time to slide in.
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), 0);
    // Undo the first tap's selection and park the menu off the board again, so that a second
    // selection would show as a 5 and the menu isn't lying over the point.
    board->menus().grillSelected = 0;
    el(u"chooseMeatMenu_mc").setY(-640);
    tapAt(p);
    EXPECT_EQ(board->menus().grillSelected, 0) << "no selector there any more";
}

TEST_F(GrillSlotTest, ClearGrillHidesWhatAChoicePutThereAndKeepsTheRecord) {
    startOnBoard();
    mess(2);
    board->grill().clearGrill(2);
    const SlotNodes& e = board->view().nodes(2);
    EXPECT_FALSE(e.banner->isVisible());
    EXPECT_FALSE(e.bannerText->isVisible());
    EXPECT_EQ(e.bannerText->text(), "");
    for (Node* icon : e.icons)
        EXPECT_FALSE(icon->isVisible());
    const GrillSlot& s = board->grill().slot(2);
    // The doneness is the one part of the record checked here that goes: mess() set Rare, while
    // meat, cut and status survive.
    EXPECT_EQ(s.steakDoneness(), std::nullopt);
    EXPECT_EQ(s.meatType(), MeatKind::Steak);
    EXPECT_EQ(s.steakType(), boardPiece("tbone"));
    EXPECT_EQ(s.status(), PositionStatus::Cooking);
    EXPECT_TRUE(e.cancel->isVisible()) << "buttons are not clearGrill's business";
    EXPECT_TRUE(board->view().nodes(1).selector->isVisible()) << "other positions untouched";
}

TEST_F(GrillSlotTest, RemoveGrillSteakHidesOnlyTheFiveSteakIcons) {
    startOnBoard();
    mess(4);
    board->grill().removeGrillSteak(4);
    const SlotNodes& e = board->view().nodes(4);
    // mess() made all the icons visible, so each non-steak icon must still be showing and each
    // steak icon must have been hidden by the call.
    for (const PieceInfo& p : board->catalogue().pieces())
        EXPECT_EQ(e.icons[size_t(p.index)]->isVisible(), p.kind != MeatKind::Steak)
            << p.icon.toStdString();
}

TEST_F(GrillSlotTest, ResetGrillsPutsEveryIconOnItsFirstFrameAndNothingElse) {
    startOnBoard();
    mess(1);
    mess(6);
    board->grill().resetGrills();
    // Positions 1 and 6 come back from frame 3; the others must simply still be on frame 1.
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->view().nodes(n).icons)
            EXPECT_EQ(icon->currentFrame(), 1);
    EXPECT_TRUE(board->view().nodes(6).icons[3]->isVisible());
    EXPECT_EQ(board->grill().slot(6).status(), PositionStatus::Cooking);
}

TEST_F(GrillSlotTest, RemoveCompleteCardEmptiesEveryPositionBehindTheCard) {
    startOnBoard();
    for (int n : {1, 3, 6})
        mess(n); // positions 2, 4 and 5 were never used
    board->menus().grillSelected = 3;
    board->menus().currentMeatType = MeatKind::Steak;
    board->scoring().pointsEarned = 1500;
    board->scoring().currentPoints = 9000;
    el(u"completeCard_mc").setY(0);
    // Time doesn't move until the card's own check at the end, so everything up to there must have
    // happened within this call.
    board->removeCompleteCard();

    EXPECT_EQ(board->menus().grillSelected, 0);
    EXPECT_EQ(board->menus().currentMeatType, std::nullopt);
    EXPECT_EQ(board->scoring().pointsEarned, 0);
    EXPECT_EQ(board->scoring().currentPoints, 9000) << "the lifetime total stays";
    for (int n = 1; n <= kGrillCount; ++n) {
        SCOPED_TRACE(n);
        expectEmptySlot(board->grill().slot(n));

        const SlotNodes& e = board->view().nodes(n);
        EXPECT_TRUE(e.selector->isVisible());
        for (Node* hidden : {e.banner, e.bannerText, e.temp, e.plus10, e.cancel})
            EXPECT_FALSE(hidden->isVisible()) << hidden->name().toStdString();
        EXPECT_EQ(e.banner->tint(), QColor(0x66, 0x66, 0x66));
        for (const PieceInfo& p : board->catalogue().pieces()) {
            Node& icon = *e.icons[size_t(p.index)];
            EXPECT_FALSE(icon.isVisible());
            // For 1, 3 and 6 this means attached again, since mess() took the handlers off; 2, 4
            // and 5 must not have lost theirs.
            EXPECT_TRUE(icon.hasHandler(PointerEventType::Release,
                                        "fl_" + p.icon + QString::number(n) + "BTN2"));
        }
    }
    // Left as they were: the points of the last piece, the cooking time and
    // the heat gauge. The icons are back on their first frames (also when the
    // card had not arrived yet).
    EXPECT_EQ(board->grill().slot(3).points(), 500);
    EXPECT_EQ(board->grill().slot(3).cookingTime(), 300);
    EXPECT_EQ(board->view().nodes(3).icons[0]->currentFrame(), 1);
    EXPECT_EQ(board->view().nodes(3).temp->currentLabel(), "Low");

    EXPECT_EQ(el(u"completeCard_mc").y(), 0) << "the card still covers the board";
    time.advance(600);
    EXPECT_EQ(el(u"completeCard_mc").y(), 640);
}

TEST_F(GrillSlotTest, BackFromTheMeatMenuShowsTheSelectorAndTakesOffUnfinishedSteaks) {
    startOnBoard();
    // Position 1: a cut chosen, then abandoned; position 2: a finished steak.
    tap(u"grillSelector1BTN");
    board->grill().slot(1).chooseKind(MeatKind::Steak);
    board->grill().slot(1).chooseOption(*boardPiece("ribeye"));
    board->view().nodes(1).icons[2]->setVisible(true);
    board->view().nodes(1).banner->setVisible(true);
    // Position 2 has a doneness but no cut, position 1 a cut but no doneness.
    board->grill().slot(2).chooseKind(MeatKind::Steak);
    board->grill().slot(2).chooseDoneness(Doneness::Medium);
    board->view().nodes(2).icons[0]->setVisible(true);
    board->view().nodes(2).selector->setVisible(false);

    // No time passes after this call, so the selector and the icons must change at once, without
    // waiting for the menu to leave.
    board->menus().back(QStringLiteral("chooseMeatMenu_mc"));
    EXPECT_TRUE(board->view().nodes(1).selector->isVisible());
    EXPECT_FALSE(board->view().nodes(1).icons[2]->isVisible());
    EXPECT_FALSE(board->view().nodes(1).banner->isVisible());
    EXPECT_EQ(board->grill().slot(1).steakType(), boardPiece("ribeye"))
        << "the record keeps the cut";
    EXPECT_EQ(board->menus().grillSelected, 1);
    EXPECT_TRUE(board->view().nodes(2).icons[0]->isVisible()) << "a placed steak stays";
    EXPECT_FALSE(board->view().nodes(2).selector->isVisible());
}

} // namespace
} // namespace ember::test
