#include "vcl/WidgetSet.h"
#include "vcl/qt/Fatal.h"
#include "vcl/qt/Translations.h"
#include "vcl/qt/desktop/DesktopTheme.h"
#include "vcl/qt/desktop/DisplayWatch.h"
#include "vcl/qt/desktop/Environment.h"
#include "vcl/qt/desktop/Platform.h"

#include "WindowIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

namespace vcl::qt {
namespace {

QApplication*& qtApplication() {
    static QApplication* instance = nullptr;
    return instance;
}

// Nothing is logged. A fatal message ends the program as every fatal end does: one line and
// status 1, never an abort trace.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The X11 platform only warns before it ends the process when the display goes away.
    if (type == QtWarningMsg && message.contains(QLatin1String("X11 connection broke"))) {
        desktop::reportDisplayLost();
        return;
    }
    if (type != QtFatalMsg)
        return;
    if (message.contains(QLatin1String("platform plugin")))
        exitFatally(qPrintable(desktop::displayFailure()));
    exitFatally(qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
}

} // namespace
} // namespace vcl::qt

namespace vcl::ws {

void initialize(const std::string& name) {
    qt::programName() = name;
    if (!QCoreApplication::instance()) {
        qInstallMessageHandler(qt::messageHandler);
        // The forms scale themselves by the screen's density; Qt must not scale them again.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qt::desktop::choosePlatform();
        static char* argv[] = {qt::programName().data(), nullptr};
        static int argc = 1;
        qt::desktop::prepareEnvironment();
        qt::qtApplication() = qt::desktop::createApplication(argc, argv);
        qt::desktop::environmentStarted();
        qt::desktop::watchDisplay();
        qt::installTranslations();
    }
    // The classic look everywhere, never the desktop theme's.
    QApplication::setStyle(QStringLiteral("Windows"));
    // The main form ends the program when it closes, not the last window that disappears.
    QApplication::setQuitOnLastWindowClosed(false);
    // Pixels compiled in, shown as they are: an image file would have Qt's image reader open
    // every image-format plugin to find the one that reads it.
    QIcon icon;
    for (const qt::WindowIconImage& image : qt::windowIcons)
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels), image.size,
                                      image.size, QImage::Format_ARGB32_Premultiplied)));
    QApplication::setWindowIcon(icon);
}

void runLoop() {
    qt::desktop::refuseInvisiblePlatform();
    // What is on the screen now is the main form, just shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            qt::desktop::watchNativeWindow(window);
    QApplication::exec();
}

void quit() {
    QCoreApplication::quit();
}

void finalize() {
    delete qt::qtApplication();
    qt::qtApplication() = nullptr;
}

void setApplicationTitle(const std::string& title) {
    // The application name is what X11 reports as the window class. The display name is left
    // alone: Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

} // namespace vcl::ws
