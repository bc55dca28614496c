#pragma once

#include "vcl/Screen.h"

class QPoint;
class QRect;
class QScreen;
class QSize;
class QWidget;

namespace vcl {

/// The screen of the active window, else of `fallback`, else the primary screen.
QScreen* screenOfActiveWindow(const QWidget* fallback = nullptr);

/// Where a window of `size` stands on `area`: centred across, its top edge at 1/`share` of the
/// height left over.
QPoint placeOn(const QRect& area, const QSize& size, int share);

} // namespace vcl
