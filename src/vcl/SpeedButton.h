#pragma once

#include "vcl/Control.h"

namespace vcl {

/// A push button that never takes the keyboard focus and keeps the button-face colour.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TForm* owner);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption);

    /// Fires onClick; a mouse click and a scripted click both come here.
    void click();
    TNotifyEvent onClick;

    void load(const ControlProps& props) override;
    void parentFontChanged() override;

private:
    std::string caption_;
};

} // namespace vcl
