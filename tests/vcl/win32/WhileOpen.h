#pragma once

// Looks at a modal window of the back end's (a dialog, a message box) from inside its modal loop.

#include <windows.h>

#include <functional>
#include <string>

/// Runs `look` on the active window once there is one, from a timer of the thread's, so from
/// inside the modal loop of whatever the caller opens next.
struct WhileOpen {
    static inline std::function<void(HWND)> look;

    static void CALLBACK tick(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND dialog = GetActiveWindow();
        if (!dialog || !look)
            return;
        KillTimer(nullptr, timer);
        auto once = std::move(look);
        look = nullptr;
        once(dialog);
    }

    WhileOpen(std::function<void(HWND)> f) {
        look = std::move(f);
        SetTimer(nullptr, 0, 50, tick);
    }
    ~WhileOpen() { look = nullptr; }
};

inline std::wstring textOf(HWND w) {
    wchar_t text[512] = {};
    GetWindowTextW(w, text, 512);
    return text;
}

/// The control of a message box that shows its message: the one that is not its button.
inline HWND messageLabel(HWND box) {
    HWND label = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (child != GetDlgItem(box, IDOK))
            label = child;
    return label;
}
