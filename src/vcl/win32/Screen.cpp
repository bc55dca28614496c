#include "vcl/win32/Screen.h"

#include "vcl/WidgetSet.h"
#include "vcl/win32/Density.h"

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

namespace {

// The owner that counts as a task-bar window while its modal window goes.
HWND& markedOwner() {
    static HWND owner = nullptr;
    return owner;
}

void setAppWindow(HWND window, bool on) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, on ? style | WS_EX_APPWINDOW : style & ~WS_EX_APPWINDOW);
    // The frame's state goes to the window manager with the next change of the frame.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

KeptActivation::~KeptActivation() {
    if (owner_ && markedOwner() == owner_) {
        setAppWindow(owner_, false);
        markedOwner() = nullptr;
    }
}

void KeptActivation::handle(HWND window, UINT message, LPARAM lParam) {
    if (message != WM_WINDOWPOSCHANGING)
        return;
    const auto* change = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!(change->flags & SWP_HIDEWINDOW) || GetActiveWindow() != window)
        return;
    // A dialog that ends has its owner enabled again before it hides.
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!owner || !IsWindowEnabled(owner))
        return;
    if (!(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_APPWINDOW) && !markedOwner()) {
        markedOwner() = owner;
        setAppWindow(owner, true);
    }
    SetActiveWindow(owner);
}

} // namespace vcl::win32

namespace vcl::ws {

int screenPixelsPerInch() {
    // Where the window went to a monitor of another density, that one is the program's now.
    if (const int moved = win32::movedDensity())
        return moved;
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi > 0 ? ppi : 96;
}

} // namespace vcl::ws
