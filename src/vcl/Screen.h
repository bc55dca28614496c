#pragma once

class QScreen;
class QWidget;

namespace vcl {

/// The density the desktop reports for text, in pixels per inch.
int screenPixelsPerInch();

/// The screen of the active window, else of `fallback`, else the primary screen.
QScreen* screenOfActiveWindow(const QWidget* fallback = nullptr);

/// `value * numerator / denominator`, rounded to the nearest, halves away from zero.
int mulDiv(int value, int numerator, int denominator);

} // namespace vcl
