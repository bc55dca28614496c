// Starts the application as the program starts it and prints the look it took: every palette
// role of every colour group, the tooltips' palette, the font, and the timings and distances a
// line edit and a dialog use, one "KEY VALUE" a line. Run once as it is and once with
// QT_QPA_PLATFORMTHEME=gtk3, it sets the program beside Qt's own GTK theme
// (tests/e2e/test_desktop_theme.py). With --bare it shows an empty window of a plain
// QApplication instead, the window any Qt program shows on this desktop, until it is closed. With
// --gtk-colours THEME NAME... it prints the colours the theme reader finds for those names in that
// theme, one "NAME #aarrggbb" (or "NAME none") a line. With --after-change it first prints
// "ready", then waits until the desktop changes the application's palette while it runs, and
// prints the look then.
#include "vcl/qt/desktop/DesktopTheme.h"
#include "vcl/qt/desktop/GtkTheme.h"

#include <QApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QPalette>
#include <QProcessEnvironment>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

void print(const char* key, const QString& value) {
    std::printf("%s %s\n", key, qPrintable(value));
}

void printPalette(const char* what, const QPalette& palette) {
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const QColor c = palette.color(group, QPalette::ColorRole(role));
            std::printf("%s %s %s #%08x\n", what, groups.valueToKey(group), roles.valueToKey(role),
                        c.rgba());
        }
}

} // namespace

// Ends the event loop once the application's palette has changed and every handler of the change
// has run.
class PaletteChange : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--gtk-colours") == 0) {
        const auto theme = vcl::qt::desktop::readGtkTheme(
            QString::fromLocal8Bit(argv[2]), QString(), QProcessEnvironment::systemEnvironment());
        for (int i = 3; i < argc; ++i) {
            const QString name = QString::fromLocal8Bit(argv[i]);
            if (theme.colours.contains(name))
                std::printf("%s #%08x\n", argv[i], theme.colours.value(name).rgba());
            else
                std::printf("%s none\n", argv[i]);
        }
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(QStringLiteral("bare Qt window"));
        window.resize(160, 120);
        window.show();
        return app.exec();
    }
    const bool afterChange = argc > 1 && qstrcmp(argv[argc - 1], "--after-change") == 0;
    if (afterChange)
        --argc;
    std::unique_ptr<QApplication> app(vcl::qt::desktop::createApplication(argc, argv));
    if (afterChange) {
        // A tooltip showing across the change, as one a user rests on while the desktop switches.
        QToolTip::showText(QPoint(20, 20), QStringLiteral("probe"), nullptr, {}, 60000);
        PaletteChange change;
        app->installEventFilter(&change);
        std::printf("ready\n");
        std::fflush(stdout);
        QTimer::singleShot(10000, app.get(), [] { QCoreApplication::exit(1); });
        if (app->exec() != 0) {
            std::fprintf(stderr, "no change of the palette within 10 s\n");
            return 1;
        }
    }
    printPalette("palette", QApplication::palette());
    printPalette("tooltip", QToolTip::palette());
    if (afterChange)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("qtooltip_label"))
                printPalette("shown-tooltip", w->palette());
    const QFont font = QApplication::font();
    print("font-family", font.family());
    print("font-points", QString::number(font.pointSizeF()));
    print("font-weight", QString::number(font.weight()));
    print("font-style", font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                        : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                              : QStringLiteral("normal"));
    const QStyleHints* hints = QGuiApplication::styleHints();
    print("cursor-flash-time", QString::number(hints->cursorFlashTime()));
    print("double-click-interval", QString::number(hints->mouseDoubleClickInterval()));
    print("double-click-distance", QString::number(hints->mouseDoubleClickDistance()));
    print("start-drag-distance", QString::number(hints->startDragDistance()));
    return 0;
}
