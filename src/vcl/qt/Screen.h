#pragma once

#include "vcl/Screen.h"

class QFont;
class QPoint;
class QRect;
class QScreen;
class QSize;
class QWidget;

namespace vcl::qt {

/// The screen of the active window, else of `fallback`, else the primary screen.
QScreen* screenOfActiveWindow(const QWidget* fallback = nullptr);

/// Where a window of `size` stands on `area`: centred across, its top edge at 1/`share` of the
/// height left over.
QPoint placeOn(const QRect& area, const QSize& size, int share);

/// Places `window`'s frame by placeOn() on the screen of the active window (else of its parent)
/// each time the program shows it; a window the system shows again (de-iconified) stays where it
/// was. Until the window manager has framed a window its frame is not known: it is taken to be as
/// wide as the active window's, and the window is placed once more when its own frame turns out
/// otherwise.
void placeOnEachShow(QWidget* window, int share);

/// Places `window`'s frame by placeOn() now, by the frame it has or, before it has one, the one
/// it is expected to get.
void placeFrame(QWidget* window, int share);

/// How much taller text in `font` stands on this screen than the same font at 96 pixels per inch:
/// what is drawn beside text, designed at 96, grows by this.
struct TextScale {
    int textHeight = 1;
    int designTextHeight = 1;

    int operator()(int designed) const { return mulDiv(designed, textHeight, designTextHeight); }
};
TextScale textScaleOf(const QFont& font);

} // namespace vcl::qt
