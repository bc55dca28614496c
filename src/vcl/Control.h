#pragma once

#include "vcl/Component.h"
#include "vcl/Font.h"
#include "vcl/Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vcl {

namespace ws {
class ControlHandle;
}

class TForm;

/// An event with only its sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// A key pressed with Ctrl, and with Shift where `shift`: an upper-case letter, or 0 for none.
struct TShortCut {
    char key = 0;
    bool shift = false; ///< Ctrl+Shift rather than Ctrl
    friend bool operator==(TShortCut, TShortCut) = default;
};

/// Ctrl with `letter`.
constexpr TShortCut ctrl(char letter) {
    return {letter};
}
/// Ctrl+Shift with `letter`.
constexpr TShortCut ctrlShift(char letter) {
    return {letter, true};
}

/// What a stored layout gives one control.
struct ControlProps {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text = {};
    std::optional<TFont> font = std::nullopt; ///< none: the control uses its form's font
    std::string hint = {};
    std::string accessibleName = {};
    std::string accessibleDescription = {};
    TShortCut shortCut = {}; ///< a button's key, or the key that double-clicks a label
};

/// A visible component placed on a form.
class TControl : public TComponent {
public:
    explicit TControl(TForm* owner);
    ~TControl() override;

    TForm* form() const { return form_; }
    /// The back end's native control, for the back end and its tests.
    ws::ControlHandle* handle() const { return handle_.get(); }

    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setBounds(int left, int top, int width, int height);

    /// The text shown when the pointer rests on the control.
    const std::string& hint() const { return hint_; }
    void setHint(std::string_view hint);
    /// What a screen reader says of the control; empty: what the control shows.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(std::string_view name);
    const std::string& accessibleDescription() const { return accessibleDescription_; }
    void setAccessibleDescription(std::string_view description);

    /// Applies stored properties; no event fires while a layout loads.
    virtual void load(const ControlProps& props);
    /// Takes the place and the own font (none: its form's) its layout gives it at a new density.
    virtual void rescale(const TRect& bounds, const std::optional<TFont>& font);

    /// Called by the form after its colour or font changed.
    virtual void parentColorChanged() {}
    virtual void parentFontChanged() {}

protected:
    void setHandle(std::unique_ptr<ws::ControlHandle> handle);

private:
    TForm* form_;
    std::unique_ptr<ws::ControlHandle> handle_;
    TRect bounds_;
    std::string hint_;
    std::string accessibleName_;
    std::string accessibleDescription_;
};

} // namespace vcl
