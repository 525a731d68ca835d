#pragma once

// Placing pieces through the real menus and grilling them in virtual time.

#include "Harness.h"

namespace ember::test {

struct Piece {
    const char* icon;     // "tbone" ... "porkchopbonein"
    const char* kindBtn;  // button on the meat menu
    const char16_t* menu; // the option menu
    const char* optionBtn;
    int sides;
};

inline const Piece kPieces[] = {
    {"tbone", "steakBTN", u"chooseSteakType_mc", "tboneBTN", 4},
    {"striploin", "steakBTN", u"chooseSteakType_mc", "striploinBTN", 4},
    {"ribeye", "steakBTN", u"chooseSteakType_mc", "ribeyeBTN", 4},
    {"tenderloin", "steakBTN", u"chooseSteakType_mc", "tenderloinBTN", 4},
    {"topsirloin", "steakBTN", u"chooseSteakType_mc", "topsirloinBTN", 4},
    {"burger6oz", "burgerBTN", u"chooseBurgerSize_mc", "burger6ozBTN", 2},
    {"burger8oz", "burgerBTN", u"chooseBurgerSize_mc", "burger8ozBTN", 2},
    {"chickenboneless", "chickenBTN", u"chooseChickenOption_mc", "chickenBonelessBTN", 2},
    {"chickenbonein", "chickenBTN", u"chooseChickenOption_mc", "chickenBoneInBTN", 2},
    {"porkchopboneless", "porkchopBTN", u"choosePorkChopOption_mc", "porkchopBonelessBTN", 4},
    {"porkchopbonein", "porkchopBTN", u"choosePorkChopOption_mc", "porkchopBoneInBTN", 4},
};

inline const Piece& piece(const char* icon) {
    for (const Piece& p : kPieces)
        if (QLatin1String(p.icon) == QLatin1String(icon))
            return p;
    throw std::logic_error("no such piece");
}

class CookTest : public BoardTest {
protected:
    QString iconPath(int n, const Piece& p) const {
        return QLatin1String(p.icon) + QString::number(n);
    }
    Node& icon(int n, const Piece& p) const { return el(iconPath(n, p)); }
    Node& banner(int n) const { return *board->slotNodes(n).banner; }
    QString bannerText(int n) const { return board->slotNodes(n).bannerText->text(); }

    void menuTap(const QString& path) {
        tap(path);
        time.settle();
    }
    // Through the menus, as a user: selector, kind, option (and doneness for steaks).
    void place(int n, const Piece& p, const char* doneness = "mediumRareBTN") {
        menuTap(QStringLiteral("grillSelector%1BTN").arg(n));
        menuTap(QStringLiteral("chooseMeatMenu_mc/") + QLatin1String(p.kindBtn));
        menuTap(QString::fromUtf16(p.menu) + u'/' + QLatin1String(p.optionBtn));
        if (QLatin1String(p.kindBtn) == QLatin1String("steakBTN"))
            menuTap(QStringLiteral("chooseSteakDoneness_mc/") + QLatin1String(doneness));
    }
    void tapPiece(int n, const Piece& p) { tap(iconPath(n, p)); }
    // Runs a side's countdown until just after its end.
    void runSide(int n) {
        const double end = *board->slot(n).endTime;
        time.advance(end - clock.nowMs() + 1);
    }
    // Grills a placed piece through all its sides to DONE.
    void finish(int n, const Piece& p) {
        for (int side = 1; side <= p.sides; ++side) {
            tapPiece(n, p);
            runSide(n);
        }
    }
    // Ticks arrive a little after each second in real life; let this one be late.
    void lateTickAfter(double ms, double lateMs = 3) {
        time.advance(ms - 1);
        clock.advance(1 + lateMs);
        scheduler.runDue();
    }
    fake::FakeSound& alarm() { return f.audio.sound("Alarm"); }
    fake::FakeSound& done() { return f.audio.sound("Done"); }
};

} // namespace ember::test
