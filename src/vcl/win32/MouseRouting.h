#pragma once

// The mouse of a form's windowless controls. They have no window to receive it, so their form
// takes it for them: each message goes to the control under the pointer, or to the one that holds
// the mouse, and the tooltips that show the controls' hints see them all.

#include "vcl/win32/ToolTips.h"
#include "vcl/win32/Window.h"

#include <vector>

namespace vcl::win32 {

/// Routes one form's mouse messages to its windowless controls.
class MouseRouting {
public:
    /// `controls` are the form's windowless controls, the last the topmost.
    explicit MouseRouting(const std::vector<Windowless*>& controls) : controls_(controls) {}

    /// Takes `message` where it is the mouse's: `tips` see every mouse message but the wheel's,
    /// and a press, a move or a release goes to the control it concerns. Returns whether it was
    /// the controls'; the form then answers 0.
    bool handle(HWND form, UINT message, WPARAM wParam, LPARAM lParam, ToolTips& tips);
    /// `control` leaves the form: it hears no more of the mouse.
    void remove(const Windowless* control);

private:
    const std::vector<Windowless*>& controls_;
    Windowless* captured_ = nullptr; // the control that holds the mouse
};

} // namespace vcl::win32
