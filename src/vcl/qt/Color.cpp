#include "vcl/qt/Color.h"

#include "vcl/WidgetSet.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace vcl::qt {

QColor toQColor(Rgb value) {
    return QColor(value.red(), value.green(), value.blue());
}

Rgb fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Rgb(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue()));
}

} // namespace vcl::qt

namespace vcl::ws {

Rgb systemColor(TColor::System which) {
    const QPalette palette = QApplication::palette();
    switch (which) {
    // The face of Windows' dialogs and forms: in Qt the window colour, which every other window
    // has (KDE's and qt6ct's schemes give buttons a colour of their own).
    case TColor::System::BtnFace:
        return qt::fromQColor(palette.color(QPalette::Active, QPalette::Window));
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
