#include "colorcode.h"

#include <array>

namespace colorcode {
namespace {

constexpr std::string_view kPrefix = "0x";
constexpr std::string_view kTail = "AA";
constexpr std::size_t kCodeLength = 10;
constexpr std::size_t kDigitCount = 6;

// Plain ASCII on purpose: locale-aware digit tests would accept what the code must not.
std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return std::nullopt;
}

void appendByte(std::string& out, int byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += digits[std::size_t(byte >> 4) & 0xF];
    out += digits[std::size_t(byte) & 0xF];
}

} // namespace

std::string ColorToCode(vcl::Rgb value) {
    std::string code;
    code.reserve(kCodeLength);
    code += kPrefix;
    appendByte(code, value.red());
    appendByte(code, value.green());
    appendByte(code, value.blue());
    code += kTail;
    return code;
}

std::optional<std::uint32_t> HexToInt(std::string_view digits) {
    // Up to eight digits fit a colour value; a longer text would overflow and is no integer.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t result = 0;
    for (char c : digits) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        result = (result << 4) | *digit;
    }
    return result;
}

std::optional<vcl::Rgb> CodeToColor(std::string_view text) {
    // Any non-ASCII byte makes the length or one of the checks below fail, so counting bytes
    // rather than characters accepts exactly the same texts.
    if (text.size() != kCodeLength)
        return std::nullopt;
    if (text.substr(0, 2) != kPrefix || text.substr(8, 2) != kTail)
        return std::nullopt;
    // BBGGRR: with the pairs reversed the red pair lands in the low byte.
    const std::array<char, kDigitCount> reordered{text[6], text[7], text[4],
                                                  text[5], text[2], text[3]};
    return HexToInt(std::string_view(reordered.data(), reordered.size()));
}

} // namespace colorcode
