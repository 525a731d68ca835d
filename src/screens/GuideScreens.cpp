/*
 * Wires up two overlay screens: the tips, whose tab buttons leave one panel visible at a time, and
 * the help, a single page whose presses are handed to a scroller that moves it.
 */
#include "screens/HelpScreen.h"
#include "screens/TipsScreen.h"

namespace ember {

// --- tips -------------------------------------------------------------------

TipsScreen::TipsScreen(Node& node, AppActions& app) : Overlay(node) {
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Tips); });
    // Tabs count from 1 and the table from 0, so tab 2 uses kTabs[1]. The number is captured by
    // value, so each button keeps its own.
    for (int tab = 1; tab <= int(std::size(kTabs)); ++tab)
        tapButton(QString::fromUtf16(kTabs[tab - 1].button), [this, tab] { showTab(tab); });
    // The steak tips first; the strip keeps its laid-out first frame.
    for (int tab = 1; tab <= int(std::size(kTabs)); ++tab)
        element(kTabs[tab - 1].panel).setVisible(tab == 1);
}

void TipsScreen::showTab(int tab) {
    element(u"meatNav_mc").gotoFrame(tab);
    for (int k = 1; k <= int(std::size(kTabs)); ++k)
        element(kTabs[k - 1].panel).setVisible(k == tab);
    m_tab = tab;
}

// --- help -------------------------------------------------------------------

HelpScreen::HelpScreen(Node& node, AppActions& app, Tweener& tweener, Scheduler& scheduler)
    : Overlay(node), m_page(element(u"howToContent_mc")),
      m_scroll(node, m_page, tweener, scheduler, QStringLiteral("helpScreen"), kPageX, kPageTop,
               kPageEnd) {
    // 640 - 162 gives a view 478 units high.
    m_scroll.setViewHeight(kViewBottom - kPageTop);
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Help); });
    // The press is measured in the screen's coordinates, since the page itself moves while
    // dragged.
    m_page.attach(PointerEventType::Press, QStringLiteral("fl_howToContent"),
                  [this](const PointerEvent& e) { m_scroll.press(e.posIn(m_node)); });
}

void HelpScreen::resetHowToPosition() {
    m_scroll.reset();
}

} // namespace ember
