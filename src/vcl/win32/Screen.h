#pragma once

#include <windows.h>

namespace vcl::win32 {

/// The whole monitor that `window` is on, or the primary monitor for none.
RECT monitorOf(HWND window);

/// Moves `window` onto the monitor of `reference`: centred across, its top edge at 1/`share` of
/// the height left over.
void placeOnMonitorOf(HWND window, HWND reference, int share);

/// Around a modal window owned by `owner`: as the modal window goes, the owner is active again,
/// whatever was active before it opened. A form owned by the hidden application window stays out
/// of the task bar, and a window manager that hands the focus on only to windows in the task bar
/// would otherwise hand it to another program: for that moment the owner counts as one of them.
class KeptActivation {
public:
    explicit KeptActivation(HWND owner) : owner_(owner) {}
    ~KeptActivation();
    KeptActivation(const KeptActivation&) = delete;
    KeptActivation& operator=(const KeptActivation&) = delete;

    /// For the modal window's procedure, with each of its messages; the message goes on as it
    /// would.
    static void handle(HWND window, UINT message, LPARAM lParam);

private:
    HWND owner_;
};

} // namespace vcl::win32
