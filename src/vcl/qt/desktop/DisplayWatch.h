#pragma once

// The display and the main window going away under the program: each ends it with one line on
// stderr and status 1, never with the credit of a close the user asked for.

class QWidget;

namespace vcl::qt::desktop {

/// After the QApplication is created. libX11 shares Qt's connection and prints lines of its own
/// when it is the first to find it broken; from here on it ends the program as Qt would.
void watchDisplay();

/// The one line for a lost display, written once even when Qt and libX11 both find it broken.
void reportDisplayLost();

/// Ends the program when another client destroys `window`'s native window (xdotool windowclose,
/// XDestroyWindow): Qt would go on without it, with nothing left to close.
void watchNativeWindow(QWidget* window);

} // namespace vcl::qt::desktop
