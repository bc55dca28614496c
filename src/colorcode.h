#pragma once

// The one text form of a colour, 0xRRGGBBAA, and the conversions between it and a colour value.
// The "AA" tail is a fixed literal, never an alpha channel.

#include "vcl/Rgb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace colorcode {

/// The code of a colour value; the top byte of the value is ignored.
std::string ColorToCode(vcl::Rgb value);

/// The colour named by a code (UTF-8 text), or nothing when the text is not exactly a code.
std::optional<vcl::Rgb> CodeToColor(std::string_view text);

/// Hexadecimal digits (either case, one to eight of them) as an integer, or nothing for any
/// other text: no sign, blank or prefix is accepted.
std::optional<std::uint32_t> HexToInt(std::string_view digits);

} // namespace colorcode
