#pragma once

#include "engine/Node.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QSizeF>

#include <vector>

namespace ember {

// Space kept on each side of a self-sizing text field.
inline constexpr double kTextGutter = 2.0;

QFont fontFor(const TextStyle& style);
// A one-line text's advance in the style's font.
double textAdvance(const TextStyle& style, const QString& text);

// A text laid out once for a font, a box width and an alignment, as
// QPainter::drawText lays out a line: its glyphs and where they go from the
// top left of the box's line. What damages a changed text and what draws it
// share the layout, so a new string is shaped once.
struct PreparedText {
    QList<QGlyphRun> runs;
    // The line's own width, and its ascent and descent, by which drawText
    // places it in its box.
    double advance = 0;
    double height = 0;
    // A text that wraps or overflows its box is drawn the usual way, since
    // its lines would not be placed the same.
    bool oneLine = false;
    // Every character in the text's own font and every glyph from it (none
    // from a fallback font, no box for a missing glyph).
    bool ownFont = false;
};
// Kept for the event thread, the few hundred most recent.
const PreparedText& prepareText(const QFont& font, const QString& text, double width,
                                Qt::Alignment align);
// The same laid out by QTextLayout every time, not kept: what prepareText
// gives any text but a countdown, whose digits and colon it puts together
// from glyphs shaped once per font (a new second is not shaped).
PreparedText shapeText(const QFont& font, const QString& text, double width, Qt::Alignment align);
// How a text takes up a box of the given width when drawn in the font, as
// QPainter::drawText lays it out with word wrap: how many lines, and the size
// of their bounds. A word longer than the width makes the extent wider than
// the box; more lines than the box has room for make it taller.
struct TextExtent {
    int lines = 0;
    QSizeF size;
};
TextExtent textExtent(const QFont& font, const QString& text, double width);
// Whether the text, so laid out, stays within a box of that size.
bool fitsBox(const QFont& font, const QString& text, QSizeF box);
// A text in its field's style and the box it is drawn in.
struct BoxedText {
    TextStyle style;
    QString text;
    QSizeF box;
};
// Whether each text fits its box, as fitsBox tells, measured on a thread of
// its own whose fonts end with it: the event thread's fonts and prepared
// texts are left as they were, however many fonts the texts are in.
std::vector<bool> fitBoxes(const std::vector<BoxedText>& texts);

// How many texts were laid out so far, and how many texts were shaped
// (by shapeText, or measured by textAdvance).
int textLayoutsMade();
int textShapings();
// Forgets every prepared text, so that the next of each is laid out anew (a
// test counting layouts starts from here, whatever ran before it).
void forgetPreparedTexts();

} // namespace ember
