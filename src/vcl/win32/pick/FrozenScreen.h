#pragma once

// The whole virtual screen, every monitor, read once with GDI when a pick begins: what the user
// saw is what is picked, and the pick's own window never shows in it.

#include "vcl/Rgb.h"
#include "vcl/Screen.h"

#include <windows.h>

#include <cstdint>
#include <optional>

namespace vcl::win32::pick {

class FrozenScreen {
public:
    /// Reads the virtual screen at its physical pixels; empty() where it could not.
    FrozenScreen();
    ~FrozenScreen();
    FrozenScreen(const FrozenScreen&) = delete;
    FrozenScreen& operator=(const FrozenScreen&) = delete;

    bool empty() const { return !bits_; }
    /// The virtual screen's rectangle; its origin is negative where a monitor lies left or above
    /// the primary one.
    const TRect& bounds() const { return bounds_; }
    /// A memory device context holding the pixels, its (0, 0) at the bounds' corner.
    HDC dc() const { return dc_; }
    /// The colour of the pixel at screen coordinates, or nothing off the screen.
    std::optional<Rgb> at(TPoint screen) const;

private:
    TRect bounds_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
};

} // namespace vcl::win32::pick
