#include "scoring/AchievementsScreen.h"

#include "app/GrillBoard.h"

namespace ember {

AchievementsScreen::AchievementsScreen(GrillBoard& board, Node& node) : Overlay(board, node) {
    tapButton(QStringLiteral("backBTN"), [this] { m_board.removeAchievements(); });
}

void AchievementsScreen::calculateAchievements() { ++m_calculations; }

} // namespace ember
