#include "vcl/qt/Controls.h"
#include "vcl/qt/EntryField.h"
#include "vcl/qt/Native.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace vcl::qt {
namespace {

// Selects its whole text the first time it takes the focus and leaves the selection alone after.
// Selected as its window first becomes active, just before the focus comes, rather than as it
// comes: a screen reader reads the selection with the focus, and would hear of it first as well.
class Field : public EntryField {
protected:
    void changeEvent(QEvent* event) override {
        EntryField::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !focusedBefore_ &&
            !hasFocus())
            selectAll();
    }
    void focusInEvent(QFocusEvent* event) override {
        if (!focusedBefore_) {
            focusedBefore_ = true;
            if (!hasSelectedText())
                selectAll();
        }
        EntryField::focusInEvent(event);
    }

private:
    bool focusedBefore_ = false;
};

class EditHandle final : public ControlHandle<ws::EditHandle> {
public:
    EditHandle(QWidget* parent, std::function<void(const std::string&)> edited) : edit_(new Field) {
        QObject::connect(
            edit_, &EntryField::textChanged, edit_,
            [edited = std::move(edited)](const QString& text) { edited(text.toStdString()); });
        adopt(parent, edit_);
    }
    ~EditHandle() override { delete edit_; }

    QWidget* widget() const override { return edit_; }
    void setText(const std::string& utf8) override {
        const QSignalBlocker block(edit_);
        edit_->setText(QString::fromStdString(utf8));
    }

private:
    Field* edit_;
};

} // namespace

std::unique_ptr<ws::EditHandle> createEdit(QWidget* parent,
                                           std::function<void(const std::string&)> edited) {
    return std::make_unique<EditHandle>(parent, std::move(edited));
}

} // namespace vcl::qt
