#include "vcl/win32/Font.h"

#include "vcl/WidgetSet.h"
#include "vcl/win32/Text.h"

namespace vcl::win32 {

// The height goes to GDI as it stands: negative is the character height, positive the cell's,
// which is exactly what a stored font means by it.
HFONT createFont(const TFont& font) {
    const std::wstring face = toWide(font.name);
    return CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

ScreenText::ScreenText(HFONT font)
    : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font ? font : GetStockObject(SYSTEM_FONT))) {
}

ScreenText::~ScreenText() {
    SelectObject(dc_, previous_);
    ReleaseDC(nullptr, dc_);
}

} // namespace vcl::win32

namespace vcl::ws {

int textHeight(const TFont& font) {
    win32::FontHolder gdiFont;
    gdiFont.reset(win32::createFont(font));
    const win32::ScreenText text(gdiFont.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(text.dc(), &metrics);
    return metrics.tmHeight;
}

} // namespace vcl::ws
