// The look a GTK program would take on this desktop, decided as GTK decides it from the
// preferences the desktop gives.
#include "vcl/qt/desktop/DesktopTheme.h"

#include <QFile>
#include <QSettings>

#include <sys/stat.h>

#include <array>

namespace vcl::qt::desktop {
namespace {

// The desktops on which Qt prefers its GTK theme.
constexpr std::array gtkDesktops = {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};

// What GTK shows where nothing sets a font.
constexpr char defaultGtkFont[] = "Sans 10";

QList<QByteArray> desktopNames(const QByteArray& currentDesktop) {
    return currentDesktop.toUpper().split(':');
}

// The desktop DESKTOP_SESSION names, as Qt reads it where nothing else names one: a path is that
// of a session file, whose desktop names Qt takes (from PATH.desktop, as Qt 6.4 looks for it),
// or else its last part; "gnome", "xfce" and "kde" name those desktops.
QByteArray sessionDesktop(QByteArray session) {
    const qsizetype slash = session.lastIndexOf('/');
    if (slash >= 0) {
        const QString file = QFile::decodeName(session + ".desktop");
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) == 0 && S_ISREG(info.st_mode)) {
            QSettings entry(file, QSettings::IniFormat);
            entry.beginGroup(QStringLiteral("Desktop Entry"));
            const QByteArray names = entry.value(QStringLiteral("DesktopNames")).toByteArray();
            if (!names.isEmpty())
                return names;
        }
        session = session.mid(slash + 1);
    }
    if (session == "gnome")
        return "GNOME";
    if (session == "xfce")
        return "XFCE";
    if (session == "kde")
        return "KDE";
    return "UNKNOWN";
}

} // namespace

bool isGtkDesktop(const QByteArray& currentDesktop, const QByteArray& desktopSession,
                  bool gnomeSessionId, bool kdeFullSession) {
    QByteArray environment = currentDesktop.toUpper();
    if (environment.isEmpty()) {
        if (kdeFullSession)
            return false;
        if (gnomeSessionId)
            return true;
        environment = sessionDesktop(desktopSession);
    }
    for (const QByteArray& name : environment.split(':'))
        for (const char* gtk : gtkDesktops)
            if (name == gtk)
                return true;
    return false;
}

bool isGnomeDesktop(const QByteArray& currentDesktop) {
    const QList<QByteArray> names = desktopNames(currentDesktop);
    return names.contains("GNOME") || names.contains("UNITY");
}

Scheme themeScheme(const QString& name) {
    // A quoted name, quotes and all, names no theme: GTK draws its default, Adwaita, light.
    if (name.startsWith(u'"') || name.startsWith(u'\''))
        return Scheme::Light;
    // GTK has no variant of either high-contrast theme: it draws the theme without one.
    const QString theme = name.left(name.indexOf(u':'));
    if (theme == QLatin1String("HighContrast"))
        return Scheme::HighContrast;
    if (theme == QLatin1String("HighContrastInverse"))
        return Scheme::HighContrastInverse;
    return Scheme::Light;
}

Look resolveLook(const Preferences& prefs) {
    Look look;
    // The settings manager's word outranks the settings file. GNOME's settings are what its
    // manager publishes, read from the portal where the manager's own are out of reach (Wayland).
    auto first = [](std::initializer_list<QString> values) {
        for (const QString& v : values)
            if (!v.isEmpty())
                return v;
        return QString();
    };
    look.fontName = first({prefs.xsettings.fontName, prefs.portal.gnomeFontName,
                           prefs.settingsFile.fontName, QString::fromLatin1(defaultGtkFont)});
    const GtkSettings gtk = overridden(prefs.settingsFile, prefs.xsettings);
    look.cursorFlashTime = gtk.cursorBlink.value_or(true) ? gtk.cursorBlinkTime.value_or(1200) : 0;
    look.doubleClickInterval = gtk.doubleClickTime.value_or(400);
    look.startDragDistance = gtk.dragThreshold.value_or(8);
    // GTK_THEME names the theme and its variant (after the last colon), and GTK then heeds no
    // setting of either.
    if (prefs.gtkThemeVariable && !prefs.gtkThemeVariable->isEmpty()) {
        const QString& named = *prefs.gtkThemeVariable;
        const qsizetype colon = named.lastIndexOf(u':');
        look.theme = colon < 0 ? named : named.left(colon);
        look.variant = colon < 0 ? QString() : named.mid(colon + 1);
        look.scheme = themeScheme(named);
        return look;
    }
    const QString name = first(
        {prefs.xsettings.themeName, prefs.portal.gnomeGtkTheme, prefs.settingsFile.themeName});
    if (!name.isEmpty())
        look.theme = name;
    const Scheme theme = themeScheme(name);
    const bool dark =
        prefs.settingsFile.preferDark.value_or(false) || prefs.portal.colorScheme == 1u;
    if (dark)
        look.variant = QStringLiteral("dark");
    if (theme == Scheme::HighContrast || theme == Scheme::HighContrastInverse)
        look.scheme = theme;
    else if (prefs.portal.gnomeHighContrast.value_or(false)) {
        look.scheme = dark ? Scheme::HighContrastInverse : Scheme::HighContrast;
        look.gnomeHighContrast = true;
    }
    return look;
}

} // namespace vcl::qt::desktop
