// Cooking on one grill position: the taps on the piece that walk it through
// its sides, the countdown and its banner, +10, cancel and the heat gauge.

#include "app/GrillBoard.h"
#include "cooking/CookingTimes.h"
#include "engine/Tween.h"

#include <cmath>

namespace ember {

using namespace values;

namespace {

const QColor kGrey(0x66, 0x66, 0x66);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xCC, 0x00);

// The meat kinds by their icons: five steak cuts, two burgers, two chicken
// options, two pork chop options.
enum class Kind { Steak, Burger, Chicken, PorkChop };

Kind kindOfIcon(int icon) {
    if (icon < SteakIconCount)
        return Kind::Steak;
    if (icon < 7)
        return Kind::Burger;
    if (icon < 9)
        return Kind::Chicken;
    return Kind::PorkChop;
}

int sideCount(Kind k) {
    return k == Kind::Steak || k == Kind::PorkChop ? 4 : 2;
}

QString GrillSlot::*statusField(Kind k) {
    switch (k) {
    case Kind::Steak:
        return &GrillSlot::steakStatus;
    case Kind::Burger:
        return &GrillSlot::burgerStatus;
    case Kind::Chicken:
        return &GrillSlot::chickenStatus;
    case Kind::PorkChop:
        return &GrillSlot::porkchopStatus;
    }
    return &GrillSlot::steakStatus;
}

const QString& sideStatus(int side) {
    static const QString* names[] = {&NotStarted, &Side1, &Side2, &Side3, &Side4};
    return *names[side];
}

// 0 for "NotStarted", k for "sidek", -1 for anything else.
int sideNumber(const QString& status) {
    for (int k = 0; k <= 4; ++k)
        if (status == sideStatus(k))
            return k;
    return -1;
}

// The heat for a side: steaks and pork chops grill sides 1 and 2 on high and
// sides 3 and 4 on low; burgers and boneless chicken on medium-high; bone-in
// chicken sears on high, then finishes on low.
const QString& gaugeFor(int icon, int side) {
    switch (kindOfIcon(icon)) {
    case Kind::Steak:
    case Kind::PorkChop:
        return side <= 2 ? High : Low;
    case Kind::Burger:
        return MedHigh;
    case Kind::Chicken:
        if (MeatIcons[icon] == u"chickenbonein")
            return side == 1 ? High : Low;
        return MedHigh;
    }
    return High;
}

// The heat gauge's places, as the gauge's origin: normal at scale 1, enlarged
// at scale 2. The gauge's picture sits at (350, 30) inside the node in the
// upper row and at (350, 201) in the lower one, so the enlarged gauge (128 x
// 160) lands in the free strip left of its own piece, centred on the small
// gauge's height: it covers no button, banner or piece, and stays clear of the
// top bar where the home button, the total and the ad offer live.
struct GaugePlace {
    double x, y, zoomX, zoomY;
};
constexpr GaugePlace kGaugePlaces[kGrillCount] = {
    {-320.05, 155.05, -695, 85}, {53.95, 155.05, -316, 85}, {431.95, 155.05, 63, 85},
    {-320.05, 232, -695, -9},    {53.95, 232, -316, -9},    {431.95, 232, 63, -9},
};

} // namespace

// --- cooking times ---------------------------------------------------------

void GrillBoard::writeSideTimes(int n, const std::optional<std::vector<double>>& times) {
    if (!times)
        return; // no row: every side keeps its value
    for (size_t k = 0; k < times->size(); ++k)
        slot(n).cookingTimeSide[k] = (*times)[k];
}

void GrillBoard::calculateSteakCookingTime(int n) {
    writeSideTimes(n, steakSideTimes(slot(n).steakDoneness, slot(n).steakType));
}
void GrillBoard::calculateBurgerCookingTime(int n) {
    writeSideTimes(n, burgerSideTimes(slot(n).burgerSize));
}
void GrillBoard::calculateChickenCookingTime(int n) {
    writeSideTimes(n, chickenSideTimes(slot(n).chickenType));
}
void GrillBoard::calculatePorkChopCookingTime(int n) {
    writeSideTimes(n, porkChopSideTimes(slot(n).porkchopType));
}

// --- the taps on the piece --------------------------------------------------

void GrillBoard::meatIconTapped(int n, int icon) {
    if (m_choosing)
        return; // the handler stays attached for the tap after the choice
    GrillSlot& s = slot(n);
    Node& node = *slotNodes(n).icons[icon];
    node.detach(PointerEventType::Release, iconReleaseId(n, icon));

    const Kind kind = kindOfIcon(icon);
    QString& status = s.*statusField(kind);
    const int before = sideNumber(status);
    if (before < 0 || before >= sideCount(kind))
        return; // the last side is over (or a stray value): nothing more to do
    const int side = before + 1;

    status = sideStatus(side);
    if (side == 1) {
        switch (kind) {
        case Kind::Steak:
            calculateSteakCookingTime(n);
            break;
        case Kind::Burger:
            calculateBurgerCookingTime(n);
            break;
        case Kind::Chicken:
            calculateChickenCookingTime(n);
            break;
        case Kind::PorkChop:
            calculatePorkChopCookingTime(n);
            break;
        }
    }
    s.cookingTime = int(s.cookingTimeSide[side - 1].value_or(0));
    if (side >= 2)
        node.gotoFrame(side);
    slotNodes(n).bannerText->setText(QString());
    startGrilling(n);
    slotNodes(n).temp->gotoFrame(gaugeFor(icon, side));
    if (side == 1)
        playSizzle();
}

// --- the countdown and the banner -------------------------------------------

void GrillBoard::startGrilling(int n) {
    setGrillBannerGrey(n);
    startTimer(n);
    slotNodes(n).plus10->setVisible(true);
    slotNodes(n).cancel->setVisible(true);
    stopAlarm();
}

void GrillBoard::startTimer(int n) {
    GrillSlot& s = slot(n);
    s.endTime = scheduler().nowMs() + s.cookingTime * 1000.0;
    // The timer's tick handler is bound once, when the timer is made.
    s.countdownTimer.reset();
    s.countdownTimer.start();
    resetGrillTempZoom(n);
    showAdsForPoints();
}

QString GrillBoard::countdownText(double remainingMs) {
    const qint64 seconds = qint64(std::floor(remainingMs / 1000.0));
    const qint64 minutes = qint64(std::floor(double(seconds) / 60.0));
    const qint64 rest = seconds - 60 * minutes;
    return QString::number(minutes) + u':' + (rest < 10 ? QStringLiteral("0") : QString()) +
           QString::number(rest);
}

void GrillBoard::updateTime(int n) {
    GrillSlot& s = slot(n);
    const double remaining = s.endTime.value_or(scheduler().nowMs()) - scheduler().nowMs();
    const SlotNodes& e = slotNodes(n);
    if (std::floor(remaining / 1000.0) > 0) {
        e.bannerText->setText(countdownText(remaining));
        return;
    }

    // The side has run out: less than a second is left (or the tick is late).
    s.countdownTimer.stop();
    attachIconReleases(n);
    const struct {
        const QString& status;
        int sides;
    } kinds[] = {
        {s.steakStatus, 4}, {s.burgerStatus, 2}, {s.chickenStatus, 2}, {s.porkchopStatus, 4}};
    for (const auto& k : kinds) {
        const int side = sideNumber(k.status);
        if (side >= 1 && side < k.sides) {
            e.bannerText->setText(Flip);
            setGrillBannerRed(n);
            playAlarm();
        } else if (side == k.sides) {
            e.bannerText->setText(Done);
            setGrillBannerGreen(n);
            playDone();
        }
    }
}

void GrillBoard::setGrillBannerGrey(int n) {
    slot(n).status = Cooking;
    slotNodes(n).banner->setTint(kGrey);
}

void GrillBoard::setGrillBannerRed(int n) {
    const SlotNodes& e = slotNodes(n);
    e.banner->setTint(kRed);
    e.plus10->setVisible(false);
    e.cancel->setVisible(false);
    e.temp->setVisible(true);
}

void GrillBoard::setGrillBannerGreen(int n) {
    slot(n).status = NotCooking;
    const SlotNodes& e = slotNodes(n);
    e.banner->setTint(kGreen);
    e.plus10->setVisible(false);
    e.cancel->setVisible(false);
    e.temp->setVisible(false);
    calculateGrillPoints(n);
    checkAllCookingDone();
}

void GrillBoard::resetTimer(int n) {
    GrillSlot& s = slot(n);
    slotNodes(n).bannerText->setText(QString::number(s.cookingTime) + QStringLiteral(":00"));
    s.endTime = scheduler().nowMs();
    s.countdownTimer.reset();
}

// --- +10 and cancel ----------------------------------------------------------

void GrillBoard::plus10Tapped(int n) {
    if (m_choosing)
        return;
    GrillSlot& s = slot(n);
    if (s.endTime)
        *s.endTime += 10 * 1000.0;
}

void GrillBoard::cancelTapped(int n) {
    if (m_choosing)
        return; // emptying a position also clears the choice under way
    emptyPosition(n);
    for (Node* icon : slotNodes(n).icons)
        icon->gotoFrame(1);
    resetTimer(n);
    attachIconReleases(n);
}

// --- the heat gauge ----------------------------------------------------------

void GrillBoard::zoomTemp(int n, bool enlarged) {
    const GaugePlace& p = kGaugePlaces[n - 1];
    const double scale = enlarged ? 2 : 1;
    tweener().to(*slotNodes(n).temp, {{{Prop::X, enlarged ? p.zoomX : p.x},
                                       {Prop::Y, enlarged ? p.zoomY : p.y},
                                       {Prop::ScaleX, scale},
                                       {Prop::ScaleY, scale}},
                                      0.3,
                                      Ease::OutQuad,
                                      0,
                                      {}});
}

void GrillBoard::tempTapped(int n) {
    if (m_choosing)
        return;
    GrillSlot& s = slot(n);
    const bool enlarge = s.tempZoomed == False;
    s.tempZoomed = enlarge ? True : False;
    zoomTemp(n, enlarge);
}

void GrillBoard::resetGrillTempZoom(int n) {
    zoomTemp(n, false);
    slot(n).tempZoomed = False;
}

// --- sounds --------------------------------------------------------------------

void GrillBoard::playAlarm() {
    stopAlarm();
    if (alarmSound)
        myChannel1 = alarmSound->play(999, 1.0);
}

void GrillBoard::stopAlarm() {
    if (myChannel1)
        myChannel1->stop();
}

void GrillBoard::playDone() {
    stopDone();
    if (doneSound)
        myChannel3 = doneSound->play(0, 1.0);
}

void GrillBoard::stopDone() {
    if (myChannel3)
        myChannel3->stop();
}

} // namespace ember
