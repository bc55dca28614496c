#pragma once

// The lens drawn with GDI: the pixels around the pointer magnified on a grid, the centre one
// framed, and below them the pixel's code and channels in the message font, black on white.

#include "vcl/PickLens.h"
#include "vcl/win32/pick/FrozenScreen.h"

#include <string>
#include <vector>

namespace vcl::win32::pick {

/// The lens's size for `lines` of text in `font`.
SIZE lensSize(const vcl::pick::Zoom& zoom, HFONT font, const std::vector<std::wstring>& lines);
/// Draws the lens of the pixels around `pointer` (screen coordinates) into `rect` of `dc`.
void paintLens(HDC dc, const RECT& rect, const FrozenScreen& screen, TPoint pointer,
               const vcl::pick::Zoom& zoom, HFONT font, const std::vector<std::wstring>& lines);

} // namespace vcl::win32::pick
