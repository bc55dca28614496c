// The pick on this desktop: our own lens where the program can read the screen (X11), the desktop
// portal's picker on Wayland, and nothing where neither is open.

#include "vcl/WidgetSet.h"
#include "vcl/qt/colordialog/ScreenColorPicker.h"
#include "vcl/qt/pick/PickWindow.h"

#include <QApplication>
#include <QEventLoop>

namespace vcl::qt::pick {
namespace {

std::optional<Rgb> runPortalPick() {
    std::optional<Rgb> taken;
    PortalColorPick portal;
    QEventLoop loop;
    QObject::connect(&portal, &PortalColorPick::picked, [&](Rgb rgb) { taken = rgb; });
    QObject::connect(&portal, &PortalColorPick::finished, &loop, &QEventLoop::quit);
    portal.start(PortalColorPick::parentWindowId(QApplication::activeWindow()));
    if (portal.active())
        loop.exec();
    return taken;
}

} // namespace

} // namespace vcl::qt::pick

namespace vcl::ws {

std::optional<Rgb> runScreenPick(const vcl::pick::PickWords& words) {
    switch (qt::screenPickWay()) {
    case qt::ScreenPickWay::portal:
        return qt::pick::runPortalPick();
    case qt::ScreenPickWay::grab:
        return qt::pick::runLensPick(qt::pick::FrozenDesktop::grab(), words);
    case qt::ScreenPickWay::none:
        break;
    }
    return std::nullopt;
}

} // namespace vcl::ws
