#include "vcl/qt/Controls.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace vcl::qt {
namespace {

class ButtonHandle final : public ws::ButtonHandle, public NativeWidget {
public:
    ButtonHandle(QWidget* parent, std::function<void()> clicked) : button_(new QPushButton) {
        // Unlike a Qt push button, a speed button is never a focus stop and never a default.
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setAutoDefault(false);
        button_->setFlat(false);
        QObject::connect(button_, &QPushButton::clicked, button_,
                         [clicked = std::move(clicked)] { clicked(); });
        adopt(parent, button_);
    }
    ~ButtonHandle() override { delete button_; }

    QWidget* widget() const override { return button_; }
    void setBounds(const TRect& r) override {
        button_->setGeometry(r.left, r.top, r.width, r.height);
    }
    void setFont(const TFont& font) override { button_->setFont(toQFont(font)); }
    void setText(const std::string& utf8) override {
        const QSignalBlocker block(button_);
        button_->setText(QString::fromStdString(utf8));
    }

private:
    QPushButton* button_;
};

} // namespace

std::unique_ptr<ws::ButtonHandle> createButton(QWidget* parent, std::function<void()> clicked) {
    return std::make_unique<ButtonHandle>(parent, std::move(clicked));
}

} // namespace vcl::qt
