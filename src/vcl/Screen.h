#pragma once

class QPoint;
class QRect;
class QScreen;
class QSize;
class QWidget;

namespace vcl {

/// The density the desktop reports for text, in pixels per inch.
int screenPixelsPerInch();

/// The screen of the active window, else of `fallback`, else the primary screen.
QScreen* screenOfActiveWindow(const QWidget* fallback = nullptr);

/// Where a window of `size` stands on `area`: centred across, its top edge at 1/`share` of the
/// height left over (2 centres it, 3 puts it at a third).
QPoint placeOn(const QRect& area, const QSize& size, int share);

/// `value * numerator / denominator`, rounded to the nearest, halves away from zero.
int mulDiv(int value, int numerator, int denominator);

} // namespace vcl
