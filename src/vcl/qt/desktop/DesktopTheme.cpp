// On GNOME, XFCE and their kin Qt takes its GTK platform theme, which loads GTK itself: start-up
// nearly twice as long and nearly half as much memory again, for a window that looks the same. What
// the program takes from that theme is the palette, GTK's font and its timings; they are read here
// from where GTK reads them, and Qt's own GNOME theme, which loads nothing, does the rest. Unlike
// Qt 6.4's GTK theme, which knows one light and one dark palette, the program shows a theme's own
// colours (GtkTheme.h), and follows GTK's high-contrast themes.
#include "vcl/qt/desktop/DesktopTheme.h"

#include "vcl/qt/desktop/GtkTheme.h"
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

// The palette of the theme GTK would draw, read once for each theme the desktop names.
class ThemePalettes {
public:
    ThemePalettes(QProcessEnvironment env, QPalette light)
        : env_(std::move(env)), light_(std::move(light)) {}

    // Nothing where the look is Qt's own light palette, which the application keeps untouched.
    std::optional<QPalette> paletteOf(const Look& look) {
        if (look.gnomeHighContrast) {
            const QPalette theme = themePalette(look).value_or(light_);
            return highContrastPalette(isDarkWindowColour(theme.color(QPalette::Window)));
        }
        switch (look.scheme) {
        case Scheme::HighContrast:
            return highContrastPalette(false);
        case Scheme::HighContrastInverse:
            return highContrastPalette(true);
        case Scheme::Light:
            break;
        }
        return themePalette(look);
    }
    const QPalette& light() const { return light_; }

private:
    std::optional<QPalette> themePalette(const Look& look) {
        if (!read_ || look.theme != theme_ || look.variant != variant_) {
            theme_ = look.theme;
            variant_ = look.variant;
            palette_ = fromTheme(readGtkTheme(theme_, variant_, env_));
            read_ = true;
        }
        return palette_;
    }

    // The colours a theme names over the palette of the builtin theme it builds on, if any.
    std::optional<QPalette> fromTheme(const GtkThemeColours& theme) const {
        std::optional<QPalette> base;
        switch (theme.builtin) {
        case GtkThemeColours::Builtin::Dark:
            base = darkPalette();
            break;
        case GtkThemeColours::Builtin::HighContrast:
            base = highContrastPalette(false);
            break;
        case GtkThemeColours::Builtin::HighContrastInverse:
            base = highContrastPalette(true);
            break;
        case GtkThemeColours::Builtin::Light:
        case GtkThemeColours::Builtin::None:
            break;
        }
        // A theme that names none of its colours keeps the light palette.
        if (auto own = paletteFromGtkColours(theme.colours, base.value_or(light_)))
            return own;
        return base;
    }

    QProcessEnvironment env_;
    QPalette light_;
    bool read_ = false;
    QString theme_, variant_;
    std::optional<QPalette> palette_;
};

// The look's font, timings and distances.
void applyFontAndHints(const Look& look) {
    QApplication::setFont(fontFromPangoName(look.fontName));
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(look.cursorFlashTime);
    hints->setMouseDoubleClickInterval(look.doubleClickInterval);
    hints->setStartDragDistance(look.startDragDistance);
}

// The palette of the fields. Qt's Windows style draws a field's sunken frame with the light shades
// on the right and at the bottom, which in GTK's HighContrast are the white of its window: there
// a field takes the dark shades all round, as GTK draws its four borders.
void applyFieldPalette(const Look& look, const QPalette& palette) {
    QPalette field = palette;
    if (look.scheme == Scheme::HighContrast)
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            field.setColor(group, QPalette::Light, palette.color(group, QPalette::Dark));
            field.setColor(group, QPalette::Midlight, palette.color(group, QPalette::Shadow));
        }
    for (const char* fieldClass : {"vcl::qt::EntryField", "QLineEdit", "QAbstractSpinBox"})
        QApplication::setPalette(field, fieldClass);
}

// Applies a look; the light one is the palette the application had before any other.
void apply(const Look& look, ThemePalettes& palettes) {
    const QPalette palette = palettes.paletteOf(look).value_or(palettes.light());
    QApplication::setPalette(palette);
    applyFieldPalette(look, palette);
    // A tooltip keeps the palette it was first shown with unless told of another.
    QToolTip::setPalette(palette);
    applyFontAndHints(look);
}

// Follows the desktop while the program runs: on GNOME the portal's colour scheme, high contrast,
// theme and font, and everywhere the settings manager's settings, whichever manager runs.
class DesktopWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    DesktopWatcher(Preferences prefs, ThemePalettes palettes,
                   std::unique_ptr<SettingsManager> manager, QObject* parent)
        : QObject(parent), prefs_(std::move(prefs)), palettes_(std::move(palettes)),
          manager_(std::move(manager)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#ifdef QCG_HAVE_XCB
        if (eventType == "xcb_generic_event_t" &&
            manager_->handle(static_cast<const xcb_generic_event_t*>(message)) ==
                SettingsManager::Event::Changed) {
            prefs_.xsettings = manager_->settings();
            apply(resolveLook(prefs_), palettes_);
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
            apply(resolveLook(prefs_), palettes_);
    }

private:
    Preferences prefs_;
    ThemePalettes palettes_;
    std::unique_ptr<SettingsManager> manager_;
};

} // namespace

QApplication* createApplication(int& argc, char** argv) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QByteArray currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    const bool takeOver = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") &&
                          isGtkDesktop(currentDesktop, qgetenv("DESKTOP_SESSION"),
                                       !qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"),
                                       !qEnvironmentVariableIsEmpty("KDE_FULL_SESSION"));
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
    ThemePalettes palettes(env, QApplication::palette());
    const Look look = resolveLook(prefs);
    // A light desktop keeps Qt's own palette untouched, as the GTK theme leaves it.
    if (palettes.paletteOf(look))
        apply(look, palettes);
    else
        applyFontAndHints(look);

    if (!bus.isConnected() && !manager->watching())
        return app;
    const bool watchX = manager->watching();
    auto* watcher = new DesktopWatcher(prefs, std::move(palettes), std::move(manager), app);
    if (bus.isConnected())
        watchPortal(bus, watcher, SLOT(settingChanged(QString, QString, QDBusVariant)));
    if (watchX)
        app->installNativeEventFilter(watcher);
    return app;
}

} // namespace vcl::qt::desktop

#include "DesktopTheme.moc"
