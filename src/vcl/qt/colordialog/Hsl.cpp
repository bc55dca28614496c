#include "vcl/qt/colordialog/Hsl.h"

#include <algorithm>
#include <cstdlib>

namespace vcl::qt {
namespace {

// num / den rounded to the nearest integer, halves upwards; den > 0.
constexpr int roundDiv(long long num, long long den) {
    const long long twice = 2 * num + den;
    const long long q = twice / (2 * den);
    return int(twice % (2 * den) < 0 ? q - 1 : q);
}

constexpr int kSextant = Hsl::kHueCount / 6;

} // namespace

Hsl rgbToHsl(Rgb value) {
    const int r = value.red();
    const int g = value.green();
    const int b = value.blue();
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    const int sum = hi + lo;
    const int delta = hi - lo;

    Hsl hsl;
    hsl.luminance = roundDiv(sum * Hsl::kMax, 2 * 255);
    if (delta == 0)
        return hsl;

    // The exact luminance, not the rounded one, picks the branch, so that the two halves meet.
    const int span = sum <= 255 ? sum : 2 * 255 - sum;
    hsl.saturation = roundDiv(delta * Hsl::kMax, span);

    // The hue in sextants times delta, so that one division rounds it.
    int scaled;
    if (hi == r)
        scaled = (g - b) * kSextant;
    else if (hi == g)
        scaled = 2 * kSextant * delta + (b - r) * kSextant;
    else
        scaled = 4 * kSextant * delta + (r - g) * kSextant;
    const int hue = roundDiv(scaled, delta);
    hsl.hue = (hue % Hsl::kHueCount + Hsl::kHueCount) % Hsl::kHueCount;
    return hsl;
}

Rgb hslToRgb(Hsl hsl) {
    const int h = (hsl.hue % Hsl::kHueCount + Hsl::kHueCount) % Hsl::kHueCount;
    const int s = std::clamp(hsl.saturation, 0, Hsl::kMax);
    const int l = std::clamp(hsl.luminance, 0, Hsl::kMax);

    // Every quantity below is in units of 1 / (kMax * kMax * kSextant), which keeps it exact.
    constexpr int kUnit = Hsl::kMax * Hsl::kMax * kSextant;
    const int chroma = (Hsl::kMax - std::abs(2 * l - Hsl::kMax)) * s * kSextant;
    const int second = (Hsl::kMax - std::abs(2 * l - Hsl::kMax)) * s *
                       (kSextant - std::abs(h % (2 * kSextant) - kSextant));
    const int base = l * Hsl::kMax * kSextant - chroma / 2;

    int r = 0, g = 0, b = 0;
    switch (h / kSextant) {
    case 0:
        r = chroma, g = second;
        break;
    case 1:
        r = second, g = chroma;
        break;
    case 2:
        g = chroma, b = second;
        break;
    case 3:
        g = second, b = chroma;
        break;
    case 4:
        r = second, b = chroma;
        break;
    default:
        r = chroma, b = second;
        break;
    }
    auto channel = [&](int part) { return std::uint8_t(roundDiv((part + base) * 255LL, kUnit)); };
    return Rgb(channel(r), channel(g), channel(b));
}

} // namespace vcl::qt
