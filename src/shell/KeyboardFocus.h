#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ember {

class Node;

// The keyboard's way to the buttons of the screen on top, as a desktop
// window has it: Tab and Shift+Tab go through them in reading order (the
// board's controls position by position, in the order the positions are
// numbered), the arrows go to the nearest button that way, and from a
// position's control to the same control of the neighbouring position
// (or to that position's first one), and Enter or Space press the focused
// button with a click at its middle, the same path a tap takes.
//
// The buttons are those a click reaches (exposedElements), of the topmost
// screen that shows any: a screen that covers the whole stage (the title,
// a menu, a question) is a layer of its own, and the board with what lies
// in its top bar is the layer beneath them all. Each layer keeps the
// button focused last in it, so that when the screen over it goes, the
// focus comes back there (or, when that button has gone, to the first
// button of its position, else of the layer). A screen that comes up
// while the keyboard is in use gets the focus on its first button.
//
// The ring shows only once a key has moved or pressed the focus, and goes
// when the pointer is pressed, as desktop toolkits do; the focus stays.
class KeyboardFocus {
public:
    enum class Move { Next, Previous, Left, Right, Up, Down };
    // A press and a release at a stage point, through the window's pointer.
    using Click = std::function<void(QPointF stagePos)>;

    KeyboardFocus(Node& root, Click click);
    ~KeyboardFocus();
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // Moves the focus; false when there is no button to go to.
    bool move(Move move);
    // Presses the focused button; false when none is focused.
    bool press();
    // The pointer was pressed: the ring goes until the next key.
    void pointerPressed();
    // To be called after every change of the scene: the focus leaves a
    // button that can no longer be reached and comes back when its layer is
    // on top again.
    void sceneChanged();

    // The focused button, whether or not the ring shows.
    Node* focused() const;
    bool ringShown() const { return m_ringShown && focused(); }
    // The focused button's area on the stage while the ring shows.
    std::optional<QRectF> ringArea() const;

    // The button a screen that comes up, or is first tabbed into, focuses
    // first when it is among its buttons: the safe answer of a question.
    void setDefaultButton(std::function<Node*()> fn) { m_default = std::move(fn); }
    // Told whenever the focused button changes (null: none).
    void onFocusChanged(std::function<void(Node*)> fn) { m_onChanged = std::move(fn); }

    // The buttons that take the focus now, in reading order.
    std::vector<Node*> focusable() const;

private:
    struct Weak {
        Node* node = nullptr;
        std::weak_ptr<const void> life;
        Node* get() const { return life.expired() ? nullptr : node; }
    };
    const Node* layerOf(const Node& node) const;
    // Kept: the layer remembers it; InPassing: it holds the focus until the
    // one the layer remembers can be reached again.
    enum class Chosen { Kept, InPassing };
    void setFocus(Node* node, Chosen chosen);
    // The button the screen on top of buttons (the focusable) had last, or
    // the first of its position when it has gone; null for none.
    Node* remembered(const std::vector<Node*>& buttons) const;
    // Where an arrow goes from a position's control (null: not from one, or
    // no position that way), and where it goes from anything else.
    static Node* towardsPosition(const Node& current, Move move, const std::vector<Node*>& buttons);
    static Node* nearestThatWay(const Node& current, Move move, const std::vector<Node*>& buttons);

    Node& m_root;
    Click m_click;
    Weak m_focus;
    // The keyboard has moved or pressed the focus since the pointer was
    // last pressed: the ring shows, and a screen that comes up gets the focus.
    bool m_ringShown = false;
    bool m_provisional = false;                     // the focus is held in passing
    std::unordered_map<const Node*, Weak> m_lastIn; // by layer
    std::function<void(Node*)> m_onChanged;
    std::function<Node*()> m_default;
    // The default button when it is among buttons, else the one at the end
    // (the last, going back).
    Node* firstOf(const std::vector<Node*>& buttons, bool last) const;
};

} // namespace ember
