#include "grill/GrillView.h"

#include "engine/Tween.h"

namespace ember {

namespace {

// Puts the position's digit between two fixed parts: "plus10_", 3 and "BTN" give "plus10_3BTN".
// Node names and handler ids are both built this way.
QString indexed(const char* head, int n, const char* tail = "") {
    return QLatin1String(head) + QString::number(n) + QLatin1String(tail);
}

// The heat gauge's places, as the gauge's origin: normal at scale 1, enlarged
// at scale 2. The gauge's picture sits at (350, 30) inside the node in the
// upper row and at (350, 201) in the lower one, so the enlarged gauge (128 x
// 160) lands in the free strip left of its own piece, its top 12 units below
// the top of the position and its foot 16 units above the caption that says
// what the piece is: both stay readable. It covers no button, banner or
// piece, and stays clear of the top bar where the home button, the total and
// the ad offer live.
struct GaugePlace {
    double x, y, zoomX, zoomY;
};
constexpr GaugePlace kGaugePlaces[kGrillCount] = {
    {-320.05, 155.05, -695, 37}, {53.95, 155.05, -316, 37}, {431.95, 155.05, 63, 37},
    {-320.05, 232, -695, -25},   {53.95, 232, -316, -25},   {431.95, 232, 63, -25},
};

} // namespace

GrillView::GrillView(Node& board, const Catalogue& catalogue, Tweener& tweener, TapTracker& touch)
    : m_board(board), m_catalogue(catalogue), m_tweener(tweener), m_touch(touch) {
    for (int n = 1; n <= kGrillCount; ++n) {
        SlotNodes& s = m_nodes[n - 1];
        s.selector = &board.at(indexed("grillSelector", n, "BTN"));
        // Pushed in the order of pieces(), so an icon's index here also finds its piece in iconId.
        for (const PieceInfo& p : catalogue.pieces())
            s.icons.push_back(&board.at(p.icon + QString::number(n)));
        s.banner = &board.at(indexed("grill", n, "Banner_mc"));
        s.bannerText = &board.at(indexed("grillBannerText", n));
        s.temp = &board.at(indexed("grill", n, "Temp"));
        s.plus10 = &board.at(indexed("plus10_", n, "BTN"));
        s.cancel = &board.at(indexed("cancel", n, "BTN"));
        s.caption = &board.at(indexed("grillCaption", n));
    }
}

// Builds a handler's id, with '1' for the press and '2' for the release. An icon named "tbone" at
// position 1 gets "fl_tbone1BTN2" for its release; setIconTappable must build the same id to
// detach what it attached.
QString GrillView::iconId(int n, int icon, char which) const {
    return QStringLiteral("fl_") + m_catalogue.pieces()[icon].icon + QString::number(n) +
           QStringLiteral("BTN") + QLatin1Char(which);
}

// The handlers hold on to input by reference or pointer, so it has to outlive them. m_input is set
// before the loop because setIconTappable reads it while building each release handler.
void GrillView::attach(SlotInput& input) {
    m_input = &input;
    for (int n = 1; n <= kGrillCount; ++n) {
        const SlotNodes& s = nodes(n);
        TapButton{*s.selector, m_board, m_touch}.attach(indexed("fl_grillSelector", n, "BTN1"),
                                                        indexed("fl_grillSelector", n, "BTN2"),
                                                        [&input, n] { input.selectorTapped(n); });
        for (int i = 0; i < int(s.icons.size()); ++i) {
            // An icon's press and release are attached separately, unlike the other controls,
            // because only the release is taken off when the icon stops answering; the press
            // handler stays on.
            s.icons[i]->attach(PointerEventType::Press, iconId(n, i, '1'),
                               TapButton{*s.icons[i], m_board, m_touch}.pressHandler());
            setIconTappable(n, i, true);
        }
        TapButton{*s.banner, m_board, m_touch}.attach(indexed("fl_grill", n, "Banner1"),
                                                      indexed("fl_grill", n, "Banner2"),
                                                      [&input, n] { input.bannerTapped(n); });
        TapButton{*s.plus10, m_board, m_touch}.attach(indexed("fl_plus10_", n, "BTN1"),
                                                      indexed("fl_plus10_", n, "BTN2"),
                                                      [&input, n] { input.plus10Tapped(n); });
        // The cancel button of position 6 has a tap tolerance of its own.
        const double tolerance = n == 6 ? kLastCancelTolerance : kTapTolerance;
        TapButton{*s.cancel, m_board, m_touch, tolerance}.attach(
            indexed("fl_cancel", n, "BTN1"), indexed("fl_cancel", n, "BTN2"),
            [&input, n] { input.cancelTapped(n); });
        TapButton{*s.temp, m_board, m_touch}.attach(indexed("fl_grill", n, "Temp1"),
                                                    indexed("fl_grill", n, "Temp2"),
                                                    [&input, n] { input.gaugeTapped(n); });
    }
}

void GrillView::show(int n, SlotPart part, bool shown) {
    const SlotNodes& s = nodes(n);
    switch (part) {
    case SlotPart::Selector:
        s.selector->setVisible(shown);
        break;
    case SlotPart::Banner:
        // The banner and its text are separate nodes, so both must change or one would be left on
        // the board alone.
        s.banner->setVisible(shown);
        s.bannerText->setVisible(shown);
        break;
    case SlotPart::Gauge:
        s.temp->setVisible(shown);
        break;
    case SlotPart::Plus10:
        s.plus10->setVisible(shown);
        break;
    case SlotPart::Cancel:
        s.cancel->setVisible(shown);
        break;
    case SlotPart::Caption:
        s.caption->setVisible(shown);
        break;
    }
}

void GrillView::showIcon(int n, int icon, bool shown) {
    // at() checks the index, so an icon number outside the catalogue's pieces throws instead of
    // reaching another node.
    nodes(n).icons.at(icon)->setVisible(shown);
}

void GrillView::setIconFrame(int n, int icon, int frame) {
    nodes(n).icons.at(icon)->gotoFrame(frame);
}

void GrillView::setBannerText(int n, const QString& text) {
    nodes(n).bannerText->setText(text);
}

void GrillView::setBannerTint(int n, const QColor& tint) {
    nodes(n).banner->setTint(tint);
}

void GrillView::setCaption(int n, const QString& text) {
    nodes(n).caption->setText(text);
}

void GrillView::setGaugeFrame(int n, const QString& label) {
    nodes(n).temp->gotoFrame(label);
}

// The targets are absolute places and scales, not offsets, so asking twice for the same state ends
// at the same place. Position and scale must change together: the picture lies away from the
// node's origin, so scaling alone would push it across the board.
void GrillView::zoomGauge(int n, bool enlarged) {
    // One easing for the move and the scale, so the gauge's centre travels
    // in a straight line while it grows.
    const GaugePlace& p = kGaugePlaces[n - 1];
    const double scale = enlarged ? 2 : 1;
    m_tweener.to(*nodes(n).temp, {{{Prop::X, enlarged ? p.zoomX : p.x},
                                   {Prop::Y, enlarged ? p.zoomY : p.y},
                                   {Prop::ScaleX, scale},
                                   {Prop::ScaleY, scale}},
                                  0.3,
                                  Ease::OutQuad,
                                  0,
                                  {}});
}

// Switches only the release handler, which is the one that reports the tap.
void GrillView::setIconTappable(int n, int icon, bool tappable) {
    Node& node = *nodes(n).icons.at(icon);
    const QString id = iconId(n, icon, '2');
    if (!tappable) {
        node.detach(PointerEventType::Release, id);
        return;
    }
    // Attaching a handler that is already attached keeps the one there.
    SlotInput* input = m_input;
    // The handler copies the pointer as it is now. One built while m_input is still null would
    // ignore its taps, and since a handler already attached is kept, a later call would not
    // replace it.
    node.attach(PointerEventType::Release, id,
                TapButton{node, m_board, m_touch}.releaseHandler([input, n, icon] {
                    if (input)
                        input->pieceTapped(n, icon);
                }));
}

} // namespace ember
