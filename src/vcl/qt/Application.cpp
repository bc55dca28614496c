#include "vcl/WidgetSet.h"
#include "vcl/qt/DesktopTheme.h"
#include "vcl/qt/DisplayWatch.h"
#include "vcl/qt/Environment.h"
#include "vcl/qt/Platform.h"
#include "vcl/qt/Translations.h"

#include "WindowIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace vcl {
namespace {

QApplication*& qtApplication() {
    static QApplication* instance = nullptr;
    return instance;
}

// The name Qt is given as the whole command line; also the prefix of a fatal error's line.
std::string& programName() {
    static std::string name = "program";
    return name;
}

// Nothing is logged. A fatal error is one line on stderr and exit status 1, never an abort trace.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The X11 platform only warns before it ends the process when the display goes away.
    if (type == QtWarningMsg && message.contains(QLatin1String("X11 connection broke"))) {
        qt::reportDisplayLost();
        return;
    }
    if (type != QtFatalMsg)
        return;
    if (message.contains(QLatin1String("platform plugin")))
        std::fprintf(stderr, "%s: %s\n", programName().c_str(), qPrintable(displayFailure()));
    else
        std::fprintf(stderr, "%s: %s\n", programName().c_str(),
                     qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void ws::initialize(const std::string& name) {
    programName() = name;
    if (!QCoreApplication::instance()) {
        qInstallMessageHandler(messageHandler);
        // The forms scale themselves by the screen's density; Qt must not scale them again.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        choosePlatform();
        static char* argv[] = {programName().data(), nullptr};
        static int argc = 1;
        qt::prepareEnvironment();
        qtApplication() = desktop::createApplication(argc, argv);
        qt::environmentStarted();
        qt::watchDisplay(programName());
        installTranslations();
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

void ws::runLoop() {
    qt::refuseInvisiblePlatform(programName());
    // What is on the screen now is the main form, just shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            qt::watchNativeWindow(window);
    QApplication::exec();
}

void ws::quit() {
    QCoreApplication::quit();
}

void ws::finalize() {
    delete qtApplication();
    qtApplication() = nullptr;
}

void ws::setApplicationTitle(const std::string& title) {
    // The application name is what X11 reports as the window class. The display name is left
    // alone: Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

} // namespace vcl
