#pragma once

#include "vcl/Control.h"

namespace vcl {

/// A single-line entry field with no length limit.
class TEdit : public TControl {
public:
    explicit TEdit(TForm* owner);

    const std::string& text() const { return text_; }
    /// A different text fires onChange once, inside this call; the same text does nothing.
    void setText(std::string_view text);

    /// Fires onChange; typing, pasting, deleting and setText all come here.
    void change();
    TNotifyEvent onChange;
    /// What a screen reader hears of the text besides the text itself, asked again after every
    /// change of it; it goes before the stored accessible description.
    std::function<std::string(const TEdit& edit)> onDescribe;
    /// Asks onDescribe again now.
    void describe();

    void load(const ControlProps& props) override;
    void parentFontChanged() override;

private:
    /// Takes `text` over, leaving the old text in its place.
    void edited(std::string& text);

    std::string text_;
};

/// `text` as a native text field holds it, so that what the component stores and what the field
/// shows never disagree: each maximal run of malformed UTF-8 becomes one U+FFFD, as Unicode
/// recommends. A byte that begins no character (C0, C1, F5 to FF, a lone continuation) is a run of
/// its own, and so is each byte of an encoded surrogate (ED A0 to ED BF) or an overlong form; a
/// sequence cut short is one run.
std::string normalizedUtf8(std::string_view text);

} // namespace vcl
