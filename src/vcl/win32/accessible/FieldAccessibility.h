#pragma once

// What a screen reader reads of the entry field, through Microsoft Active Accessibility: the
// system's standard object of the edit control, under the name its component gives it.

#include "vcl/win32/Window.h"

#include <string>

namespace vcl::win32 {

namespace accessible {
class Proxy;
}

/// The entry field's standard object under the field's own name and description.
class FieldAccessibility {
public:
    FieldAccessibility(const std::wstring& name, const std::wstring& description)
        : name_(name), description_(description) {}
    ~FieldAccessibility();
    FieldAccessibility(const FieldAccessibility&) = delete;
    FieldAccessibility& operator=(const FieldAccessibility&) = delete;

    /// Answers the field's WM_GETOBJECT for its client; returns whether it did.
    bool handle(HWND field, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    const std::wstring& name_;
    const std::wstring& description_;
    accessible::Proxy* object_ = nullptr;
};

} // namespace vcl::win32
