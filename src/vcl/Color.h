#pragma once

#include "vcl/Rgb.h"

#include <cstdint>

namespace vcl {

/// A colour: a plain value or a reference to a system colour, which is resolved from the current
/// palette whenever it is used.
class TColor {
public:
    enum class System : std::uint8_t { None, BtnFace, WindowText, Window };

    constexpr TColor() = default;
    constexpr TColor(Rgb value) : value_(value.plain()) {}
    /// From a packed literal, as Rgb takes it, so that `color = 0x0080FF` assigns: through Rgb
    /// it would take two conversions in a row, one more than C++ makes implicitly.
    constexpr TColor(std::uint32_t value) : TColor(Rgb(value)) {}
    static constexpr TColor system(System which) {
        TColor c;
        c.system_ = which;
        return c;
    }

    constexpr bool isSystem() const { return system_ != System::None; }
    constexpr System systemColor() const { return system_; }
    /// The plain value; black for a system colour.
    constexpr Rgb value() const { return value_; }

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    Rgb value_;
    System system_ = System::None;
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clBtnFace = TColor::system(TColor::System::BtnFace);
inline constexpr TColor clWindowText = TColor::system(TColor::System::WindowText);
inline constexpr TColor clWindow = TColor::system(TColor::System::Window);

} // namespace vcl
