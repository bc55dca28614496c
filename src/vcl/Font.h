#pragma once

#include "vcl/Color.h"

#include <string>

namespace vcl {

/// A font as a form stores it. A negative height is the character height in pixels without
/// internal leading; a positive one is the cell height.
struct TFont {
    std::string name = "MS Sans Serif";
    int height = -11;
    bool bold = false;
    TColor color = clWindowText;

    friend bool operator==(const TFont&, const TFont&) = default;
};

} // namespace vcl
