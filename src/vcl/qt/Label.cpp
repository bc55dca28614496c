#include "vcl/qt/Color.h"
#include "vcl/qt/Controls.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include <QFontMetrics>
#include <QLabel>

namespace vcl::qt {
namespace {

class LabelHandle final : public ws::LabelHandle, public NativeWidget {
public:
    explicit LabelHandle(QWidget* parent) : label_(new QLabel) {
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setWordWrap(false);
        label_->setContentsMargins(0, 0, 0, 0);
        label_->setIndent(0);
        // The label paints its rectangle itself, in the colour it is given.
        label_->setAutoFillBackground(true);
        adopt(parent, label_);
    }
    ~LabelHandle() override { delete label_; }

    QWidget* widget() const override { return label_; }
    void setBounds(const TRect& r) override {
        label_->setGeometry(r.left, r.top, r.width, r.height);
    }
    void setFont(const TFont& font) override { label_->setFont(toQFont(font)); }
    void setText(const std::string& utf8) override {
        label_->setText(QString::fromStdString(utf8));
    }
    void setColors(ws::Rgb background, ws::Rgb text) override {
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, toQColor(background));
        palette.setColor(QPalette::WindowText, toQColor(text));
        label_->setPalette(palette);
    }
    ws::Size textExtent() const override {
        const QFontMetrics metrics(label_->font());
        return {metrics.horizontalAdvance(label_->text()), metrics.height()};
    }

private:
    QLabel* label_;
};

} // namespace

std::unique_ptr<ws::LabelHandle> createLabel(QWidget* parent) {
    return std::make_unique<LabelHandle>(parent);
}

} // namespace vcl::qt
