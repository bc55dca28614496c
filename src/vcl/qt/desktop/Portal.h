#pragma once

// The desktop portal's settings, asked at start and followed while the program runs, on GNOME
// only: elsewhere the desktop's settings manager and GTK's files say what GTK programs show.

#include "vcl/qt/desktop/DesktopTheme.h"

class QDBusVariant;
class QObject;

namespace vcl::qt::desktop {

// Long enough for a running portal, which answers in well under a millisecond; short enough that
// a wedged one costs the user little.
constexpr int portalTimeoutMs = 150;

// Whether a session bus is there to be reached: where no address is given, libdbus falls back to
// the session's socket in the runtime folder and then to starting a bus of its own, which the
// program must never do.
bool sessionBusExpected(const QProcessEnvironment& env);

// Takes the value of one SettingChanged signal of the portal into `settings`; returns whether it
// was one of theirs.
bool takePortalChange(PortalSettings& settings, const QString& group, const QString& key,
                      const QDBusVariant& value);
// Tells `slot` of `receiver`, which takes (QString, QString, QDBusVariant), of every change of the
// portal's settings on `bus`.
void watchPortal(const QDBusConnection& bus, QObject* receiver, const char* slot);

} // namespace vcl::qt::desktop
