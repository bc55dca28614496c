/*
 * Keeps a button's caption, meaning and shortcut in step with its native handle. A setter given
 * the value it already holds returns early; otherwise it stores the value and reports the change.
 * Caption and meaning together form the accessible name, rebuilt when either changes.
 */
#include "vcl/SpeedButton.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TSpeedButton::TSpeedButton(TForm* owner) : TControl(owner) {
    setHandle(ws::createButton(*owner->handle(), [this] { click(); }));
    // Needs the handle set above, since it puts the form's font on it.
    parentFontChanged();
}

void TSpeedButton::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    static_cast<ws::ButtonHandle*>(handle())->setText(caption_);
    changed("Caption");
    nameForReader();
}

void TSpeedButton::setMeaning(std::string_view meaning) {
    if (meaning == meaning_)
        return;
    meaning_ = meaning;
    changed("Meaning");
    nameForReader();
}

void TSpeedButton::nameForReader() {
    // Caption "Abrir" with meaning "Open" gives "Abrir: Open"; an empty or identical meaning gives
    // an empty name.
    setAccessibleName(meaning_.empty() || meaning_ == caption_ ? std::string()
                                                               : caption_ + ": " + meaning_);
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
    // The layout's accessible name of a button is its meaning, which the name is made from.
    ControlProps own = props;
    own.accessibleName.clear();
    TControl::load(own);
    setCaption(props.text);
    setMeaning(props.accessibleName);
    setShortCut(props.shortCut);
}

void TSpeedButton::parentFontChanged() {
    handle()->setFont(form()->font());
}

} // namespace vcl
