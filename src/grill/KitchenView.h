#pragma once

#include "grill/SlotDisplay.h"
#include "screens/Overlay.h"

#include <array>

namespace ember {

// The countdowns large, to be read from across the kitchen: a card per
// position where the board has it, with the position's number, what the
// piece is and its banner's text (the time, START, FLIP or DONE) in digits
// 11% of the window's height, in the banner's colour. A position with
// nothing on it shows only its number, dimmed. A tap on a time acts as a tap
// on that position's piece. It is one more display of the grill: the grill
// tells it what it tells the board.
class KitchenView final : public Overlay, public SlotDisplay {
public:
    static constexpr double kEmptyAlpha = 0.4; // a card with nothing on it

    explicit KitchenView(Node& node);

    // The back button closes it; the times' taps go to input.
    void attach(SlotInput& input);
    bool isOpen() const { return m_node.isVisible(); }
    void setOpen(bool open) { m_node.setVisible(open); }
    Node& backButton() const { return element(u"backBTN"); }
    Node& time(int n) const { return *m_cards.at(size_t(n - 1)).time; }

    void show(int n, SlotPart part, bool shown) override;
    void showIcon(int, int, bool) override {}
    void setIconFrame(int, int, int) override {}
    void setBannerText(int n, const QString& text) override;
    void setBannerTint(int n, const QColor& tint) override;
    void setCaption(int n, const QString& text) override;
    void setGaugeFrame(int, const QString&) override {}
    void zoomGauge(int, bool) override {}
    void setIconTappable(int, int, bool) override {}

private:
    struct Card {
        Node* card = nullptr;
        Node* piece = nullptr;
        Node* time = nullptr;
        QString caption;
        bool banner = false; // the position's banner shows
        bool captioned = false;
        double timeSize = 0; // the layout's size of the time's text
    };
    Card& card(int n) { return m_cards.at(size_t(n - 1)); }
    void update(int n);

    std::array<Card, 6> m_cards;
};

} // namespace ember
