#pragma once

#include "vcl/Control.h"

class QLineEdit;
class QString;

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

    void load(const ControlProps& props) override;
    void parentFontChanged() override;

private:
    QLineEdit* edit() const;
    void edited(const QString& text);

    std::string text_;
};

} // namespace vcl
