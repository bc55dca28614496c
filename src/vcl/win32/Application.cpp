#include "vcl/WidgetSet.h"
#include "vcl/win32/Controls.h"
#include "vcl/win32/Density.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"

#include <windows.h>

namespace vcl::win32 {
namespace {

constexpr wchar_t kApplicationClass[] = L"VclApplication";
// Posted to the application window: bring the program's front window forward, once the
// activation that asked for it is over.
constexpr UINT kActivateFront = WM_APP + 1;

HWND& applicationHandle() {
    static HWND handle = nullptr;
    return handle;
}

std::wstring& applicationTitle() {
    static std::wstring title;
    return title;
}

LRESULT CALLBACK applicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        // The task-bar entry activates this window; the user meant the form.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            PostMessageW(hwnd, kActivateFront, 0, 0);
            return 0;
        }
        break;
    case kActivateFront:
        if (HWND front = frontWindow(); front && GetForegroundWindow() == hwnd) {
            // A form minimised by itself comes back too: the entry is the only way to it.
            if (IsIconic(front))
                ShowWindow(front, SW_RESTORE);
            SetActiveWindow(front);
        }
        return 0;
    case WM_SYSCOMMAND:
        // The task-bar entry's close command closes the form, through its close event.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            if (HWND front = GetLastActivePopup(hwnd); front != hwnd && IsWindowEnabled(front))
                PostMessageW(front, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_CLOSE:
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: the program goes without its close event and without the message.
        if (wParam)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

HINSTANCE moduleInstance() {
    static const HINSTANCE instance = GetModuleHandleW(nullptr);
    return instance;
}

HWND applicationWindow() {
    return applicationHandle();
}

HICON programIcon(bool small) {
    const int cx = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    const int cy = GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON);
    if (HANDLE icon = LoadImageW(moduleInstance(), L"MAINICON", IMAGE_ICON, cx, cy, LR_SHARED))
        return static_cast<HICON>(icon);
    return LoadIconW(nullptr, IDI_APPLICATION);
}

void showApplicationWindow() {
    // No size: the window is there for its task-bar entry, never to be seen.
    if (HWND app = applicationHandle(); app && !IsWindowVisible(app))
        SetWindowPos(app, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

HWND frontWindow() {
    HWND app = applicationHandle();
    if (!app)
        return nullptr;
    HWND front = GetLastActivePopup(app);
    if (front == app || !IsWindowVisible(front)) {
        // None was active yet: the highest of the windows it owns that show.
        front = nullptr;
        for (HWND w = GetTopWindow(nullptr); w && !front; w = GetWindow(w, GW_HWNDNEXT))
            if (GetWindow(w, GW_OWNER) == app && IsWindowVisible(w))
                front = w;
        if (!front)
            return nullptr;
    }
    // A form under a modal dialog hands over to the dialog.
    if (!IsWindowEnabled(front))
        front = GetLastActivePopup(front);
    return front;
}

} // namespace vcl::win32

namespace vcl::ws {

void initialize(const std::string&) {
    using namespace win32;
    if (applicationHandle())
        return;
    declareDensityAwareness();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = applicationProc;
    windowClass.hInstance = moduleInstance();
    windowClass.hIcon = programIcon(false);
    windowClass.hIconSm = programIcon(true);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);

    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    applicationHandle() =
        CreateWindowExW(0, kApplicationClass, applicationTitle().c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x, y,
                        0, 0, nullptr, nullptr, moduleInstance(), nullptr);
}

void runLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (win32::dispatchShortCut(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void quit() {
    PostQuitMessage(0);
}

void finalize() {
    if (HWND& app = win32::applicationHandle()) {
        DestroyWindow(app);
        app = nullptr;
    }
}

void setApplicationTitle(const std::string& utf8) {
    win32::applicationTitle() = win32::toWide(utf8);
    if (HWND app = win32::applicationHandle())
        SetWindowTextW(app, win32::applicationTitle().c_str());
}

} // namespace vcl::ws
