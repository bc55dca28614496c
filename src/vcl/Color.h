#pragma once

#include <cstdint>

namespace vcl {

/// A colour: a plain value (red in bits 0-7, green in 8-15, blue in 16-23) or a reference to a
/// system colour, which is resolved from the current palette whenever it is used.
class TColor {
public:
    enum class System : std::uint8_t { None, BtnFace, WindowText, Window };

    constexpr TColor() = default;
    constexpr TColor(std::uint32_t value) : value_(value & 0xFFFFFF) {}
    static constexpr TColor system(System which) {
        TColor c;
        c.system_ = which;
        return c;
    }

    constexpr bool isSystem() const { return system_ != System::None; }
    constexpr System systemColor() const { return system_; }
    /// The plain value; 0 for a system colour.
    constexpr std::uint32_t value() const { return value_; }

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    std::uint32_t value_ = 0;
    System system_ = System::None;
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clBtnFace = TColor::system(TColor::System::BtnFace);
inline constexpr TColor clWindowText = TColor::system(TColor::System::WindowText);
inline constexpr TColor clWindow = TColor::system(TColor::System::Window);

} // namespace vcl
