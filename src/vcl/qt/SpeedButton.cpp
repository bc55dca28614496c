#include "vcl/qt/Controls.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace vcl::qt {
namespace {

class ButtonHandle final : public ControlHandle<ws::ButtonHandle> {
public:
    ButtonHandle(ws::FormHandle& form, std::function<void()> clicked) : button_(new QPushButton) {
        // Unlike a Qt push button, a speed button is never a focus stop and never a default.
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setAutoDefault(false);
        button_->setFlat(false);
        QObject::connect(button_, &QPushButton::clicked, button_,
                         [clicked = std::move(clicked)] { clicked(); });
        adopt(form, button_);
    }
    ~ButtonHandle() override { delete button_; }

    QWidget* widget() const override { return button_; }
    void setText(const std::string& utf8) override {
        const QSignalBlocker block(button_);
        button_->setText(QString::fromStdString(utf8));
    }
    void setShortCut(TShortCut key) override {
        delete shortCut_;
        shortCut_ = nullptr;
        if (!key.key)
            return;
        // A shortcut of the window, so that it works while the entry field has the focus; the
        // button itself never takes it.
        shortCut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(key.key)), button_->window(),
                                  nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortCut_, &QShortcut::activated, button_, [this] { button_->click(); });
    }

private:
    QPushButton* button_;
    QShortcut* shortCut_ = nullptr;
};

} // namespace
} // namespace vcl::qt

namespace vcl::ws {

std::unique_ptr<ButtonHandle> createButton(FormHandle& form, std::function<void()> clicked) {
    return std::make_unique<qt::ButtonHandle>(form, std::move(clicked));
}

} // namespace vcl::ws
