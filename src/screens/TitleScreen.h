#pragma once

#include "platform/Platform.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

// The first screen: start grilling, and the ways to scores, badges, photos,
// tips, help and the website.
class TitleScreen final : public Overlay {
public:
    TitleScreen(Node& node, AppActions& app, Browser& browser, const Settings& settings);
    void fl_visitWebsiteBTN();

private:
    AppActions& m_app;
    Browser& m_browser;
    const Settings& m_settings;
};

} // namespace ember
