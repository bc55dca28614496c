#pragma once

#include <cstdint>

class QColor;

namespace vcl::qt {

/// The one conversion from a plain colour value (red in bits 0-7) to a Qt colour.
QColor toQColor(std::uint32_t value);
/// A Qt colour as a plain value (alpha dropped, top byte zero).
std::uint32_t fromQColor(const QColor& color);

} // namespace vcl::qt
