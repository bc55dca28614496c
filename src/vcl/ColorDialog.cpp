#include "vcl/ColorDialog.h"

#include "vcl/ColorPickerDialog.h"

#include <QApplication>
#include <QPointer>

namespace vcl {

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {}

void TColorDialog::setColor(std::uint32_t value) {
    value &= 0xFFFFFF; // a colour value never carries a top byte
    if (value == choice_.color)
        return;
    choice_.color = value;
    changed("Color");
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
    // Built here and only here: a form holding the component pays nothing until the dialog opens.
    // Held by a guard, as the parent may take the dialog down with it while it runs.
    QPointer<ColorPickerDialog> dialog =
        new ColorPickerDialog(working, QApplication::activeWindow());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    if (accepted)
        working = dialog->choice();
    delete dialog;
    return accepted;
}

} // namespace vcl
