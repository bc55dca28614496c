/*
 * Copies the virtual screen into a 32-bit bitmap in memory and reads colours from it. The
 * constructor does the whole copy, and bits_ is set as its last step, so a null bits_ marks a
 * failure at whatever stage it came. After that the pixels don't change; at() reads them directly
 * and painting copies them through dc().
 */
#include "vcl/win32/pick/FrozenScreen.h"

#include "vcl/PickLens.h"

namespace vcl::win32::pick {

FrozenScreen::FrozenScreen() {
    bounds_ = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
               GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (bounds_.width <= 0 || bounds_.height <= 0)
        return;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bounds_.width;
    info.bmiHeader.biHeight = -bounds_.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc_ && bitmap_) {
        previous_ = SelectObject(dc_, bitmap_);
        // CAPTUREBLT: layered windows too, as the user sees them.
        if (BitBlt(dc_, 0, 0, bounds_.width, bounds_.height, screen, bounds_.left, bounds_.top,
                   SRCCOPY | CAPTUREBLT)) {
            // GDI may queue its drawing; the flush makes sure the copy has reached the bitmap's
            // memory before at() reads it directly.
            GdiFlush();
            bits_ = static_cast<const std::uint32_t*>(bits);
        }
    }
    ReleaseDC(nullptr, screen);
}

FrozenScreen::~FrozenScreen() {
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    if (dc_ && previous_)
        SelectObject(dc_, previous_);
    if (bitmap_)
        DeleteObject(bitmap_);
    if (dc_)
        DeleteDC(dc_);
}

std::optional<Rgb> FrozenScreen::at(TPoint screen) const {
    if (!bits_ || !vcl::pick::contains(bounds_, screen))
        return std::nullopt;
    // The bounds test above keeps both differences from being negative before the casts. Pixels of
    // 32 bits leave no padding at a row's end, so the width is also the row's stride: with left
    // -1920, top 0 and width 3840, the point (-1910, 2) is at 2 * 3840 + 10 = 7690.
    const std::uint32_t p = bits_[std::size_t(screen.y - bounds_.top) * std::size_t(bounds_.width) +
                                  std::size_t(screen.x - bounds_.left)];
    // A DIB's pixel is 0x00RRGGBB; a colour value has red in the low byte.
    return Rgb(std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p));
}

} // namespace vcl::win32::pick
