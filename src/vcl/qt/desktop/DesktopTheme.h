#pragma once

#include <QByteArray>
#include <QFont>
#include <QPalette>
#include <QString>

#include "vcl/qt/desktop/GtkSettings.h"

#include <optional>

class QApplication;
class QDBusConnection;
class QProcessEnvironment;

namespace vcl::qt::desktop {

/// What the desktop portal's settings say; nothing where the portal did not answer.
struct PortalSettings {
    /// org.freedesktop.appearance color-scheme: 0 no preference, 1 prefer dark, 2 prefer light.
    std::optional<uint> colorScheme;
    /// org.gnome.desktop.interface gtk-theme and font-name, read on GNOME only.
    QString gnomeGtkTheme;
    QString gnomeFontName;
    /// org.gnome.desktop.a11y.interface high-contrast, read on GNOME only.
    std::optional<bool> gnomeHighContrast;
};

/// Everything the desktop's look is decided from.
struct Preferences {
    /// The GTK_THEME variable, when it is set.
    std::optional<QString> gtkThemeVariable;
    GtkSettings settingsFile;
    GtkSettings xsettings;
    PortalSettings portal;
};

/// Whether GTK draws one of its high-contrast themes; light stands for any other theme, whose own
/// colours say whether it is light or dark.
enum class Scheme { Light, HighContrast, HighContrastInverse };

/// The desktop's look as a GTK program would show it.
struct Look {
    Scheme scheme = Scheme::Light;
    /// The GTK theme and its variant ("dark" or empty) that GTK would load.
    QString theme = QStringLiteral("Adwaita");
    QString variant;
    /// Whether the high contrast is GNOME's setting, which takes the inverse theme where the
    /// theme's colours are dark.
    bool gnomeHighContrast = false;
    /// A Pango font description: family, then the size in points ("Cantarell 11").
    QString fontName;
    /// The whole blink period in milliseconds, 0 for a cursor that does not blink.
    int cursorFlashTime = 1200;
    int doubleClickInterval = 400;
    int startDragDistance = 8;
};

/// Whether Qt would take the GTK platform theme on this desktop: XDG_CURRENT_DESKTOP's names,
/// or, where it is empty, KDE_FULL_SESSION, GNOME_DESKTOP_SESSION_ID and DESKTOP_SESSION, as Qt
/// reads them.
bool isGtkDesktop(const QByteArray& currentDesktop, const QByteArray& desktopSession,
                  bool gnomeSessionId, bool kdeFullSession = false);
/// Whether the desktop keeps its GTK settings in org.gnome.desktop.interface.
bool isGnomeDesktop(const QByteArray& currentDesktop);
/// Whether a GTK theme name ("NAME" or "NAME:VARIANT") is one of GTK's high-contrast themes;
/// light for any other.
Scheme themeScheme(const QString& name);
/// The look the preferences give, with GTK's own order among them.
Look resolveLook(const Preferences& preferences);

/// The palette the GTK platform theme gives for a dark GTK theme.
QPalette darkPalette();
/// The palette of GTK's HighContrast theme, or of HighContrastInverse.
QPalette highContrastPalette(bool inverse);
/// The font a Pango font description names ("Liberation Serif Italic 10.5", "Sans Bold 9",
/// "Cantarell, Sans 11", "Monospace 14px"), read as Pango reads it; 10 points where it names no
/// size Pango takes.
QFont fontFromPangoName(const QString& name);

/// Asks the desktop portal on `bus` for GNOME's settings, waiting at most `timeoutMs` for the
/// answers; a portal that is not running is not started.
PortalSettings readPortal(const QDBusConnection& bus, int timeoutMs);

/// Makes the application object. On a GTK desktop, and unless the user chose a platform theme, it
/// takes Qt's own GNOME theme instead of loading GTK, and gives the application the GTK theme's
/// palette and the font, timings and distances that GTK would have given it.
QApplication* createApplication(int& argc, char** argv);

} // namespace vcl::qt::desktop
