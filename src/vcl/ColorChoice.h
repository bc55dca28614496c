#pragma once

#include <array>
#include <cstdint>

namespace vcl {

/// What the colour dialog holds between runs: the current colour and the sixteen custom colours.
struct ColorChoice {
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;
    std::uint32_t color = 0;
    std::array<std::uint32_t, 16> customColors = filledWith(kEmptySlot);

private:
    static constexpr std::array<std::uint32_t, 16> filledWith(std::uint32_t v) {
        std::array<std::uint32_t, 16> a{};
        a.fill(v);
        return a;
    }
};

} // namespace vcl
