#pragma once

// The Win32 handles of the controls a form creates.

#include "vcl/WidgetSet.h"
#include "vcl/win32/Window.h"

namespace vcl::win32 {

std::unique_ptr<ws::LabelHandle> createLabel(FormWindow& form);
std::unique_ptr<ws::ButtonHandle> createButton(FormWindow& form, std::function<void()> clicked);
std::unique_ptr<ws::EditHandle> createEdit(FormWindow& form,
                                           std::function<void(const std::string&)> edited);

/// A control's bounds as a GDI rectangle.
inline RECT toRect(const TRect& r) {
    return RECT{r.left, r.top, r.left + r.width, r.top + r.height};
}

} // namespace vcl::win32
