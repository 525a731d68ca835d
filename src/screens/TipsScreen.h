#pragma once

#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

// Grilling tips for each of the four meats, one tab each. The meat chosen
// last is still chosen on the next visit.
class TipsScreen final : public Overlay {
public:
    struct Tab {
        const char16_t* button;
        const char16_t* panel;
    };
    static constexpr Tab kTabs[] = {{u"steakBTN", u"steakTips_mc"},
                                    {u"burgersBTN", u"burgerTips_mc"},
                                    {u"chickenBTN", u"chickenTips_mc"},
                                    {u"porkChopsBTN", u"porkChopTips_mc"}};

    TipsScreen(Node& node, AppActions& app);

    // Marks tab 1 to 4 and shows its panel alone.
    void showTab(int tab);
    int tab() const { return m_tab; }

private:
    int m_tab = 1;
};

} // namespace ember
