#include "vcl/ColorDialog.h"

#include "vcl/ScreenPick.h"
#include "vcl/Translate.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {}

void TColorDialog::setColor(Rgb value) {
    value = value.plain(); // a colour value never carries a top byte
    if (value == choice_.color)
        return;
    choice_.color = value;
    changed("Color");
}

void TColorDialog::setDescription(std::string_view description) {
    if (description == description_)
        return;
    description_ = description;
    changed("Description");
}

bool TColorDialog::Execute() {
    ColorChoice working = choice_;
    const bool confirmed = runner_ ? runner_(working) : runDialog(working);
    if (!confirmed)
        return false;
    // Custom colours first, so that whoever watches the colour change sees both already stored.
    choice_.customColors = working.customColors;
    setColor(working.color);
    return true;
}

bool TColorDialog::runDialog(ColorChoice& working) {
    return ws::runColorDialog(
        working, description_,
        {.name = onNameColor, .channels = spokenChannels, .pick = pickWords(onNameColor)});
}

} // namespace vcl
