#pragma once

#include "engine/SceneDump.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAccessibleEvent;
class QWindow;

namespace ember {

class BoardWindow;
class GrillBoard;
class Node;

// What the app says of its own elements: a piece's name by its icon ("6 oz
// burger", empty for what is not a piece) and whether a banner's text calls
// the user to act (FLIP, DONE). Either may be left empty.
struct SceneWords {
    std::function<QString(const QString& icon)> pieceName;
    std::function<bool(const QString& bannerText)> callsToAct;
};
// The board's words.
SceneWords sceneWordsOf(const GrillBoard& board);

// What a screen reader is told an element of the scene is.
enum class ElementRole { Button, Text };

// One element of the scene as assistive technologies see it.
struct ExposedElement {
    Node* node = nullptr;
    ElementRole role = ElementRole::Button;
    QRectF stageRect;       // its area on the stage and inside its clips, design units
    bool pressable = false; // a click reaches it: it has a press action
};

// The name a screen reader says for a node: a button's caption or own text,
// else a name kept for its element ("Add meat, position 3", "Home"); a piece
// on the grill by its catalogue caption ("T-Bone, position 1"); a banner as
// "Position 3: FLIP"; the total as "Points: 1250"; other texts as they read.
// Without the app's words pieces are named from their element names.
QString accessibleName(const Node& node, const SceneWords& words);

// What a user can act on or read, in painting order: every button (a node
// with a release handler) that a click at some point of it would reach, and
// every text not covered by something painted later. Nothing hidden, faded
// out, off the stage or clipped away is there.
std::vector<ExposedElement> exposedElements(Node& root);

// Where a click on the button acts on it, in stage units: the middle of its
// own picture, of the whole of it or of one of its children; none when it
// is covered everywhere there.
std::optional<QPointF> pressPointOf(Node& root, const Node& node);

// The grill position (1 to 6) a control of the board belongs to: its
// selector, piece, banner, +10, take-off button or gauge; 0 for anything else.
int positionOfControl(const Node& node);

// The scene under one window as an accessibility tree: the window (role
// Window) and, as its children, one interface per exposed element, with its
// name, its rectangle on the screen and, for what a click reaches, a press
// action that clicks it. A banner that turns to FLIP or DONE is announced
// once (a name change on its interface); the countdown in between is not.
//
// While it lives, Qt's accessibility asks it about the window; it must not
// outlive the window or the scene. Qt finds a top-level window's interface
// through QWindow::accessibleRoot(), which a plain QWindow answers with null:
// the window must override it to return
// QAccessible::queryAccessibleInterface(this).
class SceneAccessibility {
public:
    // A press and a release at a stage point, as the window's own pointer does.
    using Click = std::function<void(QPointF stagePos)>;
    // How the stage maps onto the window, in the window's logical pixels.
    using Mapping = std::function<WindowMapping()>;

    SceneAccessibility(QWindow& window, Node& root, SceneWords words, Mapping mapping, Click click);
    ~SceneAccessibility();
    SceneAccessibility(const SceneAccessibility&) = delete;
    SceneAccessibility& operator=(const SceneAccessibility&) = delete;

    // To be called after every change of the scene has been applied (at the
    // end of every pump of the window): announces a banner's FLIP or DONE and
    // marks the tree for rebuilding, which happens when it is next asked for
    // (and, while a screen reader listens, a quarter of a second later).
    void sceneChanged();
    // The keyboard's focus moved to this button (null: to none): its
    // interface says it is focused, the window names it as its focused
    // child, and screen readers are told.
    void focusChanged(Node* node);

    QWindow& window() const;

    // Where the events go: QAccessible::updateAccessibility unless replaced.
    // Qt drops them there while no screen reader listens (on a platform
    // without accessibility, always), so tests hear them here.
    void setEventSink(std::function<void(QAccessibleEvent*)> sink);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Installs the accessibility tree of the app's window. Keep the result alive
// for as long as the window shows the board (destroy it before either).
// `click` presses and releases at a stage point through the window's pointer
// dispatcher and then runs the window's pump; when empty, a dispatcher of its
// own over the board's scene does the same.
std::unique_ptr<SceneAccessibility> installSceneAccessibility(BoardWindow& window,
                                                              GrillBoard& board,
                                                              SceneAccessibility::Click click = {});

} // namespace ember
