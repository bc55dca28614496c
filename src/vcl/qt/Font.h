#pragma once

#include "vcl/Font.h"

class QFont;

namespace vcl::qt {

/// The Qt font for `font`; a family the system lacks falls back to a free sans serif with Cyrillic.
QFont toQFont(const TFont& font);

} // namespace vcl::qt
