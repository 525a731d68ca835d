// Points of finished pieces and the end of a cook.

#include "app/GrillBoard.h"

namespace ember {

void GrillBoard::calculateGrillPoints(int) {}
void GrillBoard::checkAllCookingDone() {}

} // namespace ember
