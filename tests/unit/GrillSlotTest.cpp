// Selecting, clearing and resetting grill positions.

#include "Harness.h"

namespace ember::test {
namespace {

using namespace values;

class GrillSlotTest : public BoardTest {
protected:
    // Puts position n in a used state by hand: a finished T-bone, say.
    void mess(int n) {
        GrillSlot& s = board->slot(n);
        s.status = Cooking;
        s.meatType = Steak;
        s.steakStatus = Side3;
        s.burgerStatus = Side1;
        s.steakType = TBone;
        s.steakDoneness = Rare;
        s.burgerSize = Size8oz;
        s.chickenType = BoneIn;
        s.porkchopType = Boneless;
        s.sessionPoints = 500;
        s.points = 500;
        s.cookingTime = 300;
        const SlotNodes& e = board->slotNodes(n);
        e.selector->setVisible(false);
        for (Node* node : {e.banner, e.bannerText, e.temp, e.plus10, e.cancel})
            node->setVisible(true);
        for (Node* icon : e.icons) {
            icon->setVisible(true);
            icon->gotoFrame(3);
            icon->detach(PointerEventType::Release, "fl_" +
                                                        icon->name().left(icon->name().size() - 1) +
                                                        QString::number(n) + "BTN2");
        }
        e.bannerText->setText(Done);
        e.banner->setTint(QColor(0x00, 0xcc, 0x00));
        e.temp->gotoFrame(u"Low");
        s.countdownTimer.start();
    }
};

TEST_F(GrillSlotTest, TappingASelectorHidesItAndOpensTheMeatMenuForThatPosition) {
    startOnBoard();
    const QPointF p = centreOf(u"grillSelector5BTN");
    tapAt(p);
    EXPECT_FALSE(el(u"grillSelector5BTN").isVisible());
    EXPECT_EQ(board->grillSelected, 5);
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), 0);
    board->grillSelected = 0;
    el(u"chooseMeatMenu_mc").setY(-640);
    tapAt(p);
    EXPECT_EQ(board->grillSelected, 0) << "no selector there any more";
}

TEST_F(GrillSlotTest, ClearGrillHidesWhatAChoicePutThereAndKeepsTheRecord) {
    startOnBoard();
    mess(2);
    board->clearGrill(2);
    const SlotNodes& e = board->slotNodes(2);
    EXPECT_FALSE(e.banner->isVisible());
    EXPECT_FALSE(e.bannerText->isVisible());
    EXPECT_EQ(e.bannerText->text(), "");
    for (Node* icon : e.icons)
        EXPECT_FALSE(icon->isVisible());
    const GrillSlot& s = board->slot(2);
    EXPECT_EQ(s.steakDoneness, NotSet);
    EXPECT_EQ(s.meatType, Steak);
    EXPECT_EQ(s.steakType, TBone);
    EXPECT_EQ(s.status, Cooking);
    EXPECT_TRUE(e.cancel->isVisible()) << "buttons are not clearGrill's business";
    EXPECT_TRUE(board->slotNodes(1).selector->isVisible()) << "other positions untouched";
}

TEST_F(GrillSlotTest, RemoveGrillSteakHidesOnlyTheFiveSteakIcons) {
    startOnBoard();
    mess(4);
    board->removeGrillSteak(4);
    const SlotNodes& e = board->slotNodes(4);
    for (int i = 0; i < int(MeatIcons.size()); ++i)
        EXPECT_EQ(e.icons[i]->isVisible(), i >= SteakIconCount) << MeatIcons[i].toStdString();
}

TEST_F(GrillSlotTest, ResetGrillsPutsEveryIconOnItsFirstFrameAndNothingElse) {
    startOnBoard();
    mess(1);
    mess(6);
    board->resetGrills();
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->slotNodes(n).icons)
            EXPECT_EQ(icon->currentFrame(), 1);
    EXPECT_TRUE(board->slotNodes(6).icons[3]->isVisible());
    EXPECT_EQ(board->slot(6).status, Cooking);
}

TEST_F(GrillSlotTest, RemoveCompleteCardEmptiesEveryPositionBehindTheCard) {
    startOnBoard();
    for (int n : {1, 3, 6})
        mess(n); // positions 2, 4 and 5 were never used
    board->grillSelected = 3;
    board->currentMeatType = Steak;
    board->pointsEarned = 1500;
    board->currentPoints = 9000;
    el(u"completeCard_mc").setY(0);
    board->removeCompleteCard();

    EXPECT_EQ(board->grillSelected, 0);
    EXPECT_EQ(board->currentMeatType, NotSet);
    EXPECT_EQ(board->pointsEarned, 0);
    EXPECT_EQ(board->currentPoints, 9000) << "the lifetime total stays";
    for (int n = 1; n <= kGrillCount; ++n) {
        SCOPED_TRACE(n);
        expectEmptySlot(board->slot(n));

        const SlotNodes& e = board->slotNodes(n);
        EXPECT_TRUE(e.selector->isVisible());
        for (Node* hidden : {e.banner, e.bannerText, e.temp, e.plus10, e.cancel})
            EXPECT_FALSE(hidden->isVisible()) << hidden->name().toStdString();
        EXPECT_EQ(e.banner->tint(), QColor(0x66, 0x66, 0x66));
        for (size_t i = 0; i < MeatIcons.size(); ++i) {
            EXPECT_FALSE(e.icons[i]->isVisible());
            EXPECT_TRUE(e.icons[i]->hasHandler(PointerEventType::Release,
                                               "fl_" + MeatIcons[i] + QString::number(n) + "BTN2"));
        }
    }
    // Left as they were: the points of the last piece, the cooking time and
    // the heat gauge. The icons are back on their first frames (also when the
    // card had not arrived yet).
    EXPECT_EQ(board->slot(3).points, 500);
    EXPECT_EQ(board->slot(3).cookingTime, 300);
    EXPECT_EQ(board->slotNodes(3).icons[0]->currentFrame(), 1);
    EXPECT_EQ(board->slotNodes(3).temp->currentLabel(), "Low");

    EXPECT_EQ(el(u"completeCard_mc").y(), 0) << "the card still covers the board";
    time.advance(600);
    EXPECT_EQ(el(u"completeCard_mc").y(), 640);
}

TEST_F(GrillSlotTest, BackFromTheMeatMenuShowsTheSelectorAndTakesOffUnfinishedSteaks) {
    startOnBoard();
    // Position 1: a cut chosen, then abandoned; position 2: a finished steak.
    tap(u"grillSelector1BTN");
    board->slot(1).meatType = Steak;
    board->slot(1).steakType = Ribeye;
    board->slotNodes(1).icons[2]->setVisible(true);
    board->slotNodes(1).banner->setVisible(true);
    board->slot(2).meatType = Steak;
    board->slot(2).steakDoneness = Medium;
    board->slotNodes(2).icons[0]->setVisible(true);
    board->slotNodes(2).selector->setVisible(false);

    board->removeChooseMeatMenuUp();
    EXPECT_TRUE(board->slotNodes(1).selector->isVisible());
    EXPECT_FALSE(board->slotNodes(1).icons[2]->isVisible());
    EXPECT_FALSE(board->slotNodes(1).banner->isVisible());
    EXPECT_EQ(board->slot(1).steakType, Ribeye) << "the record keeps the cut";
    EXPECT_EQ(board->grillSelected, 1);
    EXPECT_TRUE(board->slotNodes(2).icons[0]->isVisible()) << "a placed steak stays";
    EXPECT_FALSE(board->slotNodes(2).selector->isVisible());
}

} // namespace
} // namespace ember::test
