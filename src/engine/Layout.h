#pragma once

#include "engine/Node.h"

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

// A text of layoutFile as the user reads it.
QString translated(const QString& layoutFile, const QString& text);

} // namespace ember
