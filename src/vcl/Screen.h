#pragma once

#include <cstdint>
#include <cstdlib>

namespace vcl {

/// A rectangle in screen or client pixels.
struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// Where a window of `width` x `height` stands on `area`: centred across, its top edge at
/// 1/`share` of the height left over (2 centres it, 3 puts it at a third).
constexpr TPoint placeOn(const TRect& area, int width, int height, int share) {
    return {area.left + (area.width - width) / 2, area.top + (area.height - height) / share};
}

/// The density the desktop reports for text, in pixels per inch.
int screenPixelsPerInch();

/// `value * numerator / denominator`, rounded to the nearest, halves away from zero.
constexpr int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0)
        return value;
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t d = denominator < 0 ? -std::int64_t(denominator) : denominator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + d / 2) / d;
    return int(negative ? -magnitude : magnitude);
}

} // namespace vcl
