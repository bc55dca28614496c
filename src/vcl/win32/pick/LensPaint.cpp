/*
 * Measures and draws the magnifying lens: a border, a grid of enlarged pixels and lines of text
 * below it. The two public functions share one layout, so a change to a border, a padding or a
 * line's height in one must be made in the other, or the text no longer fits the rectangle.
 * Colours come from the frozen screen, not from the device context that is drawn on.
 */
#include "vcl/win32/pick/LensPaint.h"

#include <algorithm>

namespace vcl::win32::pick {
namespace {

constexpr int kBorder = 2;
constexpr int kPadding = 4;
constexpr COLORREF kGrid = RGB(128, 128, 128);
// Black on white, whatever the desktop's colours: the most contrast there is.
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kPanel = RGB(255, 255, 255);

// The stock DC brush takes its colour from the device context, so the many cells of a lens need no
// brush created and deleted for each.
void fill(HDC dc, const RECT& r, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

int lineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

} // namespace

// The width is that of the grid or of the widest line with its padding, whichever is larger: a
// grid of 150 and a line of 180 give 180 + 8 = 188, and 192 with the border.
SIZE lensSize(const vcl::pick::Zoom& zoom, HFONT font, const std::vector<std::wstring>& lines) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    int width = zoom.side();
    for (const std::wstring& line : lines) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, line.c_str(), int(line.size()), &extent);
        width = std::max(width, int(extent.cx) + 2 * kPadding);
    }
    const int text = int(lines.size()) * lineHeight(dc) + 2 * kPadding;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {width + 2 * kBorder, zoom.side() + text + 2 * kBorder};
}

void paintLens(HDC dc, const RECT& rect, const FrozenScreen& screen, TPoint pointer,
               const vcl::pick::Zoom& zoom, HFONT font, const std::vector<std::wstring>& lines) {
    fill(dc, rect, kText);
    RECT inner = rect;
    InflateRect(&inner, -kBorder, -kBorder);
    fill(dc, inner, kPanel);

    const int z = zoom.factor(), side = zoom.side(), half = vcl::pick::kCells / 2;
    // The grid is centred, as long lines can make the panel wider than the grid.
    const int left = inner.left + (inner.right - inner.left - side) / 2, top = inner.top;
    fill(dc, RECT{left, top, left + side, top + side}, kGrid);
    for (int row = 0; row < vcl::pick::kCells; ++row) {
        for (int column = 0; column < vcl::pick::kCells; ++column) {
            // The cell in the middle is the pointer's own pixel: if kCells were 11, half would be
            // 5 and the columns would run from pointer.x - 5 to pointer.x + 5.
            const auto rgb = screen.at({pointer.x + column - half, pointer.y + row - half});
            if (!rgb) // beyond every monitor: the grid's own colour
                continue;
            // Each square is one pixel smaller than its cell, and the grid's colour shows through
            // as the line between. With z = 10, column 3 fills left + 31 to left + 39 and leaves
            // left + 30 as a line.
            const int x = left + column * z + 1, y = top + row * z + 1;
            fill(dc, RECT{x, y, x + z - 1, y + z - 1}, COLORREF(rgb->plain().value()));
        }
    }
    // The centre pixel framed twice, black within white, to stand out on any colour.
    const int cx = left + half * z, cy = top + half * z;
    RECT outer{cx - 1, cy - 1, cx + z + 1, cy + z + 1};
    FrameRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT frame{cx, cy, cx + z + 1, cy + z + 1};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    const HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kText);
    const int height = lineHeight(dc);
    int y = top + side + kPadding;
    for (const std::wstring& line : lines) {
        RECT r{inner.left, y, inner.right, y + height};
        DrawTextW(dc, line.c_str(), int(line.size()), &r,
                  DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
        y += height;
    }
    // The font belongs to the caller and must not stay selected, since a selected font can't be
    // deleted.
    SelectObject(dc, previous);
}

} // namespace vcl::win32::pick
