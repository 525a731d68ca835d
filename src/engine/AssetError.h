#pragma once

#include <stdexcept>

namespace ember {

// A file the app cannot start without (a layout, a picture, the catalogue) is
// missing or broken, or lacks an element the app needs. The message names the
// file and the element.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ember
