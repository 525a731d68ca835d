#pragma once

#include "screens/Overlay.h"

namespace ember {

class Tweener;

// A line that says what an action did ("Saved to Pictures/Emberlord ·
// message copied"): on for three seconds, then it fades out. A new line
// replaces one still showing and starts the time again.
class Toast final : public Overlay {
public:
    static constexpr double kShownSeconds = 3;
    static constexpr double kFadeSeconds = 0.5;

    Toast(Node& node, Tweener& tweener);
    void show(const QString& text);

private:
    Tweener& m_tweener;
};

} // namespace ember
