#include "vcl/qt/Screen.h"

#include "vcl/WidgetSet.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vcl {

int ws::screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
}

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

} // namespace vcl
