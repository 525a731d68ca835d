#include "app/GrillBoard.h"
#include "screens/HelpScreen.h"
#include "screens/TipsScreen.h"

namespace ember {

TipsScreen::TipsScreen(GrillBoard& board, Node& node) : Overlay(board, node) {
    tapButton(QStringLiteral("backBTN"), [this] { m_board.removeTips(); });
}

HelpScreen::HelpScreen(GrillBoard& board, Node& node) : Overlay(board, node) {
    tapButton(QStringLiteral("backBTN"), [this] { m_board.removeHelp(); });
}

void HelpScreen::resetHowToPosition() {
    element(u"howToContent_mc").setPos(72, kPageTop);
}

} // namespace ember
