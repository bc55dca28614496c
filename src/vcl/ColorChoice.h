#pragma once

#include "vcl/PickLens.h"
#include "vcl/Rgb.h"

#include <array>
#include <functional>
#include <string>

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

/// How a colour dialog speaks of a colour to a screen reader. A back end's own dialog is handed
/// them, as it reaches nothing of the layer's but its headers.
struct ColorWords {
    /// Its name: the program's own words for it (its code, say); unset, its channels.
    std::function<std::string(Rgb)> name;
    /// Its channels in words, "red 255, green 128, blue 0".
    std::function<std::string(Rgb)> channels;
    /// Where the dialog picks a colour off the screen: what the pick shows and says.
    pick::PickWords pick;
};

} // namespace vcl
