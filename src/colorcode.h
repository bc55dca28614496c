#pragma once

// The one text form of a colour, 0xRRGGBBAA, and the conversions between it and a colour value.
// A colour value keeps red in bits 0-7, green in 8-15 and blue in 16-23; the "AA" tail is a fixed
// literal, never an alpha channel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace colorcode {

using ColorValue = std::uint32_t;

/// The code of a colour value; the top byte of the value is ignored.
std::string ColorToCode(ColorValue value);

/// The colour named by a code (UTF-8 text), or nothing when the text is not exactly a code.
std::optional<ColorValue> CodeToColor(std::string_view text);

/// Hexadecimal digits (either case, one to eight of them) as an integer, or nothing for any
/// other text: no sign, blank or prefix is accepted.
std::optional<ColorValue> HexToInt(std::string_view digits);

} // namespace colorcode
