/*
 * Shows a short message in a text box at the lower edge of the window and fades it out. Showing a
 * message picks the one-line or two-line frame, shortens the text to that frame's box, places the
 * node and starts the delayed fade. The constructor measures the layout once, and later calls work
 * from those measurements.
 */
#include "screens/Toast.h"

#include "engine/Art.h"
#include "engine/Text.h"
#include "engine/Tween.h"

#include <algorithm>

namespace ember {

namespace {

constexpr double kDesignWidth = 1136;
constexpr double kDesignHeight = 640;

// The text, cut at a word (or, for one long word, a character) and ended with
// an ellipsis, so that it fits the box.
QString shortenedToFit(const QFont& font, const QString& text, QSizeF box) {
    if (fitsBox(font, text, box))
        return text;
    const QString ellipsis = QStringLiteral("…");
    QString kept = text;
    while (!kept.isEmpty()) {
        const qsizetype space = kept.lastIndexOf(u' ');
        // Cuts at the last space while one is left, then drops single characters: "one two"
        // becomes "one…", then "on…". A space at index 0 doesn't count, as cutting there would
        // leave nothing.
        kept.truncate(space > 0 ? space : kept.size() - 1);
        const QString candidate = kept.trimmed() + ellipsis;
        if (fitsBox(font, candidate, box))
            return candidate;
    }
    return ellipsis;
}

} // namespace

Toast::Toast(Node& node, Tweener& tweener)
    : Overlay(node), m_tweener(tweener), m_text(element(u"toastText")),
      m_oneLineBox(m_text.textBox()), m_bottom(node.y() + node.bounds().bottom()),
      m_oneLineMargin(node.bounds().height() - m_oneLineBox.height()) {
    m_node.setVisible(false);
}

double Toast::bottomEdge() const {
    double bottom = m_bottom;
    const QRectF window(0, 0, kDesignWidth, kDesignHeight);
    for (const Node* n : m_clearOf) {
        if (!n->effectiveVisible())
            continue;
        const QRectF at = n->stageBounds();
        // A button parked outside the window is ignored. With the edge at 630, a button whose top
        // is 560 moves it to 554.
        if (at.intersects(window) && at.top() < bottom)
            bottom = std::min(bottom, at.top() - kClearance);
    }
    return bottom;
}

void Toast::show(const QString& text) {
    const TextStyle& style = m_text.textStyle();
    const QFont font = fontFor(style);
    const QSizeF oneLine(m_oneLineBox.width() - 2 * kTextGutter, m_oneLineBox.height());
    const bool fitsOneLine = fitsBox(font, text, oneLine);
    m_node.gotoFrame(fitsOneLine ? 1 : 2);
    // The two-line frame keeps the one-line frame's margins about the text.
    QRectF box = m_oneLineBox;
    // Read after gotoFrame, so the height is that of the two-line art: 64 high with a margin of 12
    // gives a box of 52.
    if (!fitsOneLine && m_node.currentArt())
        box.setHeight(m_node.currentArt()->bounds().height() - m_oneLineMargin);
    const QString shown =
        shortenedToFit(font, text, QSizeF(box.width() - 2 * kTextGutter, box.height()));
    m_text.setTextField(style, box, shown);
    // The lower edge stays put while the frame's height changes, so a second line grows upwards.
    m_node.setY(bottomEdge() - m_node.bounds().bottom());
    m_node.setAlpha(1);
    m_node.setVisible(true);
    m_tweener.to(m_node, {{{Prop::Alpha, 0}}, kFadeSeconds, Ease::Linear, kShownSeconds, [this] {
                              m_node.setVisible(false);
                          }});
}

} // namespace ember
