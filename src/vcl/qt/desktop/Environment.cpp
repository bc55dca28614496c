#include "vcl/qt/desktop/Environment.h"

#include "vcl/qt/Fatal.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace vcl::qt::desktop {
namespace {

// A directory of this user's.
bool ownDirectory(const QByteArray& path, struct stat& info) {
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// A runtime folder as the XDG base directory rules define it and Qt accepts it: a directory of
// this user that nobody else may enter. Qt makes any other one itself, or one of its own instead.
bool usableRuntimeDir(const QByteArray& path) {
    struct stat info {};
    return ownDirectory(path, info) && (info.st_mode & 0777) == 0700;
}

// Where libdbus looks for the session bus when no address is given, before it autolaunches one.
bool runtimeBusPresent() {
    const QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    if (dir.isEmpty())
        return false;
    const QByteArray bus = dir + "/bus";
    struct stat info {};
    return ::stat(bus.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

// The temp folder as it was before start-up hid it; empty when nothing was hidden.
std::optional<std::optional<QByteArray>>& hiddenTmpDir() {
    static std::optional<std::optional<QByteArray>> saved;
    return saved;
}

void settleRuntimeDir() {
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    if (usableRuntimeDir(given))
        return;
    struct stat info {};
    if (!ownDirectory(given, info)) {
        // Unset, missing (Qt would make it) or another user's, as after su: the folder the login
        // gives this user where it has one, or none at all. (A folder of this user's with loose
        // permissions stays named: the display's socket may be there.)
        const QByteArray own = "/run/user/" + QByteArray::number(::geteuid());
        if (usableRuntimeDir(own)) {
            qputenv("XDG_RUNTIME_DIR", own);
            return;
        }
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // There is none Qt accepts. It asks for one while it starts, only to look for the file that
    // marks a Flatpak sandbox (which always provides one), and would make a folder of its own
    // under the temp folder to look in, and leave it there. While the QApplication is built the
    // temp folder is one where no folder can be made (/proc): Qt finds no runtime folder and
    // makes none.
    hiddenTmpDir() = qEnvironmentVariableIsSet("TMPDIR")
                         ? std::optional<QByteArray>(qgetenv("TMPDIR"))
                         : std::optional<QByteArray>();
    qputenv("TMPDIR", "/proc");
}

void keepBusFromAutolaunching() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") || runtimeBusPresent())
        return;
    // With no address and no bus in the runtime folder, libdbus autolaunches a bus daemon for the
    // first connection (Qt's accessibility bridge makes it), which outlives the program and
    // writes under the home folder and /tmp. Any address given stops that (dbus-launch(1)); this
    // one names no transport, so connecting fails at once and the bridge stays idle, as it would
    // with no bus at all. A session bus that is there is used as ever, screen readers with it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

void prepareEnvironment() {
    settleRuntimeDir();
    keepBusFromAutolaunching();
}

void environmentStarted() {
    auto& saved = hiddenTmpDir();
    if (!saved)
        return;
    if (*saved)
        qputenv("TMPDIR", **saved);
    else
        qunsetenv("TMPDIR");
    saved.reset();
}

void refuseInvisiblePlatform() {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return;
    const QByteArray line = "the Qt platform \"" + platform.toLocal8Bit() +
                            "\" shows no window to anyone; run it on a display";
    exitFatally(line.constData());
}

} // namespace vcl::qt::desktop
