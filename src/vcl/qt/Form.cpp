#include "vcl/Form.h"

#include "vcl/WidgetSet.h"
#include "vcl/qt/Announce.h"
#include "vcl/qt/Color.h"
#include "vcl/qt/Controls.h"
#include "vcl/qt/Native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QWidget>

namespace vcl::qt {
namespace {

class FormWindow : public QWidget {
public:
    explicit FormWindow(ws::FormEvents events) : events_(std::move(events)) {
        setAutoFillBackground(true);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (events_.closeQuery())
            event->accept();
        else
            event->ignore();
    }
    // Qt tells a widget of a new desktop palette here, not in changeEvent().
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::ApplicationPaletteChange)
            events_.systemColorsChanged();
        return handled;
    }

private:
    ws::FormEvents events_;
};

// A plain top-level widget reads as a filler to a screen reader; a form is a window, which the
// accessibility bridge reports as a frame, named by its caption.
QAccessibleInterface* formAccessible(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

class FormHandle final : public ws::FormHandle, public NativeWidget {
public:
    explicit FormHandle(ws::FormEvents events) : window_(new FormWindow(std::move(events))) {
        static const bool installed = (QAccessible::installFactory(formAccessible), true);
        (void)installed;
    }
    ~FormHandle() override { delete window_; }

    QWidget* widget() const override { return window_; }

    void setGeometry(TPoint frameTopLeft, ws::Size client, const ws::FormStyle& style) override {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style.systemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style.maximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
        if (style.fixedSize)
            flags |= Qt::MSWindowsFixedSizeDialogHint;
        window_->setWindowFlags(flags);
        if (style.fixedSize)
            window_->setFixedSize(client.width, client.height);
        else
            window_->resize(client.width, client.height);
        // Qt's move() places the frame, and leaves a position partly off the screen as it is.
        window_->move(frameTopLeft.x, frameTopLeft.y);
    }
    TPoint frameTopLeft() const override {
        const QRect frame = window_->frameGeometry();
        return {frame.x(), frame.y()};
    }
    ws::Size clientSize() const override { return {window_->width(), window_->height()}; }
    void setCaption(const std::string& utf8) override {
        window_->setWindowTitle(QString::fromStdString(utf8));
    }
    void setAccessibleName(const std::string& utf8) override {
        window_->setAccessibleName(QString::fromStdString(utf8));
    }
    void setColor(Rgb color) override {
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, toQColor(color));
        window_->setPalette(palette);
    }
    void announce(const std::string& utf8) override {
        qt::announce(window_, QString::fromStdString(utf8));
    }
    void show() override { window_->show(); }
    void close() override { window_->close(); }
    void addShortCut(TShortCut key, std::function<void()> pressed) override {
        windowShortCut(window_, key, std::move(pressed));
    }

private:
    FormWindow* window_;
};

} // namespace

void adopt(ws::FormHandle& form, QWidget* widget) {
    QWidget* window = dynamic_cast<NativeWidget&>(form).widget();
    widget->setParent(window);
    // A hidden form shows its children with itself; shown now, each would be laid out for
    // nothing before its bounds and font arrive.
    if (window->isVisible())
        widget->show();
}

QShortcut* windowShortCut(QWidget* widget, TShortCut key, std::function<void()> fire) {
    if (!key.key)
        return nullptr;
    const QKeyCombination combination =
        key.shift ? Qt::CTRL | Qt::SHIFT | Qt::Key(key.key) : Qt::CTRL | Qt::Key(key.key);
    auto* shortCut = new QShortcut(QKeySequence(combination), widget->window(), nullptr, nullptr,
                                   Qt::WindowShortcut);
    QObject::connect(shortCut, &QShortcut::activated, widget, std::move(fire));
    QObject::connect(widget, &QObject::destroyed, shortCut, &QObject::deleteLater);
    return shortCut;
}

QWidget* nativeWidget(const TControl& control) {
    return dynamic_cast<const NativeWidget&>(*control.handle()).widget();
}

QWidget* nativeWindow(const TForm& form) {
    return dynamic_cast<const NativeWidget&>(*form.handle()).widget();
}

} // namespace vcl::qt

namespace vcl::ws {

std::unique_ptr<FormHandle> createForm(FormEvents events) {
    return std::make_unique<qt::FormHandle>(std::move(events));
}

} // namespace vcl::ws
