#include "vcl/qt/Color.h"

#include "vcl/WidgetSet.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace vcl::qt {

QColor toQColor(std::uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return std::uint32_t(rgb.red()) | std::uint32_t(rgb.green()) << 8 |
           std::uint32_t(rgb.blue()) << 16;
}

} // namespace vcl::qt

namespace vcl::ws {

Rgb systemColor(TColor::System which) {
    const QPalette palette = QApplication::palette();
    switch (which) {
    case TColor::System::BtnFace:
        return qt::fromQColor(palette.color(QPalette::Active, QPalette::Button));
    case TColor::System::WindowText:
        return qt::fromQColor(palette.color(QPalette::Active, QPalette::WindowText));
    case TColor::System::Window:
        return qt::fromQColor(palette.color(QPalette::Active, QPalette::Base));
    case TColor::System::None:
        break;
    }
    return 0;
}

} // namespace vcl::ws
