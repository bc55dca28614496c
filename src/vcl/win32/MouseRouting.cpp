/*
 * Turns a form's mouse messages into calls on its windowless controls, searching from the back of
 * the list so that the topmost is asked first. A press stores the control it hits in captured_;
 * moves and the release then go to that control wherever the pointer is, until the release, a lost
 * capture or remove() clears it.
 */
#include "vcl/win32/MouseRouting.h"

#include <windowsx.h>

#include <algorithm>

namespace vcl::win32 {

bool MouseRouting::handle(HWND form, UINT message, WPARAM wParam, LPARAM lParam, ToolTips& tips) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL)
        tips.relay(message, wParam, lParam, controls_);
    switch (message) {
    case WM_LBUTTONDBLCLK: {
        // The second press of a quick pair: a label's double-click, or on a button a press
        // like the first.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (auto c = controls_.rbegin(); c != controls_.rend(); ++c)
            if ((*c)->doubleClicked(at))
                return true;
        [[fallthrough]];
    }
    case WM_LBUTTONDOWN: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const auto found = std::find_if(controls_.rbegin(), controls_.rend(),
                                        [&](Windowless* c) { return c->hit(at); });
        if (found != controls_.rend()) {
            captured_ = *found;
            SetCapture(form);
            captured_->mouseDown(at);
        }
        return true;
    }
    case WM_MOUSEMOVE:
        if (captured_)
            captured_->mouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
    case WM_LBUTTONUP:
        if (Windowless* control = captured_) {
            // Released first: the click may run a modal dialog.
            captured_ = nullptr;
            // ReleaseCapture() sends WM_CAPTURECHANGED before it returns. With captured_ already
            // null that case does nothing; otherwise mouseLost() would clear a button's pressed
            // state and mouseUp() would see no click.
            ReleaseCapture();
            control->mouseUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        }
        return true;
    case WM_CAPTURECHANGED:
        if (Windowless* control = captured_) {
            captured_ = nullptr;
            control->mouseLost();
        }
        return true;
    default:
        return false;
    }
}

// Without this, a later move or release would still be sent to a control that has left the form.
void MouseRouting::remove(const Windowless* control) {
    if (captured_ == control)
        captured_ = nullptr;
}

} // namespace vcl::win32
