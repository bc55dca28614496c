// On GNOME, XFCE and their kin Qt takes its GTK platform theme, which loads GTK itself: start-up
// nearly twice as long and nearly half as much memory again, for a window that looks the same. What
// the program takes from that theme is the palette of a dark GTK theme, GTK's font and its
// timings; they are read here from where GTK reads them, and Qt's own GNOME theme, which loads
// nothing, does the rest. Unlike that theme, the program also follows GTK's high-contrast themes.
#include "vcl/qt/desktop/DesktopTheme.h"

#include "vcl/qt/desktop/Portal.h"
#include "vcl/qt/desktop/SettingsManager.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QProcessEnvironment>
#include <QStyleHints>
#include <QToolTip>

#include <memory>

namespace vcl::qt::desktop {
namespace {

Preferences readPreferences(const QProcessEnvironment& env, const SettingsManager& manager,
                            const QDBusConnection& gnomeBus) {
    Preferences prefs;
    if (env.contains(QStringLiteral("GTK_THEME")))
        prefs.gtkThemeVariable = env.value(QStringLiteral("GTK_THEME"));
    prefs.settingsFile = readGtkSettingsFiles(env);
    prefs.xsettings = manager.settings();
    if (gnomeBus.isConnected())
        prefs.portal = readPortal(gnomeBus, portalTimeoutMs);
    return prefs;
}

QPalette paletteOf(Scheme scheme, const QPalette& light) {
    switch (scheme) {
    case Scheme::Dark:
        return darkPalette();
    case Scheme::HighContrast:
        return highContrastPalette(false);
    case Scheme::HighContrastInverse:
        return highContrastPalette(true);
    case Scheme::Light:
        break;
    }
    return light;
}

// The look's font, timings and distances.
void applyFontAndHints(const Look& look) {
    QApplication::setFont(fontFromPangoName(look.fontName));
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(look.cursorFlashTime);
    hints->setMouseDoubleClickInterval(look.doubleClickInterval);
    hints->setStartDragDistance(look.startDragDistance);
}

// Applies a look; the light one is the palette the application had before any other.
void apply(const Look& look, const QPalette& light) {
    const QPalette palette = paletteOf(look.scheme, light);
    QApplication::setPalette(palette);
    // A tooltip keeps the palette it was first shown with unless told of another.
    QToolTip::setPalette(palette);
    applyFontAndHints(look);
}

// Follows the desktop while the program runs: on GNOME the portal's colour scheme, high contrast,
// theme and font, and everywhere the settings manager's settings, whichever manager runs.
class DesktopWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    DesktopWatcher(Preferences prefs, QPalette light, std::unique_ptr<SettingsManager> manager,
                   QObject* parent)
        : QObject(parent), prefs_(std::move(prefs)), light_(std::move(light)),
          manager_(std::move(manager)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#ifdef QCG_HAVE_XCB
        if (eventType == "xcb_generic_event_t" &&
            manager_->handle(static_cast<const xcb_generic_event_t*>(message)) ==
                SettingsManager::Event::Changed) {
            prefs_.xsettings = manager_->settings();
            apply(resolveLook(prefs_), light_);
        }
#else
        Q_UNUSED(eventType)
        Q_UNUSED(message)
#endif
        return false;
    }

public slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (takePortalChange(prefs_.portal, group, key, value))
            apply(resolveLook(prefs_), light_);
    }

private:
    Preferences prefs_;
    QPalette light_;
    std::unique_ptr<SettingsManager> manager_;
};

} // namespace

QApplication* createApplication(int& argc, char** argv) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QByteArray currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    const bool takeOver = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") &&
                          isGtkDesktop(currentDesktop, qgetenv("DESKTOP_SESSION"),
                                       !qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"));
    if (!takeOver)
        return new QApplication(argc, argv);

    // Qt tries every theme plugin its desktop list names before any theme of its own, so the GTK
    // desktop is hidden from it while it chooses; the environment is as it was once it has.
    const bool hadDesktop = qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
    const bool hadTheme = qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME");
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
    qputenv("QT_QPA_PLATFORMTHEME", "gnome");
    auto* app = new QApplication(argc, argv);
    if (hadDesktop)
        qputenv("XDG_CURRENT_DESKTOP", currentDesktop);
    else
        qunsetenv("XDG_CURRENT_DESKTOP");
    if (hadTheme)
        qputenv("QT_QPA_PLATFORMTHEME", "");
    else
        qunsetenv("QT_QPA_PLATFORMTHEME");

    // GTK programs follow the portal's colour scheme, high contrast, theme and font on GNOME
    // only: elsewhere the desktop's settings manager and GTK's files say what they show.
    const QDBusConnection bus = isGnomeDesktop(currentDesktop) && sessionBusExpected(env)
                                    ? QDBusConnection::sessionBus()
                                    : QDBusConnection(QString());
    auto manager = std::make_unique<SettingsManager>(env);
    const Preferences prefs = readPreferences(env, *manager, bus);
    const QPalette light = QApplication::palette();
    const Look look = resolveLook(prefs);
    // A light desktop keeps Qt's own palette untouched, as the GTK theme leaves it.
    if (look.scheme != Scheme::Light)
        apply(look, light);
    else
        applyFontAndHints(look);

    if (!bus.isConnected() && !manager->watching())
        return app;
    const bool watchX = manager->watching();
    auto* watcher = new DesktopWatcher(prefs, light, std::move(manager), app);
    if (bus.isConnected())
        watchPortal(bus, watcher, SLOT(settingChanged(QString, QString, QDBusVariant)));
    if (watchX)
        app->installNativeEventFilter(watcher);
    return app;
}

} // namespace vcl::qt::desktop

#include "DesktopTheme.moc"
