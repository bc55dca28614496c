#pragma once

// The Win32 objects behind the components, for the back end and for tests of this back end.

#include <windows.h>

namespace vcl {
class TControl;
class TForm;
class TSpeedButton;
} // namespace vcl

namespace vcl::win32 {

/// Implemented by every handle that has a window of its own.
class NativeWindow {
public:
    virtual HWND hwnd() const = 0;

protected:
    ~NativeWindow() = default;
};

HWND nativeWindow(const TForm& form);
/// The control's own window; null for a control its form paints.
HWND nativeWidget(const TControl& control);

} // namespace vcl::win32

namespace vcl::win32 {

/// The hidden window that owns the forms and carries the program's task-bar entry.
HWND applicationWindow();

} // namespace vcl::win32
