#include "vcl/qt/desktop/Environment.h"

#include "vcl/qt/Fatal.h"
#include "vcl/qt/desktop/Portal.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QString>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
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

// What a bus daemon's socket does with a client's first words.
enum class BusSocket { Answers, Refuses, Silent };

// Connects to the local socket `path` (in Linux's abstract namespace where `abstract`) and opens
// the authentication as a client does, waiting for the daemon's first answer until `deadline`.
// A stopped daemon's socket still takes the connection and the words, into its queue.
BusSocket probeSocket(const QByteArray& path, bool abstract, const QDeadlineTimer& deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (std::size_t(path.size()) + offset >= sizeof address.sun_path)
        return BusSocket::Refuses;
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return BusSocket::Refuses;
    BusSocket result = BusSocket::Silent;
    // A full queue is a daemon that takes no connections now; it may yet, before the deadline.
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        if (errno != EAGAIN) {
            ::close(fd);
            return BusSocket::Refuses;
        }
        if (deadline.hasExpired()) {
            ::close(fd);
            return BusSocket::Silent;
        }
        QThread::msleep(5);
    }
    // The byte that opens every D-Bus connection, then a request for the ways to authenticate,
    // which any daemon answers at once with the list of them.
    static const char hello[] = "\0AUTH\r\n";
    if (::send(fd, hello, sizeof hello - 1, MSG_NOSIGNAL) == ssize_t(sizeof hello - 1)) {
        pollfd wait{fd, POLLIN, 0};
        int ready = 0;
        do
            ready = ::poll(&wait, 1, int(deadline.remainingTime()));
        while (ready < 0 && errno == EINTR);
        char answer[64];
        if (ready > 0)
            result =
                ::recv(fd, answer, sizeof answer, 0) > 0 ? BusSocket::Answers : BusSocket::Refuses;
    } else {
        result = BusSocket::Refuses;
    }
    ::close(fd);
    return result;
}

// Where no address is given, libdbus looks for the session bus in the runtime folder, and
// without one there it autolaunches a bus daemon for the first connection (Qt's accessibility
// bridge makes it), which outlives the program and writes under the home folder and /tmp. Any
// address given stops that (dbus-launch(1)); "disabled:" names no transport, so connecting fails
// at once and the bridge stays idle, as it would with no bus at all.
//
// A bus that takes the connection and never answers, a stopped daemon, would hold Qt's own
// connection, and with it the window, for as long as libdbus waits: it counts as no bus.
void keepBusFromAutolaunching() {
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") && runtimeBusPresent())
        address = "unix:path=" + qgetenv("XDG_RUNTIME_DIR") + "/bus";
    if (address.isEmpty() || sessionBusSilent(address, portalTimeoutMs))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

bool sessionBusSilent(const QByteArray& address, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // libdbus tries the addresses in turn until one takes the connection.
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            return false; // another transport: left to libdbus
        std::optional<QByteArray> path;
        bool abstract = false;
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            const qsizetype eq = pair.indexOf('=');
            const QByteArray key = pair.left(eq);
            if (eq > 0 && (key == "path" || key == "abstract")) {
                path = QByteArray::fromPercentEncoding(pair.mid(eq + 1)); // %XX escapes
                abstract = key == "abstract";
            }
        }
        if (!path)
            continue;
        switch (probeSocket(*path, abstract, deadline)) {
        case BusSocket::Answers:
            return false;
        case BusSocket::Silent:
            return true;
        case BusSocket::Refuses:
            break;
        }
    }
    return false;
}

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
