#pragma once

#include "vcl/Rgb.h"

#include <windows.h>

namespace vcl::win32 {

// A COLORREF has red in its low byte, as Rgb does: the conversions only change the type.

/// The one conversion from a colour value to the system's colour; the top byte, which the system
/// ignores, goes along.
inline COLORREF toColorRef(Rgb value) {
    return value.value();
}
/// The system's colour as a colour value.
inline Rgb fromColorRef(COLORREF color) {
    return Rgb(color);
}

} // namespace vcl::win32
