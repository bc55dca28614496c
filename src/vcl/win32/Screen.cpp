/*
 * Finds monitors, places windows on them and reads the screen's resolution.
 */
#include "vcl/win32/Screen.h"

#include "vcl/WidgetSet.h"

namespace vcl::win32 {

RECT monitorOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The point 0, 0 lies on the primary monitor.
    HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                              : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!GetMonitorInfoW(monitor, &info))
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return info.rcMonitor;
}

void placeOnMonitorOf(HWND window, HWND reference, int share) {
    const RECT area = monitorOf(reference);
    RECT frame{};
    GetWindowRect(window, &frame);
    // placeOn takes a width and height, not edges: a monitor spanning x = 1920 to 3840 is passed
    // as left 1920, width 1920.
    const TPoint at =
        placeOn(TRect{area.left, area.top, area.right - area.left, area.bottom - area.top},
                frame.right - frame.left, frame.bottom - frame.top, share);
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace vcl::win32

namespace vcl::ws {

int screenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Falls back to 96, the Windows default, if no usable value is reported.
    return ppi > 0 ? ppi : 96;
}

} // namespace vcl::ws
