#include "vcl/qt/Screen.h"

#include "vcl/WidgetSet.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMargins>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace vcl::ws {

int screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
}

} // namespace vcl::ws

namespace vcl::qt {

QScreen* screenOfActiveWindow(const QWidget* fallback) {
    if (const QWidget* active = QApplication::activeWindow())
        return active->screen();
    if (fallback)
        return fallback->screen();
    return QGuiApplication::primaryScreen();
}

QPoint placeOn(const QRect& area, const QSize& size, int share) {
    const TPoint p = placeOn(TRect{area.x(), area.y(), area.width(), area.height()}, size.width(),
                             size.height(), share);
    return {p.x, p.y};
}

namespace {

// The margins of a window's frame, once the window manager has framed it. Until the window is
// exposed they are not to be had: where the window manager has not yet set the frame's extents on
// the window, Qt works them out from the window tree, against the size it last asked for, which the
// window manager may not have applied yet and the frame not yet taken on. Margins of any size come
// out of that, negative ones too. A window manager frames a window and sets its extents before it
// maps it, and Qt drops what it worked out as soon as the extents are set, so by the window's first
// exposure its margins are the frame's.
QMargins frameMarginsOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() ? handle->frameMargins() : QMargins();
}

// The frame a window not yet framed will get: the window manager's, as on the active window or
// else on the window's parent.
QMargins expectedFrameMargins(const QWidget* window) {
    const QMargins own = frameMarginsOf(window);
    if (!own.isNull())
        return own;
    for (const QWidget* other :
         {QApplication::activeWindow(),
          window->parentWidget() ? window->parentWidget()->window() : nullptr}) {
        if (other && other != window && !frameMarginsOf(other).isNull())
            return frameMarginsOf(other);
    }
    return own;
}

QSize expectedFrameSize(const QWidget* window) {
    const QMargins m = expectedFrameMargins(window);
    return window->size().grownBy(m);
}

// Puts the frame's top-left corner at `at`. By the client area, which is what Qt sets without
// regard to the frame: the frame the window has, or is expected to get, is allowed for here.
// (A widget's move() means the frame's corner only before the window is created, or once the
// widget has taken in a frame that the window already reports.)
void moveFrame(QWidget* window, QPoint at) {
    const QMargins m = expectedFrameMargins(window);
    window->setGeometry(QRect(at + QPoint(m.left(), m.top()), window->size()));
}

QRect areaFor(const QWidget* window) {
    const QScreen* screen = screenOfActiveWindow(window->parentWidget());
    return screen ? screen->geometry() : QRect();
}

class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* window, int share) : QObject(window), window_(window), share_(share) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!static_cast<QShowEvent*>(event)->spontaneous()) {
                area_ = areaFor(window_);
                placed_ = expectedFrameSize(window_);
                place();
                waitingForFrame_ = true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            // The first of these after the window is exposed finds the frame it has been given:
            // the guess is checked against it.
            if (waitingForFrame_ && !frameMarginsOf(window_).isNull()) {
                waitingForFrame_ = false;
                if (expectedFrameSize(window_) != placed_)
                    place();
            }
            break;
        case QEvent::Hide:
            waitingForFrame_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place() {
        if (area_.isValid())
            moveFrame(window_, placeOn(area_, expectedFrameSize(window_), share_));
    }

    QWidget* window_;
    int share_;
    QRect area_;
    QSize placed_;
    bool waitingForFrame_ = false;
};

} // namespace

void placeOnEachShow(QWidget* window, int share) {
    new FramePlacer(window, share);
}

void placeFrame(QWidget* window, int share) {
    const QRect area = areaFor(window);
    if (area.isValid())
        moveFrame(window, placeOn(area, expectedFrameSize(window), share));
}

TextScale textScaleOf(const QFont& font) {
    // An image that says it has 96 dots per inch (3780 per metre) measures the font as it stands
    // at that density.
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(3780);
    at96.setDotsPerMeterY(3780);
    const int designed = QFontMetrics(font, &at96).height();
    const int here = QFontMetrics(font).height();
    if (designed <= 0 || here <= 0)
        return {};
    return {here, designed};
}

} // namespace vcl::qt
