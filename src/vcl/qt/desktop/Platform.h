#pragma once

// Which of Qt's windowing platforms the program runs on, and what to say when none opens.

#include <QByteArray>
#include <QString>

namespace vcl::qt::desktop {

/// Whether the desktop session is a Wayland one, whichever platform the program itself runs on.
bool waylandSession();

/// Whether an X server accepts connections at `display` (a DISPLAY value). A display on another
/// host counts as answering: only the connection itself could tell, and it may take long.
bool xServerAnswers(const QByteArray& display);

/// Called before Qt starts. Where the user named no platform and an X server answers, the program
/// runs on X11 even on a Wayland desktop (through XWayland): only there does a window open where
/// it asks to, and a dialog centre where it is placed. Native Wayland is left for desktops without
/// an X server.
void choosePlatform();

/// Whether Qt's Wayland platform plugin lies where Qt looks for platforms.
bool waylandPluginInstalled();

/// Why no display opened, as the whole line after the program's name.
QString displayFailure();

} // namespace vcl::qt::desktop
