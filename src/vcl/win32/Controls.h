#pragma once

// The Win32 handles of the controls a form creates.

#include "vcl/WidgetSet.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"

#include <functional>

namespace vcl::win32 {

/// A control's bounds as a GDI rectangle.
inline RECT toRect(const TRect& r) {
    return RECT{r.left, r.top, r.left + r.width, r.top + r.height};
}

/// What every control's handle does the same way here.
template <class Handle> class ControlHandle : public Handle {
public:
    // The windowless controls show their hints as tooltips; a control with a window of its own
    // has none here.
    void setHint(const std::string&) override {}
    void setAccessibleName(const std::string& utf8) override { accessibleName_ = toWide(utf8); }
    void setAccessibleDescription(const std::string& utf8) override {
        accessibleDescription_ = toWide(utf8);
    }

protected:
    std::wstring accessibleName_;
    std::wstring accessibleDescription_;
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
        repaint();
        rect_ = r;
        repaint();
        form_.tooltipChanged(this);
    }
    void setHint(const std::string& utf8) override {
        std::wstring hint = toWide(utf8);
        if (hint == hint_)
            return;
        hint_ = std::move(hint);
        form_.tooltipChanged(this);
    }
    const std::wstring& hint() const override { return hint_; }
    void setFont(const TFont& font) override {
        repaint();
        font_.reset(createFont(font));
        textChanged();
        repaint();
    }
    void setText(const std::string& utf8) override {
        repaint();
        announcing([&] { caption_ = toWide(utf8); });
        textChanged();
        repaint();
    }
    void setAccessibleName(const std::string& utf8) override {
        announcing([&] { ControlHandle<Handle>::setAccessibleName(utf8); });
    }
    void setAccessibleDescription(const std::string& utf8) override {
        announcing([&] { ControlHandle<Handle>::setAccessibleDescription(utf8); });
    }

protected:
    // A hidden form is painted whole when it shows: measuring how far the ink reaches for it
    // would only slow the start, where every caption and font is set before the form shows.
    void repaint() const {
        if (form_.showing())
            form_.invalidate(this->paintedRect());
    }

    /// The caption or the font is new: what was worked out from them is stale.
    virtual void textChanged() {}
    /// Its role and state, with the name and description the component gave it; without a name,
    /// its caption.
    Accessibility described(long role, long state) const {
        return {.role = role,
                .state = state,
                .name = this->accessibleName_.empty() ? caption_ : this->accessibleName_,
                .description = this->accessibleDescription_,
                .shortCut = {},
                .defaultAction = {}};
    }
    // A listener hears of a change of what it reads, once, and of nothing else.
    template <class Change> void announcing(Change change) {
        const Accessibility before = accessibility();
        change();
        const Accessibility after = accessibility();
        if (after.name != before.name)
            form_.accessibleChanged(*this, EVENT_OBJECT_NAMECHANGE);
        if (after.description != before.description)
            form_.accessibleChanged(*this, EVENT_OBJECT_DESCRIPTIONCHANGE);
    }

    FormWindow& form_;
    RECT rect_{};
    FontHolder font_;
    std::wstring caption_;
    std::wstring hint_;
};

/// The window of a form of this back end, which its new controls are placed on.
inline FormWindow& formWindow(ws::FormHandle& form) {
    return dynamic_cast<FormWindow&>(form);
}

/// Runs what the short cut `message` is stands for, if it is one; returns whether it was.
bool dispatchShortCut(const MSG& message);
/// Makes Ctrl+`key` (with Shift where it says so) on `form` run `pressed`, until
/// removeShortCuts(`owner`).
void addShortCut(HWND form, TShortCut key, const void* owner, std::function<void()> pressed);
void removeShortCuts(const void* owner);
/// `key` as a reader names it in the user's language: "Ctrl+T", "Strg+Shift+C".
std::wstring shortCutText(TShortCut key);

} // namespace vcl::win32
