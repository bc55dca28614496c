#include "vcl/Edit.h"

#include "vcl/Form.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace vcl {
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

private:
    bool focusedBefore_ = false;
};

} // namespace

TEdit::TEdit(TForm* owner) : TControl(owner) {
    auto* edit = new LineEdit;
    // Qt stops a line edit at 32767 characters; an entry field here takes any length.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [this](const QString& text) { edited(text); });
    setWidget(edit);
    parentFontChanged();
}

QLineEdit* TEdit::edit() const {
    return static_cast<QLineEdit*>(widget());
}

void TEdit::setText(std::string_view text) {
    // Malformed UTF-8 is stored as the widget will hold it, so the two never disagree.
    const QString wide = QString::fromUtf8(text.data(), qsizetype(text.size()));
    std::string utf8 = wide.toStdString();
    if (utf8 == text_)
        return;
    text_ = std::move(utf8);
    {
        const QSignalBlocker block(edit());
        edit()->setText(wide);
    }
    changed("Text");
    change();
}

void TEdit::edited(const QString& text) {
    std::string utf8 = text.toStdString();
    if (utf8 == text_)
        return;
    text_ = std::move(utf8);
    changed("Text");
    change();
}

void TEdit::change() {
    if (onChange)
        onChange(this);
}

void TEdit::load(const ControlProps& props) {
    TControl::load(props);
    // Loading sets the text before any handler is bound, so it fires nothing.
    setText(props.text);
}

void TEdit::parentFontChanged() {
    edit()->setFont(toQFont(form()->font()));
}

} // namespace vcl
