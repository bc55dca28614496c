#include "vcl/qt/Controls.h"
#include "vcl/qt/EntryField.h"
#include "vcl/qt/Native.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace vcl::qt {
namespace {

// Holds its whole text selected until it first takes the focus, and leaves the selection alone
// after. Selected as the text arrives rather than as the focus comes: a screen reader reads the
// selection with the focus, and told of the selection while the field has the focus already, it
// would say the code and "selected" once more before it.
class Field : public EntryField {
public:
    void showText(const QString& text) {
        setText(text);
        if (!focusedBefore_)
            selectAll();
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        focusedBefore_ = true;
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
        edit_->showText(QString::fromStdString(utf8));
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
