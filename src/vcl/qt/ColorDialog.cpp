#include "vcl/WidgetSet.h"
#include "vcl/qt/ColorPickerDialog.h"

#include <QApplication>
#include <QPointer>

namespace vcl {
namespace {

// Unlike Qt, which gives the focus back to the window's focus widget as the dialog hides, the
// focus goes back only once the caller has put the pick into the window. A screen reader told of
// the focus first reads the field's text, then reads it again as the new code arrives in it.
class ReturnOfFocus {
public:
    explicit ReturnOfFocus(QWidget* owner) : widget_(owner ? owner->focusWidget() : nullptr) {
        if (!widget_)
            return;
        // Taken once the dialog has the focus, so that the field is told of no loss of its own.
        watch_ = QObject::connect(qApp, &QApplication::focusChanged, widget_, [this] {
            if (held_ || !widget_ || QApplication::activeWindow() == widget_->window())
                return;
            held_ = true;
            policy_ = widget_->focusPolicy();
            widget_->clearFocus();
            // Else the window, active again with no focus widget, would take it as the next one.
            widget_->setFocusPolicy(Qt::NoFocus);
        });
    }
    ~ReturnOfFocus() {
        QObject::disconnect(watch_);
        if (!widget_ || !held_)
            return;
        widget_->setFocusPolicy(policy_);
        QMetaObject::invokeMethod(
            widget_,
            [widget = widget_] {
                if (widget && !widget->window()->focusWidget())
                    widget->setFocus(Qt::ActiveWindowFocusReason);
            },
            Qt::QueuedConnection);
    }
    ReturnOfFocus(const ReturnOfFocus&) = delete;
    ReturnOfFocus& operator=(const ReturnOfFocus&) = delete;

private:
    QPointer<QWidget> widget_;
    QMetaObject::Connection watch_;
    bool held_ = false;
    Qt::FocusPolicy policy_ = Qt::NoFocus;
};

} // namespace

bool ws::runColorDialog(ColorChoice& working, const std::string& description) {
    QWidget* owner = QApplication::activeWindow();
    // Built here and only here: a form holding the component pays nothing until the dialog opens.
    // Held by a guard, as the parent may take the dialog down with it while it runs.
    QPointer<ColorPickerDialog> dialog = new ColorPickerDialog(working, owner);
    // Spoken with the dialog's name as it opens; the title stays the dialog's own.
    dialog->setAccessibleDescription(QString::fromStdString(description));
    const ReturnOfFocus focusBack(owner);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    if (accepted)
        working = dialog->choice();
    delete dialog;
    return accepted;
}

} // namespace vcl
