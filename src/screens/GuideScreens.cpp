#include "screens/HelpScreen.h"
#include "screens/TipsScreen.h"

namespace ember {

TipsScreen::TipsScreen(Node& node, AppActions& app) : Overlay(node) {
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Tips); });
}

HelpScreen::HelpScreen(Node& node, AppActions& app) : Overlay(node) {
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Help); });
}

void HelpScreen::resetHowToPosition() {
    element(u"howToContent_mc").setPos(72, kPageTop);
}

} // namespace ember
