#pragma once

#include "app/Overlay.h"

namespace ember {

// Lifetime counts, whole animals and badges.
class AchievementsScreen final : public Overlay {
public:
    AchievementsScreen(GrillBoard& board, Node& node);
    void calculateAchievements();
    int calculations() const { return m_calculations; }

private:
    int m_calculations = 0;
};

} // namespace ember
