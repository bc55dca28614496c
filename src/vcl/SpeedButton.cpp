#include "vcl/SpeedButton.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TSpeedButton::TSpeedButton(TForm* owner) : TControl(owner) {
    setHandle(owner->handle()->createButton([this] { click(); }));
    parentFontChanged();
}

void TSpeedButton::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    static_cast<ws::ButtonHandle*>(handle())->setText(caption_);
    changed("Caption");
}

void TSpeedButton::click() {
    if (onClick)
        onClick(this);
}

void TSpeedButton::load(const ControlProps& props) {
    TControl::load(props);
    setCaption(props.text);
}

void TSpeedButton::parentFontChanged() {
    handle()->setFont(form()->font());
}

} // namespace vcl
