#pragma once

#include "screens/Overlay.h"

#include <vector>

namespace ember {

class Tweener;

// A line that says what an action did ("Saved to ~/Pictures/Emberlord ·
// message copied"): on for three seconds at the bottom of the window, then
// it fades out. A new line replaces one still showing and starts the time
// again. A text too long for one line is shown on two, and one too long for
// two is cut short with an ellipsis: whatever it says is drawn within its box.
class Toast final : public Overlay {
public:
    static constexpr double kShownSeconds = 3;
    static constexpr double kFadeSeconds = 0.5;
    // Space kept between the line and buttons it keeps clear of.
    static constexpr double kClearance = 6;

    Toast(Node& node, Tweener& tweener);
    void show(const QString& text);
    // Buttons at the bottom of a screen: while one of them is on screen the
    // line sits above it rather than over it.
    void keepClearOf(std::vector<const Node*> nodes) { m_clearOf = std::move(nodes); }

private:
    double bottomEdge() const;

    Tweener& m_tweener;
    Node& m_text;
    // The layout's one-line box, the line's lower edge, and how much higher
    // the one-line frame is than its text.
    QRectF m_oneLineBox;
    double m_bottom;
    double m_oneLineMargin;
    std::vector<const Node*> m_clearOf;
};

} // namespace ember
