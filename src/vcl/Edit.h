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
    void edited(const std::string& text);

    std::string text_;
};

/// `text` as a native text field holds it: malformed UTF-8 becomes U+FFFD, so that what the
/// component stores and what the field shows never disagree.
std::string normalizedUtf8(std::string_view text);

} // namespace vcl
