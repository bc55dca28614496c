/*
 * Steers Qt towards X11 in a Wayland session when an X server answers there, and words the error
 * for a display that cannot be opened. choosePlatform() puts its choice in QT_QPA_PLATFORM, so it
 * has to run before the Qt application object is constructed, which is when Qt reads that
 * variable. A flag shared with displayFailure() records that the value came from here, so that the
 * message does not blame a setting the user never made. Both functions probe the X server through
 * xServerAnswers().
 */
#include "vcl/qt/desktop/Platform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vcl::qt::desktop {
namespace {

// Set when the program, not the user, named the platform.
bool& platformChosenHere() {
    static bool chosen = false;
    return chosen;
}

// Whether something listens on the local socket `path`; `abstract` names it in Linux's abstract
// namespace, where X servers listen as well as on the file.
bool socketAnswers(const QByteArray& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // The strict bound leaves room for the terminating zero of a file path; a longer path counts
    // as no answer rather than being cut short.
    if (std::size_t(path.size()) + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // An abstract name starts with a zero byte and runs for the whole length given, so only the
    // bytes used are counted. For "/tmp/.X11-unix/X0", 17 bytes, that is 2 + 17 = 19 for the file
    // and 2 + 1 + 17 = 20 for the abstract name.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    // The socket is non-blocking, so a busy server cannot stall the caller; errno is read before
    // close(), which could overwrite it.
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    // A full backlog still means a server is there.
    const bool answers = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answers;
}

QString environment(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

bool waylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == "wayland";
}

bool xServerAnswers(const QByteArray& display) {
    // [host]:number[.screen], where an empty host or "unix" is this machine's socket.
    const int colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    // ":1.0" gives an empty host and the number "1", the screen being dropped; splitting at the
    // last colon keeps any earlier ones in the host.
    const QByteArray host = display.left(colon);
    QByteArray number = display.mid(colon + 1);
    if (const int dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    bool ok = false;
    const int n = number.toInt(&ok);
    if (!ok || n < 0)
        return false;
    // A server on another host is taken to answer without being tried.
    if (!host.isEmpty() && host != "unix")
        return true;
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(n);
    return socketAnswers(path, false) || socketAnswers(path, true);
}

void choosePlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !waylandSession())
        return;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() || !xServerAnswers(display))
        return;
    // Wayland stays second, for an X server that goes away before Qt reaches it.
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
    platformChosenHere() = true;
}

bool waylandPluginInstalled() {
    QStringList folders;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& path :
         environment("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QLatin1String("/platforms");
    // Qt's own plugin folder is searched as well as those the environment names.
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms");
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

QString displayFailure() {
    const QByteArray display = qgetenv("DISPLAY");
    const QString wayland = environment("WAYLAND_DISPLAY");
    const bool xAnswers = !display.isEmpty() && xServerAnswers(display);
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platformChosenHere())
        return QStringLiteral("cannot open the display through QT_QPA_PLATFORM=%1")
            .arg(environment("QT_QPA_PLATFORM"));
    if (display.isEmpty() && wayland.isEmpty())
        return QStringLiteral("cannot open the display; is DISPLAY or WAYLAND_DISPLAY set?");
    // A missing plugin is named only where X does not answer either, since an answering X server
    // points to a refused connection instead.
    if (!wayland.isEmpty() && !xAnswers && !waylandPluginInstalled())
        return QStringLiteral("cannot open the display: Qt's Wayland platform plugin is not "
                              "installed (Debian: qt6-wayland)");
    QStringList silent;
    if (!wayland.isEmpty())
        silent
            << QStringLiteral("no Wayland compositor answers on WAYLAND_DISPLAY=%1").arg(wayland);
    if (!display.isEmpty())
        silent << (xAnswers ? QStringLiteral("the X server on DISPLAY=%1 refused the connection")
                            : QStringLiteral("no X server answers on DISPLAY=%1"))
                      .arg(QString::fromLocal8Bit(display));
    return QStringLiteral("cannot open the display: ") + silent.join(QLatin1String(", and "));
}

} // namespace vcl::qt::desktop
