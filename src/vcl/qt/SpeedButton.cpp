#include "vcl/qt/Controls.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace vcl::qt {
namespace {

// A push button that, while a modal window blocks its own, is unavailable to a screen reader as
// it is to the mouse: Qt leaves it enabled then, and would press it for a reader's action.
class SpeedButtonWidget : public QPushButton {
    Q_OBJECT
public:
    bool blocked() const { return blocked_; }
    /// Follows the blocking of the window the button is in now.
    void watchWindow() { window()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window() &&
            (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)) {
            const bool blocked = event->type() == QEvent::WindowBlocked;
            if (blocked != blocked_) {
                blocked_ = blocked;
                QAccessible::State changed;
                changed.disabled = true;
                QAccessibleStateChangeEvent notice(this, changed);
                QAccessible::updateAccessibility(&notice);
            }
        }
        return QPushButton::eventFilter(watched, event);
    }

private:
    bool blocked_ = false;
};

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButtonWidget* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.disabled = s.disabled || button()->blocked();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (button()->isEnabled() && !button()->blocked())
            button()->click();
    }

private:
    SpeedButtonWidget* button() const { return static_cast<SpeedButtonWidget*>(widget()); }
};

QAccessibleInterface* accessibleSpeedButton(const QString&, QObject* object) {
    if (auto* button = qobject_cast<SpeedButtonWidget*>(object))
        return new SpeedButtonAccessible(button);
    return nullptr;
}

class ButtonHandle final : public ControlHandle<ws::ButtonHandle> {
public:
    ButtonHandle(ws::FormHandle& form, std::function<void()> clicked)
        : button_(new SpeedButtonWidget) {
        static const bool installed = (QAccessible::installFactory(accessibleSpeedButton), true);
        (void)installed;
        // Unlike a Qt push button, a speed button is never a focus stop and never a default.
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setAutoDefault(false);
        button_->setFlat(false);
        QObject::connect(button_, &QPushButton::clicked, button_,
                         [clicked = std::move(clicked)] { clicked(); });
        adopt(form, button_);
        button_->watchWindow();
    }
    ~ButtonHandle() override { delete button_; }

    QWidget* widget() const override { return button_; }
    void setText(const std::string& utf8) override {
        const QSignalBlocker block(button_);
        button_->setText(QString::fromStdString(utf8));
    }
    void setShortCut(TShortCut key) override {
        delete shortCut_;
        // The button itself never takes the focus, so the key is its window's.
        shortCut_ = windowShortCut(button_, key, [this] { button_->click(); });
    }

private:
    SpeedButtonWidget* button_;
    QPointer<QShortcut> shortCut_;
};

} // namespace
} // namespace vcl::qt

namespace vcl::ws {

std::unique_ptr<ButtonHandle> createButton(FormHandle& form, std::function<void()> clicked) {
    return std::make_unique<qt::ButtonHandle>(form, std::move(clicked));
}

} // namespace vcl::ws

#include "SpeedButton.moc"
