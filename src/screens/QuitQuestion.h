#pragma once

#include "screens/Overlay.h"

#include <functional>

namespace ember {

// "A cook is running. Quit anyway?": asked when the app is closed while a
// side is on the heat. Quit ends the app; Keep cooking, Escape or another
// close request while it is up leave everything as it was.
class QuitQuestion final : public Overlay {
public:
    explicit QuitQuestion(Node& node);

    void ask(std::function<void()> quit);
    void dismiss();
    bool isOpen() const { return m_node.isVisible(); }
    Node& keepCookingButton() const { return element(u"card/keepCookingBTN"); }

private:
    std::function<void()> m_quit;
};

} // namespace ember
