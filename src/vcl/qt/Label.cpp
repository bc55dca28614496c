/*
 * Backs the widget set's label with a QLabel that reports double clicks. createLabel() hands one
 * callback to the handle, which runs it from two places: the widget's mouse event and the key set
 * by setShortCut(). Text and colours go to the QLabel, and textExtent() measures what it holds at
 * that moment.
 */
#include "vcl/qt/Color.h"
#include "vcl/qt/Controls.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace vcl::qt {
namespace {

class Label : public QLabel {
public:
    explicit Label(std::function<void()> doubleClicked)
        : doubleClicked_(std::move(doubleClicked)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QLabel::mouseDoubleClickEvent(event);
        doubleClicked_();
    }

private:
    std::function<void()> doubleClicked_;
};

class LabelHandle final : public ControlHandle<ws::LabelHandle> {
public:
    LabelHandle(ws::FormHandle& form, std::function<void()> doubleClicked)
        : label_(new Label(doubleClicked)), doubleClicked_(std::move(doubleClicked)) {
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setWordWrap(false);
        label_->setContentsMargins(0, 0, 0, 0);
        label_->setIndent(0);
        // The label paints its rectangle itself, in the colour it is given.
        label_->setAutoFillBackground(true);
        adopt(form, label_);
    }
    ~LabelHandle() override { delete label_; }

    QWidget* widget() const override { return label_; }
    void setText(const std::string& utf8) override {
        label_->setText(QString::fromStdString(utf8));
    }
    void setColors(Rgb background, Rgb text) override {
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, toQColor(background));
        palette.setColor(QPalette::WindowText, toQColor(text));
        label_->setPalette(palette);
    }
    // The height is one line's whatever the text, so an empty label is 0 wide but still a line
    // high.
    ws::Size textExtent() const override {
        const QFontMetrics metrics(label_->font());
        return {metrics.horizontalAdvance(label_->text()), metrics.height()};
    }
    void setShortCut(TShortCut key) override {
        // The old key goes before the new one is made. The pointer is null at first, and again if
        // Qt has destroyed the shortcut; deleting null does nothing.
        delete shortCut_;
        shortCut_ = windowShortCut(label_, key, doubleClicked_);
    }

private:
    // Must stay declared before doubleClicked_: members are initialised in this order, and the
    // label copies the callback before it is moved from.
    QLabel* label_;
    std::function<void()> doubleClicked_;
    QPointer<QShortcut> shortCut_;
};

} // namespace
} // namespace vcl::qt

namespace vcl::ws {

std::unique_ptr<LabelHandle> createLabel(FormHandle& form, std::function<void()> doubleClicked) {
    return std::make_unique<qt::LabelHandle>(form, std::move(doubleClicked));
}

} // namespace vcl::ws
