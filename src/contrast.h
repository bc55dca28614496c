#pragma once

// How well text of one colour reads on another: the contrast ratio that the Web Content
// Accessibility Guidelines (WCAG 2) define, and their AA and AAA levels for normal and large
// text. Plain C++ beside the colour code.

#include "vcl/Rgb.h"

#include <string>

namespace contrast {

/// The relative luminance of an sRGB colour value, 0 for black to 1 for white; the top byte of the
/// value is ignored.
double RelativeLuminance(vcl::Rgb value);

/// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 to 21, whichever colour is the text.
double ContrastRatio(vcl::Rgb a, vcl::Rgb b);

/// Whether text of this size counts as large: at least 18 pt, or at least 14 pt when bold.
bool IsLargeText(double points, bool bold);

/// The contrast of text in one colour on another, and the levels it reaches.
struct Verdict {
    double ratio = 1.0;
    bool passesAA = false;
    bool passesAAA = false;
};

/// Judged on the exact ratio: AA asks 4.5 (3 for large text), AAA 7 (4.5 for large text).
Verdict Judge(vcl::Rgb text, vcl::Rgb background, double points, bool bold);

/// The ratio's figure, "4.5" of "4.5:1": one decimal, cut rather than rounded, so that the figure
/// shown never reaches a level the ratio itself misses (4.48 reads 4.4, not 4.5).
std::string RatioFigure(double ratio);

} // namespace contrast
