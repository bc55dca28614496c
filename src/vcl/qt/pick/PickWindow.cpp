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
    connect(&pending_, &QTimer::timeout, this, [this] {
        if (throttle_.due(clock_.elapsed()))
            tellReader();
    });
    clock_.start();
    // A screen coming or going changes what was read: the pick ends.
    connect(qApp, &QGuiApplication::screenAdded, this, &PickWindow::cancel);
    connect(qApp, &QGuiApplication::screenRemoved, this, &PickWindow::cancel);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &PickWindow::cancel);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &PickWindow::cancel);
    qApp->installEventFilter(this);

    setPointer(desktop_.toPhysical(QCursor::pos()));
}

PickWindow::~PickWindow() {
    qApp->removeEventFilter(this);
}

void PickWindow::setPointer(QPoint physical) {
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
    hide();
    emit finished();
}

void PickWindow::apply(const vcl::pick::Step& step) {
    using vcl::pick::Step;
    switch (step.outcome) {
    case Step::moved: {
        setPointer(pointer_ + QPoint(step.by.x, step.by.y));
        // The pointer follows, where a whole device-independent pixel allows.
        const QPoint cursor = desktop_.toLogical(pointer_);
        placedCursor_ = cursor;
        QCursor::setPos(cursor);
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
    const QPoint global = event->globalPosition().toPoint();
    // The move that placing the pointer causes says nothing new.
    if (global == placedCursor_)
        return;
    placedCursor_ = {-1, -1};
    setPointer(desktop_.toPhysical(event->globalPosition()));
}

void PickWindow::mousePressEvent(QMouseEvent* event) {
    using vcl::pick::Button;
    if (event->button() == Qt::LeftButton) {
        if (event->globalPosition().toPoint() != placedCursor_)
            setPointer(desktop_.toPhysical(event->globalPosition()));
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
    grabKeyboard();
    grabMouse();
    readout_->setFocus();
    tellReader();
}

bool PickWindow::eventFilter(QObject* watched, QEvent* event) {
    // Another window closed from outside (the main window, say) ends the pick first.
    if (event->type() == QEvent::Close && watched != this && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        cancel();
    return false;
}

std::optional<Rgb> runLensPick(FrozenDesktop desktop, const vcl::pick::PickWords& words) {
    if (desktop.empty())
        return std::nullopt;
    std::optional<Rgb> taken;
    {
        PickWindow window(std::move(desktop), words);
        QEventLoop loop;
        QObject::connect(&window, &PickWindow::finished, &loop, &QEventLoop::quit);
        window.show();
        if (!window.over())
            loop.exec();
        taken = window.taken();
    }
    return taken;
}

} // namespace vcl::qt::pick
