#pragma once

#include <QImage>

namespace ember {

class ArtLibrary;
class Node;

// The pictures the crop makes of the photo as the user left it in the
// holder, every one starting as opaque white.
struct CroppedPhoto {
    QImage cropped; // the image layer through its matrix, inside the mask's square
    QImage final;   // the holder's top-left 378 x 378, shown on the screen
    QImage server;  // the same again, for the photo wall
    QImage social;  // 600 x 600: the card's background with the square on it
};

// Renders them from the holder, its image layer and mask square, and the
// share card's background.
CroppedPhoto cropPhoto(ArtLibrary& art, const Node& holder, const Node& layer, const Node& mask,
                       const Node& socialCard);

} // namespace ember
