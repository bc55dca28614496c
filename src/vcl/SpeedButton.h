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

    /// A key that clicks the button from anywhere in its form, its entry field included.
    TShortCut shortCut() const { return shortCut_; }
    void setShortCut(TShortCut key);

    /// What the button does in the program's language; a screen reader hears the caption, then
    /// this where it differs from the caption, so that a caption of another language is spoken
    /// with its sense and a speech-input user can still say what the button shows.
    const std::string& meaning() const { return meaning_; }
    void setMeaning(std::string_view meaning);

    void load(const ControlProps& props) override;
    void parentFontChanged() override;

private:
    void nameForReader();

    std::string caption_;
    std::string meaning_;
    TShortCut shortCut_;
};

} // namespace vcl
