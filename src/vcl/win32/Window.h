#pragma once

// What the back end's files share: the module, the application window that owns every form, and
// the form's native window as its controls see it.

#include <windows.h>

#include <string>

namespace vcl::win32 {

HINSTANCE moduleInstance();
/// The hidden window that owns the forms and the program's task-bar entry; null before
/// initialisation.
HWND applicationWindow();
/// The program's icon, big or small; the system's application icon where the resource is missing.
HICON programIcon(bool small);

/// What a screen reader is told of a control without a window of its own.
struct Accessibility {
    long role = 0;  ///< ROLE_SYSTEM_...
    long state = 0; ///< STATE_SYSTEM_...
    std::wstring name;
    std::wstring description;
    std::wstring shortCut;      ///< the key that does the default action, as the user reads it
    std::wstring defaultAction; ///< empty for none
};

/// A control that has no window of its own: its form paints it and hands it the mouse.
class Windowless {
public:
    virtual ~Windowless() = default;
    virtual Accessibility accessibility() const = 0;
    /// What accDoDefaultAction does; nothing where the control has no default action.
    virtual void doDefaultAction() {}
    virtual const RECT& rect() const = 0;
    /// Where its painting may reach: its rectangle, and for text whose ink goes past its
    /// advance, as far as the ink goes.
    virtual RECT paintedRect() const { return rect(); }
    virtual void paint(HDC dc) = 0;
    /// The text of its tooltip; empty for none.
    virtual const std::wstring& hint() const = 0;
    /// Whether a mouse press at `point` (client coordinates) is this control's.
    virtual bool hit(POINT point) const {
        (void)point;
        return false;
    }
    virtual void mouseDown(POINT) {}
    virtual void mouseMove(POINT) {}
    virtual void mouseUp(POINT) {}
    /// The mouse was taken away before the button came up.
    virtual void mouseLost() {}
    /// A double-click at `point`; returns whether this control took it.
    virtual bool doubleClicked(POINT point) {
        (void)point;
        return false;
    }
};

/// A child window whose notifications its form passes back to it.
class ChildWindow {
public:
    /// A WM_COMMAND notification `code` from this child.
    virtual void notified(WORD code) = 0;

protected:
    ~ChildWindow() = default;
};

/// The form's window, as the controls on it use it.
class FormWindow {
public:
    virtual HWND hwnd() const = 0;
    virtual void addWindowless(Windowless* control) = 0;
    virtual void removeWindowless(Windowless* control) = 0;
    /// The control's hint or rectangle changed: its tooltip follows.
    virtual void tooltipChanged(Windowless* control) = 0;
    /// The child window that gets the focus whenever the form is activated.
    virtual void setFocusTarget(HWND child) = 0;
    /// `control`'s accessible name or description changed: EVENT_OBJECT_NAMECHANGE, ... Told
    /// once the change in hand is whole, from the message loop.
    virtual void accessibleChanged(const Windowless& control, DWORD event) const = 0;
    /// The same for a child window's own object: its value, its description.
    virtual void accessibleChanged(HWND child, DWORD event) const = 0;
    /// Whether anything drawn now would be seen: a hidden form is painted whole when it shows.
    bool showing() const {
        const HWND window = hwnd();
        return window && IsWindowVisible(window);
    }
    void invalidate(const RECT& r) const { invalidateArea(&r); }
    /// The whole client area.
    void invalidate() const { invalidateArea(nullptr); }

protected:
    ~FormWindow() = default;

private:
    void invalidateArea(const RECT* r) const {
        // A null window would mean every window on the desktop.
        if (showing())
            InvalidateRect(hwnd(), r, TRUE);
    }
};

inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

} // namespace vcl::win32

namespace vcl::win32 {

/// Puts the application window, and so the program's task-bar entry, on the desktop.
void showApplicationWindow();
/// The form or dialog the program has in front: where the task-bar entry sends the user.
HWND frontWindow();

} // namespace vcl::win32
