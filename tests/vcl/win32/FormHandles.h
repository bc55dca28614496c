#pragma once

// The main window's Win32 handles, for the tests that reach it as the system sees it.

#include "../MainWindow.h"

#include "vcl/win32/Native.h"

namespace {

inline HWND window() {
    return vcl::win32::nativeWindow(*Form1);
}

inline HWND field() {
    return vcl::win32::nativeWidget(*Form1->Edit1);
}

} // namespace
