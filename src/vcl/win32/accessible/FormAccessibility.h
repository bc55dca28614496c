#pragma once

// What a screen reader reads of a form, through Microsoft Active Accessibility: its windowless
// controls as the children of its client object, beside its child windows.

#include "vcl/win32/Window.h"

#include <vector>

#include <windows.h>

namespace vcl::win32 {

namespace accessible {
class Proxy;
}

/// The client object of a form, made on the first WM_GETOBJECT and cut off when this goes.
class FormAccessibility {
public:
    /// `controls` are the form's windowless controls, in any order.
    FormAccessibility(const FormWindow& form, const std::vector<Windowless*>& controls);
    ~FormAccessibility();
    FormAccessibility(const FormAccessibility&) = delete;
    FormAccessibility& operator=(const FormAccessibility&) = delete;

    /// Answers `message` where it is this object's: the form's WM_GETOBJECT for its client, or a
    /// default action it posted to the form. Returns whether it was.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    /// Tells listeners of `event` (EVENT_OBJECT_NAMECHANGE, ...) on `control`, from the message
    /// loop: a change made in several steps (a colour, then a code) is told once, whole.
    void changed(const Windowless& control, DWORD event) const;
    /// The same for the object of `child`, one of the form's child windows.
    void changed(HWND child, DWORD event) const;
    /// `control` goes: nothing is told of it any more.
    void forget(const Windowless& control);

    /// One child of the client object: a windowless control or a child window.
    struct Part {
        Windowless* control = nullptr;
        HWND window = nullptr;
        RECT rect{}; ///< in client coordinates
    };
    /// The children in reading order, which is their tab order too: top to bottom, then left to
    /// right. Child ids count from 1 in this order.
    std::vector<Part> parts() const;
    HWND hwnd() const { return form_.hwnd(); }
    /// Runs `control`'s default action later, from the form's own message loop: a remote caller
    /// waits for none of what it does (a modal dialog, say).
    void postDefaultAction(const Windowless& control) const;

private:
    const FormWindow& form_;
    const std::vector<Windowless*>& controls_;
    accessible::Proxy* object_ = nullptr;

    // What is to be told once the change in hand is done, in the order it came, each once.
    struct Pending {
        const Windowless* control = nullptr;
        HWND child = nullptr;
        DWORD event = 0;
        bool operator==(const Pending&) const = default;
    };
    void tell(Pending pending) const;
    void tellPending() const;
    mutable std::vector<Pending> pending_;
};

} // namespace vcl::win32
