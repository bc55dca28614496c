#pragma once

// The tooltips of a form's windowless controls, shown by the system's tooltip control.

#include "vcl/win32/Window.h"

#include <vector>

namespace vcl::win32 {

/// One tooltip control for one form, with a tool for each windowless control on it. It is made
/// the first time the pointer moves over the form, so that a start without the mouse pays
/// nothing for it; until then changes are only remembered by the controls themselves.
class ToolTips {
public:
    explicit ToolTips(HWND form) : form_(form) {}
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    /// Hands the tooltip control one of the form's mouse messages; the first one makes it, with
    /// a tool for each of `controls`.
    void relay(UINT message, WPARAM wParam, LPARAM lParam,
               const std::vector<Windowless*>& controls);
    void add(const Windowless* control);
    /// The control's hint or rectangle changed.
    void update(const Windowless* control);
    void remove(const Windowless* control);
    /// The tooltip control's custom-draw notification, sent to the form: whether it was, and
    /// then what to answer.
    bool customDraw(LPARAM lParam, LRESULT& result) const;
    /// The form went to a monitor of `pixelsPerInch`: the tips' text takes the system's tooltip
    /// font there.
    void setDensity(int pixelsPerInch);

private:
    void create(const std::vector<Windowless*>& controls);
    void fitMargin();

    HWND form_;
    HWND tip_ = nullptr;
    bool tried_ = false;
    HFONT font_ = nullptr; // the system's own until the density changes
    int overhang_ = 0;     // the room added on the right for the font's ink
};

} // namespace vcl::win32
