#pragma once

#include "vcl/Rgb.h"

#include <array>

namespace vcl {

/// What the colour dialog holds between runs: the current colour and the sixteen custom colours.
struct ColorChoice {
    static constexpr Rgb kEmptySlot = 0xFFFFFFFF;
    Rgb color = 0;
    std::array<Rgb, 16> customColors = filledWith(kEmptySlot);

private:
    static constexpr std::array<Rgb, 16> filledWith(Rgb v) {
        std::array<Rgb, 16> a{};
        a.fill(v);
        return a;
    }
};

} // namespace vcl
