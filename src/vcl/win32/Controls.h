#pragma once

// The Win32 handles of the controls a form creates.

#include "vcl/WidgetSet.h"
#include "vcl/win32/Window.h"

namespace vcl::win32 {

/// What every control's handle does the same way here.
template <class Handle> class ControlHandle : public Handle {
public:
    // Neither tooltips nor names for assistive technology are shown by this back end yet: the
    // controls that would need them most are windowless, and have no accessible object of their
    // own.
    void setHint(const std::string&) override {}
    void setAccessibleName(const std::string&) override {}
    void setAccessibleDescription(const std::string&) override {}
};

std::unique_ptr<ws::LabelHandle> createLabel(FormWindow& form, std::function<void()> doubleClicked);
std::unique_ptr<ws::ButtonHandle> createButton(FormWindow& form, std::function<void()> clicked);
std::unique_ptr<ws::EditHandle> createEdit(FormWindow& form,
                                           std::function<void(const std::string&)> edited);

/// Runs the click of the speed button whose short cut `message` is, if it is one; returns whether
/// it was.
bool dispatchShortCut(const MSG& message);

/// A control's bounds as a GDI rectangle.
inline RECT toRect(const TRect& r) {
    return RECT{r.left, r.top, r.left + r.width, r.top + r.height};
}

} // namespace vcl::win32
