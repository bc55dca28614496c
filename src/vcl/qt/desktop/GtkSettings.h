#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QProcessEnvironment;

namespace vcl::qt::desktop {

/// The GTK settings the program takes, from GTK's settings files or from the desktop's settings
/// manager over XSETTINGS; empty or unset where the source says nothing.
struct GtkSettings {
    QString themeName;                      ///< gtk-theme-name, Net/ThemeName
    QString fontName;                       ///< gtk-font-name, Gtk/FontName
    std::optional<bool> preferDark;         ///< gtk-application-prefer-dark-theme
    std::optional<bool> cursorBlink;        ///< gtk-cursor-blink, Net/CursorBlink
    std::optional<int> cursorBlinkTime;     ///< gtk-cursor-blink-time, Net/CursorBlinkTime (ms)
    std::optional<int> doubleClickTime;     ///< gtk-double-click-time, Net/DoubleClickTime (ms)
    std::optional<int> doubleClickDistance; ///< gtk-double-click-distance, Net/DoubleClickDistance
    std::optional<int> dragThreshold; ///< gtk-dnd-drag-threshold, Net/DndDragThreshold (pixels)
};

/// `base` with every setting that `over` has taking its place.
GtkSettings overridden(GtkSettings base, const GtkSettings& over);

/// The [Settings] group of a GTK settings file, read as GLib reads a key file; nothing where GLib
/// would reject the file.
GtkSettings parseGtkSettings(const QByteArray& text);
/// The settings files GTK reads, the one read last winning key by key: GTK's own under
/// `root`/usr/share and `root`/etc, XDG_CONFIG_DIRS' (/etc/xdg), then the user's in
/// XDG_CONFIG_HOME (~/.config).
QStringList gtkSettingsFiles(const QProcessEnvironment& env, const QString& root = {});
/// The files of gtkSettingsFiles() merged as GTK merges them.
GtkSettings readGtkSettingsFiles(const QProcessEnvironment& env, const QString& root = {});

/// The _XSETTINGS_SETTINGS property of the settings manager's window; nothing where it is damaged.
GtkSettings parseXSettings(const QByteArray& data);

} // namespace vcl::qt::desktop
