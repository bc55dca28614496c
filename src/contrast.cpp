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
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(vcl::Rgb value) {
    const double r = linear(value.red());
    const double g = linear(value.green());
    const double b = linear(value.blue());
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double ContrastRatio(vcl::Rgb a, vcl::Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsLargeText(double points, bool bold) {
    return points >= 18.0 || (bold && points >= 14.0);
}

Verdict Judge(vcl::Rgb text, vcl::Rgb background, double points, bool bold) {
    Verdict v;
    v.ratio = ContrastRatio(text, background);
    const bool large = IsLargeText(points, bold);
    v.passesAA = v.ratio >= (large ? kAALarge : kAA);
    v.passesAAA = v.ratio >= (large ? kAAALarge : kAAA);
    return v;
}

std::string RatioFigure(double ratio) {
    // In whole tenths and written by hand, so that no locale turns the point into a comma. The
    // small allowance keeps a ratio that is a whole tenth in exact arithmetic (21, 1) from
    // dropping a tenth to the error of the floating-point sum.
    const long tenths = std::lround(std::floor(ratio * 10.0 + 1e-9));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace contrast
