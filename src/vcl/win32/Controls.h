#pragma once

// The Win32 handles of the controls a form creates.

#include "vcl/WidgetSet.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"

namespace vcl::win32 {

/// A control's bounds as a GDI rectangle.
inline RECT toRect(const TRect& r) {
    return RECT{r.left, r.top, r.left + r.width, r.top + r.height};
}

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

/// A control without a window of its own: its form paints its rectangle, in its font and with
/// its caption, again after each of them changes.
template <class Handle> class WindowlessHandle : public ControlHandle<Handle>, public Windowless {
public:
    explicit WindowlessHandle(FormWindow& form) : form_(form) { form_.addWindowless(this); }
    ~WindowlessHandle() override {
        form_.removeWindowless(this);
        form_.invalidate(rect_);
    }

    const RECT& rect() const override { return rect_; }
    void setBounds(const TRect& bounds) override {
        const RECT r = toRect(bounds);
        if (r == rect_)
            return;
        form_.invalidate(rect_);
        rect_ = r;
        form_.invalidate(rect_);
    }
    void setFont(const TFont& font) override {
        font_.reset(createFont(font));
        form_.invalidate(rect_);
    }
    void setText(const std::string& utf8) override {
        caption_ = toWide(utf8);
        form_.invalidate(rect_);
    }

protected:
    FormWindow& form_;
    RECT rect_{};
    FontHolder font_;
    std::wstring caption_;
};

std::unique_ptr<ws::LabelHandle> createLabel(FormWindow& form, std::function<void()> doubleClicked);
std::unique_ptr<ws::ButtonHandle> createButton(FormWindow& form, std::function<void()> clicked);
std::unique_ptr<ws::EditHandle> createEdit(FormWindow& form,
                                           std::function<void(std::string)> edited);

/// Runs the click of the speed button whose short cut `message` is, if it is one; returns whether
/// it was.
bool dispatchShortCut(const MSG& message);

} // namespace vcl::win32
