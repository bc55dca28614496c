#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {
namespace {

constexpr double kAA = 4.5;
constexpr double kAALarge = 3.0;
constexpr double kAAA = 7.0;
constexpr double kAAALarge = 4.5;

// The sRGB transfer function undone. The knee is the 0.04045 of sRGB itself, which WCAG 2 has named
// since 2021; the older 0.03928 lies between the same two 8-bit steps (10/255 and 11/255), so
// either gives every colour value the same luminance.
double linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(colorcode::ColorValue value) {
    const double r = linear(value & 0xFF);
    const double g = linear((value >> 8) & 0xFF);
    const double b = linear((value >> 16) & 0xFF);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double ContrastRatio(colorcode::ColorValue a, colorcode::ColorValue b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsLargeText(double points, bool bold) {
    return points >= 18.0 || (bold && points >= 14.0);
}

Verdict Judge(colorcode::ColorValue text, colorcode::ColorValue background, double points,
              bool bold) {
    Verdict v;
    v.ratio = ContrastRatio(text, background);
    const bool large = IsLargeText(points, bold);
    v.passesAA = v.ratio >= (large ? kAALarge : kAA);
    v.passesAAA = v.ratio >= (large ? kAAALarge : kAAA);
    return v;
}

std::string ContrastText(double ratio) {
    return "Contrast " + RatioFigure(ratio) + ":1";
}

std::string RatioFigure(double ratio) {
    // In whole tenths and written by hand, so that no locale turns the point into a comma. The
    // small allowance keeps a ratio that is a whole tenth in exact arithmetic (21, 1) from
    // dropping a tenth to the error of the floating-point sum.
    const long tenths = std::lround(std::floor(ratio * 10.0 + 1e-9));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Describe(const Verdict& verdict) {
    std::string text = ContrastText(verdict.ratio);
    if (verdict.passesAAA)
        return text + ", passes AA and AAA";
    if (verdict.passesAA)
        return text + ", passes AA, fails AAA";
    return text + ", fails AA and AAA";
}

} // namespace contrast
