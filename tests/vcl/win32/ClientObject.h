#pragma once

// A reader's hold on a window's client object, as a screen reader in the test's own process takes
// it through Active Accessibility.

#include <doctest/doctest.h>

#include <windows.h>

#include <oleacc.h>

namespace {

/// The client object of `window`, which the caller releases.
inline IAccessible* clientObject(HWND window) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&object));
    REQUIRE(object);
    return object;
}

} // namespace
