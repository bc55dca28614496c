#pragma once

// The one conversion between colour values and hue/saturation/luminance on the 240 scale that
// colour dialogs traditionally show: hue 0-239 (red 0, yellow 40, green 80, cyan 120, blue 160,
// magenta 200), saturation and luminance 0-240.

#include "vcl/Rgb.h"

namespace vcl::qt {

/// A colour as hue (0-239), saturation (0-240) and luminance (0-240).
struct Hsl {
    static constexpr int kHueCount = 240;
    static constexpr int kMax = 240;
    /// The hue every grey reports: a grey has no hue of its own, and blue's is the traditional one.
    static constexpr int kGreyHue = 160;

    int hue = kGreyHue;
    int saturation = 0;
    int luminance = 0;

    friend constexpr bool operator==(const Hsl&, const Hsl&) = default;
};

/// A colour value (the top byte ignored) as HSL, each part rounded to the nearest step.
Hsl rgbToHsl(Rgb value);

/// The colour value of `hsl`, top byte zero, each channel rounded to the nearest step. The hue is
/// taken modulo 240; saturation and luminance outside 0-240 are clamped.
Rgb hslToRgb(Hsl hsl);

} // namespace vcl::qt
