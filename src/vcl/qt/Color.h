#pragma once

#include "vcl/Rgb.h"

class QColor;

namespace vcl::qt {

/// The one conversion from a colour value to a Qt colour; the top byte is ignored.
QColor toQColor(Rgb value);
/// A Qt colour as a colour value (alpha dropped, top byte zero).
Rgb fromQColor(const QColor& color);

} // namespace vcl::qt
