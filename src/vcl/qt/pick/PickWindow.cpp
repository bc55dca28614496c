#include "vcl/qt/pick/PickWindow.h"

#include "vcl/qt/pick/LensPainter.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace vcl::qt::pick {
namespace {

using vcl::pick::Key;

constexpr int kRetireDelayMs = 2000;

Key keyOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        return Key::left;
    case Qt::Key_Right:
        return Key::right;
    case Qt::Key_Up:
        return Key::up;
    case Qt::Key_Down:
        return Key::down;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Key::zoomIn;
    case Qt::Key_Minus:
        return Key::zoomOut;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return Key::take;
    case Qt::Key_Escape:
        return Key::cancel;
    default:
        return Key::other;
    }
}

QRect unite(const FrozenDesktop& desktop) {
    QRect all;
    for (const Monitor& m : desktop.monitors())
        all |= m.logical;
    return all;
}

// The focused element a reader follows: it has nothing to show, only its name.
class Readout : public QWidget {
public:
    explicit Readout(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(0, 0, 1, 1);
    }
};

} // namespace

PickWindow::PickWindow(FrozenDesktop desktop, vcl::pick::PickWords words, QWidget* parent)
    // Top-most and without a frame; a tool window, so that no task bar lists it.
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      desktop_(std::move(desktop)), words_(std::move(words)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    const QString title = QString::fromStdString(words_.title);
    setWindowTitle(title);
    setAccessibleName(title);
    setGeometry(unite(desktop_));
    readout_ = new Readout(this);
    readout_->setFocus();

    pending_.setSingleShot(true);
    pending_.setTimerType(Qt::PreciseTimer);
    connect(&pending_, &QTimer::timeout, this, [this] {
        if (throttle_.due(clock_.elapsed()))
            tellReader();
        else if (throttle_.wait(clock_.elapsed()) >= 0) // woken a little early
            pending_.start(int(throttle_.wait(clock_.elapsed())) + 1);
    });
    clock_.start();
    // A screen coming or going changes what was read: the pick ends.
    connect(qApp, &QGuiApplication::screenAdded, this, &PickWindow::cancel);
    connect(qApp, &QGuiApplication::screenRemoved, this, &PickWindow::cancel);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &PickWindow::cancel);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &PickWindow::cancel);
    qApp->installEventFilter(this);

    lastSeen_ = desktop_.cursorPixel(QCursor::pos());
    setPointer(lastSeen_);
}

PickWindow::~PickWindow() {
    qApp->removeEventFilter(this);
}

void PickWindow::setPointer(QPoint physical) {
    if (desktop_.empty())
        return;
    const Monitor& m = desktop_.monitorAt(physical);
    const auto p =
        vcl::pick::clampTo({physical.x(), physical.y()}, {m.physical.x(), m.physical.y(),
                                                          m.physical.width(), m.physical.height()});
    const QPoint next(p.x, p.y);
    const QRect before = lensRect();
    const bool moved = next != pointer_;
    pointer_ = next;
    update(before | lensRect());
    if (moved)
        pixelChanged();
}

QRect PickWindow::lensRect() const {
    if (desktop_.empty())
        return {};
    const Monitor& m = desktop_.monitorAt(pointer_);
    const QSize size = LensPainter::size(zoom_, fontMetrics(), lensLines());
    const QPoint at = desktop_.toLogical(pointer_);
    const auto place =
        vcl::pick::placeLens({at.x(), at.y()}, size.width(), size.height(),
                             {m.logical.x(), m.logical.y(), m.logical.width(), m.logical.height()});
    return QRect(QPoint(place.x, place.y) - geometry().topLeft(), size);
}

QStringList PickWindow::lensLines() const {
    const Rgb rgb = desktop_.at(pointer_).value_or(Rgb(0));
    QStringList lines;
    if (words_.code)
        lines << QString::fromStdString(words_.code(rgb));
    if (words_.channels)
        lines << QString::fromStdString(words_.channels(rgb));
    return lines;
}

void PickWindow::cancel() {
    finish(std::nullopt);
}

void PickWindow::finish(std::optional<Rgb> taken) {
    if (over_)
        return;
    over_ = true;
    taken_ = taken;
    pending_.stop();
    releaseKeyboard();
    releaseMouse();
    qApp->removeEventFilter(this);
    emit finished();
}

void PickWindow::apply(const vcl::pick::Step& step) {
    using vcl::pick::Step;
    switch (step.outcome) {
    case Step::moved: {
        setPointer(pointer_ + QPoint(step.by.x, step.by.y));
        // The pointer follows, where a whole device-independent pixel allows.
        lastSeen_ = desktop_.placeCursor(pointer_);
        break;
    }
    case Step::zoomed:
        update();
        break;
    case Step::taken:
        finish(desktop_.at(pointer_));
        break;
    case Step::cancelled:
        cancel();
        break;
    case Step::nothing:
        break;
    }
}

void PickWindow::pixelChanged() {
    if (throttle_.changed(clock_.elapsed()))
        tellReader();
    else
        pending_.start(int(throttle_.wait(clock_.elapsed())));
}

void PickWindow::tellReader() {
    const auto rgb = desktop_.at(pointer_);
    if (!rgb || !words_.name)
        return;
    // Setting the name tells a reader that the focused element's name changed.
    readout_->setAccessibleName(QString::fromStdString(words_.name(*rgb)));
}

void PickWindow::paintEvent(QPaintEvent* event) {
    if (desktop_.empty())
        return;
    grabInput();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QPoint origin = geometry().topLeft();
    for (const Monitor& m : desktop_.monitors())
        painter.drawImage(QRectF(m.logical.translated(-origin)), desktop_.pixels(m));
    LensPainter lens(desktop_, zoom_, pointer_, lensLines());
    lens.paint(painter, lensRect());
}

void PickWindow::keyPressEvent(QKeyEvent* event) {
    apply(vcl::pick::onKey(keyOf(event), event->modifiers() & Qt::ShiftModifier, zoom_));
}

void PickWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint seen = desktop_.cursorPixel(event->globalPosition());
    // A move to where the pointer already was (the one that placing it causes, the one a window
    // appearing under it brings) says nothing new, and must not undo an arrow's pixel.
    if (seen == lastSeen_)
        return;
    lastSeen_ = seen;
    setPointer(seen);
}

void PickWindow::mousePressEvent(QMouseEvent* event) {
    using vcl::pick::Button;
    if (event->button() == Qt::LeftButton) {
        const QPoint seen = desktop_.cursorPixel(event->globalPosition());
        if (seen != lastSeen_) {
            lastSeen_ = seen;
            setPointer(seen);
        }
        apply(vcl::pick::onButton(Button::left));
    } else if (event->button() == Qt::RightButton) {
        apply(vcl::pick::onButton(Button::right));
    }
}

void PickWindow::wheelEvent(QWheelEvent* event) {
    apply(vcl::pick::onWheel(event->angleDelta().y() / 120, zoom_));
}

void PickWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
    raise();
    readout_->setFocus();
    tellReader();
}

void PickWindow::grabInput() {
    // Only a window on the screen can have the keyboard and the mouse: not yet as it is shown,
    // surely once it paints.
    if (grabbed_ || over_)
        return;
    grabbed_ = true;
    activateWindow();
    grabKeyboard();
    grabMouse();
}

void PickWindow::retire() {
    hide();
    // The native window and its backing store, as large as the screen, go a little later, once a
    // reader has handed back the keys of the pick (Qt holds them by their window); the object
    // stays.
    QTimer::singleShot(kRetireDelayMs, this, [this] {
        if (isHidden())
            destroy();
    });
}

void PickWindow::hideEvent(QHideEvent* event) {
    // The frozen desktop is not needed once it is off the screen.
    desktop_ = FrozenDesktop();
    QWidget::hideEvent(event);
}

bool PickWindow::eventFilter(QObject* watched, QEvent* event) {
    // Another window closed from outside (the main window, say) ends the pick first; a tooltip
    // or a menu closing as the pick appears does not.
    if (event->type() != QEvent::Close || watched == this || !watched->isWidgetType())
        return false;
    const Qt::WindowType type = static_cast<QWidget*>(watched)->windowType();
    if (type == Qt::Window || type == Qt::Dialog)
        cancel();
    return false;
}

std::optional<Rgb> runLensPick(FrozenDesktop desktop, const vcl::pick::PickWords& words) {
    if (desktop.empty())
        return std::nullopt;
    static QPointer<PickWindow> previous;
    delete previous;
    // A child of the active window, which takes it down with it.
    QPointer<PickWindow> window =
        new PickWindow(std::move(desktop), words, QApplication::activeWindow());
    QEventLoop loop;
    QObject::connect(window, &PickWindow::finished, &loop, &QEventLoop::quit);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (window && !window->over())
        loop.exec();
    if (!window)
        return std::nullopt;
    // Shown until the caller has put the colour into its window, as the colour dialog is: the
    // entry field's new code is then heard once, as the field takes the focus back.
    QMetaObject::invokeMethod(window, &PickWindow::retire, Qt::QueuedConnection);
    previous = window;
    return window->taken();
}

} // namespace vcl::qt::pick
