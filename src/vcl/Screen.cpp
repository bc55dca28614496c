#include "vcl/Screen.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace vcl {

int screenPixelsPerInch() {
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
    return {area.x() + (area.width() - size.width()) / 2,
            area.y() + (area.height() - size.height()) / share};
}

int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0)
        return value;
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = std::abs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(denominator);
    return int(negative ? -magnitude : magnitude);
}

} // namespace vcl
