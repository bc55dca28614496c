#include "vcl/WidgetSet.h"
#include "vcl/qt/colordialog/ColorPickerDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace vcl::ws {

bool runColorDialog(ColorChoice& working, const std::string& description, const ColorWords& words) {
    // The last run's dialog, hidden since. A screen reader may still be reading the events of
    // that run, the new code among them, with the focus on one of its parts, and drops them only
    // while that part is still there to ask about.
    static QPointer<qt::ColorPickerDialog> previous;
    delete previous;
    // Built here and only here: a form holding the component pays nothing until the dialog opens.
    // Held by a guard, as the parent may take the dialog down with it while it runs.
    QPointer<qt::ColorPickerDialog> dialog =
        new qt::ColorPickerDialog(working, QApplication::activeWindow());
    // Spoken with the dialog's name as it opens; the title stays the dialog's own.
    dialog->setAccessibleDescription(QString::fromStdString(description));
    dialog->setColorWords(words);
    // Unlike QDialog::exec(), the dialog stays up until the caller has put the answer into its
    // window: a screen reader then drops the new text of the window's entry field as a change
    // outside the focus, and reads it once, as the field takes the focus back. Told of it after
    // the focus came back, Orca reads the field, then its new text again.
    dialog->keepShownOnAnswer();
    QEventLoop loop;
    QObject::connect(dialog, &qt::ColorPickerDialog::answered, &loop, &QEventLoop::quit);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->show();
    loop.exec(QEventLoop::DialogExec);
    if (!dialog)
        return false;
    const bool accepted = dialog->result() == QDialog::Accepted;
    if (accepted)
        working = dialog->choice();
    QMetaObject::invokeMethod(dialog, &QWidget::hide, Qt::QueuedConnection);
    previous = dialog;
    return accepted;
}

} // namespace vcl::ws
