#pragma once

#include "catalogue/Catalogue.h"
#include "engine/TapTracker.h"
#include "grill/GrillSlot.h"
#include "grill/SlotDisplay.h"

#include <array>
#include <vector>

namespace ember {

class Tweener;

// The board elements of one position.
struct SlotNodes {
    Node* selector = nullptr;   // grillSelectorNBTN
    std::vector<Node*> icons{}; // in the catalogue's order of pieces
    Node* banner = nullptr;     // grillNBanner_mc
    Node* bannerText = nullptr; // grillBannerTextN
    Node* temp = nullptr;       // grillNTemp
    Node* plus10 = nullptr;     // plus10_NBTN
    Node* cancel = nullptr;     // cancelNBTN
    Node* caption = nullptr;    // grillCaptionN
};

// The six positions on the scene: binds their nodes once (a missing element
// stops start-up with its name), applies the grill's changes to them and
// delivers their taps, all through the board's one tap tracker.
class GrillView final : public SlotDisplay {
public:
    GrillView(Node& board, const Catalogue& catalogue, Tweener& tweener, TapTracker& touch);

    const SlotNodes& nodes(int n) const { return m_nodes.at(n - 1); }
    // Attaches every control's press and release handlers.
    void attach(SlotInput& input);

    void show(int n, SlotPart part, bool shown) override;
    void showIcon(int n, int icon, bool shown) override;
    void setIconFrame(int n, int icon, int frame) override;
    void setBannerText(int n, const QString& text) override;
    void setBannerTint(int n, const QColor& tint) override;
    void setCaption(int n, const QString& text) override;
    void setGaugeFrame(int n, const QString& label) override;
    void zoomGauge(int n, bool enlarged) override;
    void setIconTappable(int n, int icon, bool tappable) override;

private:
    QString iconId(int n, int icon, char which) const;

    Node& m_board;
    const Catalogue& m_catalogue;
    Tweener& m_tweener;
    TapTracker& m_touch;
    SlotInput* m_input = nullptr;
    std::array<SlotNodes, kGrillCount> m_nodes;
};

} // namespace ember
