#pragma once

#include "vcl/Control.h"

namespace vcl {

namespace ws {
class LabelHandle;
}

/// A one-line text that sizes itself to its caption and stands on its form's colour.
class TLabel : public TControl {
public:
    explicit TLabel(TForm* owner);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption);

    const TFont& font() const { return font_; }
    void setFont(const TFont& font);
    void setFontColor(TColor color);
    /// True while the label uses its form's font.
    bool parentFont() const { return parentFont_; }

    void load(const ControlProps& props) override;
    void parentColorChanged() override;
    void parentFontChanged() override;

private:
    ws::LabelHandle& label() const;
    void applyColors();
    void autoSize();

    std::string caption_;
    TFont font_;
    bool parentFont_ = true;
};

} // namespace vcl
