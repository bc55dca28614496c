#pragma once

// Header-only, in a target of its own (vcl_rgb) that reaches nothing: the colour code and the
// contrast share the type with the layer and both back ends without depending on the layer.

#include <cstdint>

namespace vcl {

/// A colour value: red in bits 0-7, green in 8-15, blue in 16-23, as the program writes colours
/// (0x0080FF is orange) and as a Win32 COLORREF holds them. The top byte is no channel: it is
/// kept as given, so that a mark stored there (an empty custom colour) survives, and no channel
/// reads it.
class Rgb {
public:
    constexpr Rgb() = default;
    /// From the packed value; implicit, so that a colour is written as its literal.
    constexpr Rgb(std::uint32_t packed) : packed_(packed) {}
    constexpr Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : packed_(std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16) {}

    /// Each channel 0-255, as ints because every reader computes with them.
    constexpr int red() const { return int(packed_ & 0xFF); }
    constexpr int green() const { return int((packed_ >> 8) & 0xFF); }
    constexpr int blue() const { return int((packed_ >> 16) & 0xFF); }

    /// The packed value, top byte included.
    constexpr std::uint32_t value() const { return packed_; }
    /// The colour alone: the same channels with the top byte zero.
    constexpr Rgb plain() const { return Rgb(packed_ & 0xFFFFFF); }

    friend constexpr bool operator==(Rgb, Rgb) = default;

private:
    std::uint32_t packed_ = 0;
};

} // namespace vcl
