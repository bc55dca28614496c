#include "vcl/qt/Controls.h"
#include "vcl/qt/EntryField.h"
#include "vcl/qt/Native.h"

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

// Selects its whole text the first time it takes the focus and leaves the selection alone after.
class Field : public EntryField {
protected:
    void focusInEvent(QFocusEvent* event) override {
        EntryField::focusInEvent(event);
        if (!focusedBefore_) {
            focusedBefore_ = true;
            selectAll();
        }
    }

private:
    bool focusedBefore_ = false;
};

class EditHandle final : public ControlHandle<ws::EditHandle> {
public:
    EditHandle(QWidget* parent, std::function<void(std::string)> edited) : edit_(new Field) {
        QObject::connect(
            edit_, &EntryField::textChanged, edit_,
            [edited = std::move(edited)](const QString& text) { edited(toUtf8(text)); });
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
                                           std::function<void(std::string)> edited) {
    return std::make_unique<EditHandle>(parent, std::move(edited));
}

} // namespace vcl::qt
