// The cooking controls of each position.

#include "app/GrillBoard.h"

namespace ember {

void GrillBoard::meatIconTapped(int, int) {}
void GrillBoard::plus10Tapped(int) {}
void GrillBoard::cancelTapped(int) {}
void GrillBoard::tempTapped(int) {}
void GrillBoard::countdownTick(int) {}

} // namespace ember
