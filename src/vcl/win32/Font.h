#pragma once

#include "vcl/Font.h"

#include <windows.h>

namespace vcl::win32 {

/// A GDI font for `font`, owned by the caller (DeleteObject).
HFONT createFont(const TFont& font);

/// Owns one GDI font and replaces it as a whole.
class FontHolder {
public:
    FontHolder() = default;
    ~FontHolder() { reset(nullptr); }
    FontHolder(const FontHolder&) = delete;
    FontHolder& operator=(const FontHolder&) = delete;

    HFONT get() const { return font_; }
    void reset(HFONT font) {
        if (font_)
            DeleteObject(font_);
        font_ = font;
    }

private:
    HFONT font_ = nullptr;
};

/// Measures text in `font` on a screen device context.
class ScreenText {
public:
    explicit ScreenText(HFONT font);
    ~ScreenText();
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;

    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace vcl::win32
