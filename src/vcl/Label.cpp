#include "vcl/Label.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TLabel::TLabel(TForm* owner) : TControl(owner), font_(owner->font()) {
    setHandle(ws::createLabel(*owner->handle(), [this] { dblClick(); }));
    label().setFont(font_);
    applyColors();
}

ws::LabelHandle& TLabel::label() const {
    return static_cast<ws::LabelHandle&>(*handle());
}

void TLabel::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    label().setText(caption_);
    changed("Caption");
    autoSize();
    describe();
}

void TLabel::setFont(const TFont& font) {
    parentFont_ = false;
    if (font == font_)
        return;
    const bool onlyColor = TFont{font.name, font.height, font.bold, font_.color} == font_;
    font_ = font;
    if (!onlyColor)
        label().setFont(font_);
    applyColors();
    changed("Font");
    autoSize();
    describe();
}

void TLabel::setFontColor(TColor color) {
    if (color == font_.color)
        return;
    parentFont_ = false;
    font_.color = color;
    applyColors();
    changed("Font.Color");
    describe();
}

void TLabel::load(const ControlProps& props) {
    TControl::load(props);
    if (props.font) {
        setFont(*props.font);
    } else {
        parentFont_ = true;
        parentFontChanged();
    }
    setCaption(props.text);
    setShortCut(props.shortCut);
    autoSize();
}

void TLabel::setShortCut(TShortCut key) {
    if (key == shortCut_)
        return;
    shortCut_ = key;
    label().setShortCut(shortCut_);
    changed("ShortCut");
}

// As it was loaded: the place, then the font, and the size its text takes in it.
void TLabel::rescale(const TRect& bounds, const std::optional<TFont>& font) {
    TControl::rescale(bounds, font);
    if (font)
        setFont(*font);
    autoSize();
}

void TLabel::parentColorChanged() {
    applyColors();
    describe();
}

void TLabel::dblClick() {
    if (onDblClick)
        onDblClick(this);
}

// What follows from the label's state is shown as it is worked out: nobody set it, so nobody is
// told of it as of a property change.
void TLabel::describe() {
    if (!onDescribe)
        return;
    const TLabelDescription d = onDescribe(*this);
    handle()->setAccessibleName(d.accessibleName);
    handle()->setAccessibleDescription(d.accessibleDescription);
    handle()->setHint(d.hint);
}

void TLabel::parentFontChanged() {
    if (!parentFont_ || font_ == form()->font())
        return;
    font_ = form()->font();
    label().setFont(font_);
    applyColors();
    autoSize();
    describe();
}

// The label paints its own rectangle in its form's colour, so it follows every change of it.
void TLabel::applyColors() {
    label().setColors(resolveColor(form()->color()), resolveColor(font_.color));
}

void TLabel::autoSize() {
    const ws::Size extent = label().textExtent();
    setBounds(left(), top(), extent.width, extent.height);
}

} // namespace vcl
