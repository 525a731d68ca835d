#pragma once

#include <QColor>
#include <QString>

namespace ember {

// The parts of a position that are shown and hidden together.
enum class SlotPart {
    Selector, // the "Add meat" button of an empty position
    Banner,   // the banner and its text
    Gauge,    // the heat gauge
    Plus10,
    Cancel,
    Caption, // what the piece is and which side cooks
};

// How the grill shows its six positions. The grill's logic talks only to
// this, so it runs without a layout, art or a window; the board's view puts
// it on the scene's nodes.
class SlotDisplay {
public:
    virtual ~SlotDisplay() = default;
    virtual void show(int n, SlotPart part, bool shown) = 0;
    // Icons are numbered as the catalogue's pieces.
    virtual void showIcon(int n, int icon, bool shown) = 0;
    virtual void setIconFrame(int n, int icon, int frame) = 0;
    virtual void setBannerText(int n, const QString& text) = 0;
    virtual void setBannerTint(int n, const QColor& tint) = 0;
    virtual void setCaption(int n, const QString& text) = 0;
    virtual void setGaugeFrame(int n, const QString& label) = 0;
    virtual void zoomGauge(int n, bool enlarged) = 0;
    // Whether an icon answers a tap: a tapped icon stops answering until its
    // side has ended.
    virtual void setIconTappable(int n, int icon, bool tappable) = 0;
};

// The taps a position's controls deliver.
class SlotInput {
public:
    virtual ~SlotInput() = default;
    virtual void selectorTapped(int n) = 0;
    virtual void pieceTapped(int n, int icon) = 0;
    // The banner over a piece acts as the piece does.
    virtual void bannerTapped(int n) = 0;
    virtual void plus10Tapped(int n) = 0;
    virtual void cancelTapped(int n) = 0;
    virtual void gaugeTapped(int n) = 0;
};

} // namespace ember
