#pragma once

#include "app/Overlay.h"

namespace ember {

// One of the six menus that ask what goes on the selected grill position.
// Every button follows the tap rule in the menu's own coordinates.
class ChoiceMenu final : public Overlay {
public:
    ChoiceMenu(GrillBoard& board, Node& node) : Overlay(board, node) {}

    // Wires the button (backBTN or a choice such as steakBTN) to its action.
    void button(const QString& name, std::function<void()> action) {
        tapButton(name, std::move(action));
    }
    // The banner text that a choice puts on the position.
    const QString startText = QStringLiteral("START");
};

} // namespace ember
