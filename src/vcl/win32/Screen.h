#pragma once

#include <windows.h>

namespace vcl::win32 {

/// The whole monitor that `window` is on, or the primary monitor for none.
RECT monitorOf(HWND window);

/// Moves `window` onto the monitor of `reference`: centred across, its top edge at 1/`share` of
/// the height left over.
void placeOnMonitorOf(HWND window, HWND reference, int share);

} // namespace vcl::win32
