#include "vcl/qt/Controls.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/LongText.h"
#include "vcl/qt/Native.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace vcl::qt {
namespace {

// Selects its whole text the first time it takes the focus and leaves the selection alone after.
class LineEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (!focusedBefore_) {
            focusedBefore_ = true;
            selectAll();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (bigEditKey(this, event))
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
    }

private:
    bool focusedBefore_ = false;
};

class EditHandle final : public ControlHandle<ws::EditHandle> {
public:
    EditHandle(QWidget* parent, std::function<void(const std::string&)> edited)
        : edit_(new LineEdit) {
        // Qt stops a line edit at 32767 characters; an entry field here takes any length.
        edit_->setMaxLength(std::numeric_limits<int>::max());
        edit_->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(edit_, &QLineEdit::textChanged, edit_,
                         [this, edited = std::move(edited)](const QString& text) {
                             const qsizetype previous = length_;
                             length_ = text.size();
                             edited(text.toStdString());
                             textLengthChanged(edit_, previous, length_);
                         });
        adopt(parent, edit_);
    }
    ~EditHandle() override { delete edit_; }

    QWidget* widget() const override { return edit_; }
    void setText(const std::string& utf8) override {
        const QSignalBlocker block(edit_);
        edit_->setText(QString::fromStdString(utf8));
        const qsizetype previous = length_;
        length_ = edit_->text().size();
        textLengthChanged(edit_, previous, length_);
    }

private:
    LineEdit* edit_;
    qsizetype length_ = 0; // of the text as last reported or set
};

} // namespace

std::unique_ptr<ws::EditHandle> createEdit(QWidget* parent,
                                           std::function<void(const std::string&)> edited) {
    return std::make_unique<EditHandle>(parent, std::move(edited));
}

} // namespace vcl::qt
