/*
 * Mirrors the caption and key in the native button and routes its clicks through click() to
 * onClick. The font is not stored here but read from the form whenever it is applied.
 */
#include "vcl/SpeedButton.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TSpeedButton::TSpeedButton(TForm* owner) : TControl(owner) {
    setHandle(owner->handle()->createButton([this] { click(); }));
    // The form announces only later font changes, so its present font is applied here, once the
    // handle exists.
    parentFontChanged();
}

void TSpeedButton::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    static_cast<ws::ButtonHandle*>(handle())->setText(caption_);
    changed("Caption");
}

void TSpeedButton::setShortCut(TShortCut key) {
    if (key == shortCut_)
        return;
    shortCut_ = key;
    static_cast<ws::ButtonHandle*>(handle())->setShortCut(shortCut_);
    changed("ShortCut");
}

void TSpeedButton::click() {
    if (onClick)
        onClick(this);
}

void TSpeedButton::load(const ControlProps& props) {
    TControl::load(props);
    setCaption(props.text);
    setShortCut(props.shortCut);
}

void TSpeedButton::parentFontChanged() {
    handle()->setFont(form()->font());
}

} // namespace vcl
