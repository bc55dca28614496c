#include "vcl/qt/Controls.h"
#include "vcl/qt/Native.h"
#include "vcl/qt/entry/EntryField.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <QStringEncoder>

#include <algorithm>

namespace vcl::qt {
namespace {

// The text in UTF-8 for the component to keep, written once: toStdString() writes it twice, into
// a QByteArray and then into the string, which at megabytes is most of what a key costs.
std::string toUtf8(QStringView text) {
    constexpr qsizetype kChunk = 16 * 1024;
    QStringEncoder encoder(QStringEncoder::Utf8);
    std::string utf8;
    utf8.reserve(std::size_t(text.size()));
    char chunk[3 * kChunk];
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = std::min(kChunk, text.size() - at);
        if (at + n < text.size() && text[at + n - 1].isHighSurrogate())
            --n; // a surrogate pair stays in one piece
        const char* end = encoder.appendToBuffer(chunk, text.mid(at, n));
        utf8.append(chunk, std::size_t(end - chunk));
        at += n;
    }
    return utf8;
}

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
    EditHandle(ws::FormHandle& form, std::function<void(std::string)> edited) : edit_(new Field) {
        QObject::connect(
            edit_, &EntryField::textChanged, edit_,
            [edited = std::move(edited)](const QString& text) { edited(toUtf8(text)); });
        adopt(form, edit_);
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
} // namespace vcl::qt

namespace vcl::ws {

std::unique_ptr<EditHandle> createEdit(FormHandle& form, std::function<void(std::string)> edited) {
    return std::make_unique<qt::EditHandle>(form, std::move(edited));
}

} // namespace vcl::ws
