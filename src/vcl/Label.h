#pragma once

#include "vcl/Control.h"

namespace vcl {

namespace ws {
class LabelHandle;
}

/// What a label says of itself beyond its caption, worked out from what it shows now.
struct TLabelDescription {
    std::string accessibleName;
    std::string accessibleDescription;
    std::string hint;
};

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

    /// Fires onDblClick; a double-click of the mouse, the short cut and a scripted one all come
    /// here.
    void dblClick();
    TShortCut shortCut() const { return shortCut_; }
    /// A key that double-clicks the label from anywhere in its form.
    void setShortCut(TShortCut key);
    TNotifyEvent onDblClick;
    /// Asked again after every change of the caption, the font or the colours, so that the hint
    /// and what a screen reader hears follow what the label shows.
    std::function<TLabelDescription(const TLabel& label)> onDescribe;
    /// Asks onDescribe again now.
    void describe();

    void load(const ControlProps& props) override;
    void rescale(const TRect& bounds, const std::optional<TFont>& font) override;
    void parentColorChanged() override;
    void parentFontChanged() override;

private:
    ws::LabelHandle& label() const;
    void applyColors();
    void autoSize();

    std::string caption_;
    TFont font_;
    bool parentFont_ = true;
    TShortCut shortCut_;
};

} // namespace vcl
