#pragma once

// What the process must settle around Qt's start-up, so that the toolkit starts no process and
// leaves no file behind where the session lacks something it looks for.

class QByteArray;

namespace vcl::qt::desktop {

/// Before the QApplication is created. Where the session offers no runtime folder of this user,
/// or no message bus, keeps Qt and libdbus from making one of their own; a session bus that does
/// not answer counts as none.
void prepareEnvironment();
/// Whether the first local socket of the D-Bus `address` that takes a connection then says
/// nothing for `timeoutMs`, as a stopped bus daemon does; false for one that answers, for none
/// that takes it, and for an address of another transport.
bool sessionBusSilent(const QByteArray& address, int timeoutMs);
/// Right after the QApplication is created: undoes what only its construction needed.
void environmentStarted();

/// Ends the program with one line on stderr and status 1 unless the platform shows its windows to
/// a person: under offscreen or minimal nobody could ever close the main window.
void refuseInvisiblePlatform();

} // namespace vcl::qt::desktop
