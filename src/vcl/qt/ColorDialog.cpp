#include "vcl/WidgetSet.h"
#include "vcl/qt/ColorPickerDialog.h"

#include <QApplication>
#include <QPointer>

namespace vcl {

bool ws::runColorDialog(ColorChoice& working) {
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
