#pragma once

#include "engine/Node.h"

#include <QLocale>

#include <memory>

namespace ember {

class ArtLibrary;

// Builds a node tree from a JSON layout file in layoutsDir. Throws AssetError
// naming the file when a layout or a picture it uses is missing or broken.
//
// A node entry may hold: name, x, y, scale, scaleX, scaleY, rotation, alpha,
// visible, hit (false: its own painting lets the pointer through), opaque
// (true: its picture has no transparent pixel), art (one
// picture: "folder/file.svg" or "file.svg#elementId"), frames (a list of
// pictures, or of {"label", "art"}), text ({"value", "size", "bold", "color",
// "align": left|center|right, "valign": top|middle|bottom, "width", "height",
// "autoSize": left|right|center, "family"}), tint ("#RRGGBB"), children, and
// include (another layout file whose root becomes this node, with the
// entry's other fields applied over it).
//
// Each text is shown as Qt's translation system has it in the user's
// language, with the layout's file name as its context (tools/layout_texts.py
// hands the same pairs to lupdate).
std::unique_ptr<Node> loadLayout(const QString& layoutsDir, const QString& file, ArtLibrary& art);

// A text of layoutFile as the user reads it: translated, with its
// temperatures as temperaturesFor() gives them.
QString translated(const QString& layoutFile, const QString& text);

// The texts give a temperature in Fahrenheit first ("145 °F / 63 °C"), as
// the United States read it; in a locale of any other measurement system
// Celsius comes first ("63 °C / 145 °F"), a reading in Fahrenheit alone
// becomes Celsius, and a text that is a single reading (the big figure of a
// pair, or the other scale beneath it) turns into the other scale.
QString temperaturesFor(const QString& text, const QLocale& locale);

} // namespace ember
