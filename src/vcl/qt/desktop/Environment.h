#pragma once

// What the process must settle around Qt's start-up, so that the toolkit starts no process and
// leaves no file behind where the session lacks something it looks for.

namespace vcl::qt::desktop {

/// Before the QApplication is created. Where the session offers no runtime folder of this user,
/// or no message bus, keeps Qt and libdbus from making one of their own.
void prepareEnvironment();
/// Right after the QApplication is created: undoes what only its construction needed.
void environmentStarted();

/// Ends the program with one line on stderr and status 1 unless the platform shows its windows to
/// a person: under offscreen or minimal nobody could ever close the main window.
void refuseInvisiblePlatform();

} // namespace vcl::qt::desktop
