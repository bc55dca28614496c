#pragma once

#include <QByteArray>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>

class QApplication;
class QDBusConnection;
class QProcessEnvironment;

namespace vcl::desktop {

/// What a GTK settings file (~/.config/gtk-3.0/settings.ini) says; empty where it says nothing.
struct GtkSettings {
    QString themeName;
    bool preferDark = false;
    QString fontName;
};

/// What the desktop's settings manager publishes over XSETTINGS (GNOME's, XFCE's, MATE's...): GTK
/// takes these before its settings file.
struct XSettings {
    QString themeName; ///< Net/ThemeName
    QString fontName;  ///< Gtk/FontName
};

/// What the desktop portal's settings say; nothing where the portal did not answer.
struct PortalSettings {
    /// org.freedesktop.appearance color-scheme: 0 no preference, 1 prefer dark, 2 prefer light.
    std::optional<uint> colorScheme;
    /// org.gnome.desktop.interface gtk-theme and font-name, read on GNOME only.
    QString gnomeGtkTheme;
    QString gnomeFontName;
};

/// Everything the desktop's look is decided from.
struct Preferences {
    /// The GTK_THEME variable, when it is set.
    std::optional<QString> gtkThemeVariable;
    GtkSettings settingsFile;
    XSettings xsettings;
    PortalSettings portal;
};

/// The desktop's look as a GTK program would show it.
struct Look {
    bool dark = false;
    /// A Pango font description: family, then the size in points ("Cantarell 11").
    QString fontName;
};

/// Whether Qt would take the GTK platform theme on this desktop: XDG_CURRENT_DESKTOP's names,
/// or, where it is empty, DESKTOP_SESSION and GNOME_DESKTOP_SESSION_ID.
bool isGtkDesktop(const QByteArray& currentDesktop, const QByteArray& desktopSession,
                  bool gnomeSessionId);
/// Whether the desktop keeps its GTK settings in org.gnome.desktop.interface.
bool isGnomeDesktop(const QByteArray& currentDesktop);
/// A GTK theme name that names a dark theme: "Adwaita:dark", "Adwaita-dark", "Yaru-Dark".
bool isDarkThemeName(const QString& name);
/// The [Settings] group of a GTK settings file.
GtkSettings parseGtkSettings(const QByteArray& text);
/// GTK's settings files as GTK merges them: XDG_CONFIG_DIRS' (/etc/xdg), then the user's in
/// XDG_CONFIG_HOME (~/.config), each key of a later one winning.
GtkSettings readGtkSettingsFiles(const QProcessEnvironment& env);
/// The _XSETTINGS_SETTINGS property of the settings manager's window; empty where it is damaged.
XSettings parseXSettings(const QByteArray& data);
/// The look the preferences give, with GTK's own order among them.
Look resolveLook(const Preferences& preferences);

/// The palette the GTK platform theme gives for a dark GTK theme.
QPalette darkPalette();
/// The font a Pango font description names, as the GTK platform theme reads it.
QFont fontFromPangoName(const QString& name);

/// Asks the desktop portal on `bus`, waiting at most `timeoutMs` for the answers; a portal that is
/// not running is not started.
PortalSettings readPortal(const QDBusConnection& bus, bool gnomeKeys, int timeoutMs);

/// Makes the application object. On a GTK desktop, and unless the user chose a platform theme, it
/// takes Qt's own GNOME theme instead of loading GTK, and gives the application the dark palette
/// and the font that GTK would have given it.
QApplication* createApplication(int& argc, char** argv);

} // namespace vcl::desktop
