// What the form asks the system to repaint when a line or another control changes: the area its
// ink covers before and after, the ink past the last glyph's advance included. Read as the system
// keeps it, in the window's update region.
#include "FormHandles.h"

#include "vcl/win32/Font.h"

#include <doctest/doctest.h>

#include <string>

using namespace vcl;

namespace {

void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The form shown and painted, with nothing left to repaint.
void shownAndPainted() {
    Form1->show();
    pump();
    UpdateWindow(window());
    ValidateRect(window(), nullptr);
}

// The window's update region: what the system will have the form repaint.
struct UpdateRegion {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int kind = GetUpdateRgn(window(), region, FALSE);
    ~UpdateRegion() { DeleteObject(region); }
    UpdateRegion() = default;
    UpdateRegion(const UpdateRegion&) = delete;
    UpdateRegion& operator=(const UpdateRegion&) = delete;
    bool empty() const { return kind == NULLREGION || kind == ERROR; }
    // Whether every pixel of `r` is in it.
    bool covers(const RECT& r) const {
        HRGN wanted = CreateRectRgnIndirect(&r);
        HRGN outside = CreateRectRgn(0, 0, 0, 0);
        const bool all = CombineRgn(outside, wanted, region, RGN_DIFF) == NULLREGION;
        DeleteObject(outside);
        DeleteObject(wanted);
        return all;
    }
};

RECT rectOf(const TControl& control) {
    return RECT{control.left(), control.top(), control.left() + control.width(),
                control.top() + control.height()};
}

// One past the last column where `text` in `font`, drawn from x = 0, puts ink.
int inkEnd(const std::wstring& text, const TFont& font, int width, int height) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HFONT handle = win32::createFont(font);
    const HGDIOBJ previousFont = SelectObject(dc, handle);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT at{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &at, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    int end = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                end = x + 1;
                break;
            }
    SelectObject(dc, previousFont);
    DeleteObject(handle);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return end;
}

// How many columns of ink `text` in `font` puts past its advance.
int inkPastAdvance(const std::wstring& text, const TFont& font) {
    HDC dc = GetDC(nullptr);
    const HFONT handle = win32::createFont(font);
    const HGDIOBJ previous = SelectObject(dc, handle);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    SelectObject(dc, previous);
    DeleteObject(handle);
    ReleaseDC(nullptr, dc);
    return inkEnd(text, font, int(extent.cx) + 100, int(extent.cy)) - int(extent.cx);
}

// The columns past the control's right edge where `text` in `font`, drawn from the control's
// left edge, still puts ink: the strip right of its rectangle that it must repaint.
RECT inkPastRight(const TControl& control, const std::wstring& text, const TFont& font) {
    const RECT r = rectOf(control);
    return RECT{r.right, r.top,
                r.left + inkEnd(text, font, control.width() + 200, control.height()), r.bottom};
}

// The A and C widths of `c` in `font`.
ABC widthsOf(wchar_t c, const TFont& font) {
    HDC dc = GetDC(nullptr);
    const HFONT handle = win32::createFont(font);
    const HGDIOBJ previous = SelectObject(dc, handle);
    ABC abc{};
    GetCharABCWidthsW(dc, c, c, &abc);
    SelectObject(dc, previous);
    DeleteObject(handle);
    ReleaseDC(nullptr, dc);
    return abc;
}

// A letter or sign whose ink ends within its advance in `within` and reaches past it in `past`,
// without starting before its origin there (a positive A width): one told apart only by its C
// width, in a font where it does and one where it does not draw past.
wchar_t letterPastItsAdvance(const TFont& within, const TFont& past) {
    for (wchar_t c = 0x21; c < 0x7F; ++c) {
        const std::wstring text(1, c);
        if (inkPastAdvance(text, within) <= 0 && inkPastAdvance(text, past) > 0 &&
            widthsOf(c, past).abcA >= 0)
            return c;
    }
    return 0;
}

} // namespace

TEST_CASE_FIXTURE(MainWindow, "a shown line repaints its ink past its rectangle") {
    shownAndPainted();
    // The middle regular line's "W" draws past its advance, the smallest one's not.
    TLabel* line = Form1->Label2;
    const TFont large = line->font();
    const TFont small = Form1->Label1->font();
    const wchar_t letter = letterPastItsAdvance(small, large);
    REQUIRE_MESSAGE(letter != 0, "no letter draws past its advance in one size and not the other");
    const std::wstring text(1, letter);
    const std::string caption(1, char(letter));
    CAPTURE(caption);

    SUBCASE("when its text changes") {
        line->setCaption(caption);
        const RECT strip = inkPastRight(*line, text, large);
        REQUIRE(strip.right > strip.left);
        const UpdateRegion update;
        CHECK(update.covers(rectOf(*line)));
        CHECK(update.covers(strip));
    }
    SUBCASE("when its font changes, the text the same") {
        // First in the size where the ink ends within the advance, measured so while it shows.
        line->setFont(small);
        line->setCaption(caption);
        shownAndPainted();
        line->setFont(large);
        const RECT strip = inkPastRight(*line, text, large);
        REQUIRE(strip.right > strip.left);
        const UpdateRegion update;
        CHECK(update.covers(rectOf(*line)));
        CHECK(update.covers(strip));
    }
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow, "a shown control moved repaints where it was and where it is") {
    shownAndPainted();
    TLabel* line = Form1->Label3;
    const RECT before = rectOf(*line);
    line->setBounds(line->left() + 7, line->top() + 3, line->width(), line->height());
    const RECT after = rectOf(*line);
    const UpdateRegion update;
    CHECK(update.covers(before));
    CHECK(update.covers(after));
    ShowWindow(window(), SW_HIDE);
}
