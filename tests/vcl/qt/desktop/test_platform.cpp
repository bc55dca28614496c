// Which platform the program asks Qt for, before Qt starts, from the desktop's environment.

#include "vcl/qt/desktop/Platform.h"

#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An X server's socket in the abstract namespace only, where X servers listen too: nothing is
// left on the file system, and the display number is one no test session uses.
class FakeXServer {
public:
    // Any failing step leaves listening_ false, which initTestCase() checks, since a constructor
    // cannot fail a test by itself.
    explicit FakeXServer(int number) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed, so that the first byte of sun_path stays NUL. That byte is what puts a Linux
        // socket name in the abstract namespace.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        // Copied from the second byte on, to keep the leading NUL.
        std::memcpy(address.sun_path + 1, path.constData(), std::size_t(path.size()));
        // In an abstract name each byte counted belongs to the name, so the length must end
        // exactly after the path. With the whole structure's size, the trailing zeros would make
        // it a different name, and a client asking for the plain one would not find it.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                     ::listen(fd_, 4) == 0;
    }
    // Closing the socket also frees the abstract name; there is no file to unlink.
    ~FakeXServer() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

constexpr int kServer = 4917;   // a fake server listens here
constexpr int kNoServer = 4918; // and nothing here

// A null value removes the variable, while an empty one sets it to nothing. The rows need both:
// `none` is null, and the last row of choosePlatform_data() passes an empty string.
void setOrUnset(const char* name, const QByteArray& value) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // If the fake server is not listening, Qt Test runs none of the tests, so the rows cannot fail
    // for that reason with misleading results.
    void initTestCase() { QVERIFY(server_.listening()); }

    void xServerAnswers_data() {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("answers");
        const QByteArray n = QByteArray::number(kServer);
        QTest::newRow("local") << ":" + n << true;
        // The screen number after the dot is not part of the socket's name.
        QTest::newRow("with a screen") << ":" + n + ".0" << true;
        QTest::newRow("unix host") << "unix:" + n << true;
        QTest::newRow("nobody listens") << ":" + QByteArray::number(kNoServer) << false;
        QTest::newRow("another host is taken on trust") << QByteArray("faraway:0") << true;
        QTest::newRow("no number") << QByteArray(":") << false;
        QTest::newRow("negative") << QByteArray(":-1") << false;
        QTest::newRow("not a display name") << QByteArray("not a display") << false;
    }
    void xServerAnswers() {
        QFETCH(QByteArray, display);
        QFETCH(bool, answers);
        QCOMPARE(vcl::qt::desktop::xServerAnswers(display), answers);
    }

    void choosePlatform_data() {
        QTest::addColumn<QByteArray>("userPlatform");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen"); // null: left to Qt
        const QByteArray live = ":" + QByteArray::number(kServer);
        const QByteArray dead = ":" + QByteArray::number(kNoServer);
        const QByteArray none;
        // Qt tries the listed platforms in order, so native Wayland remains should xcb fail to
        // load.
        QTest::newRow("XWayland under a Wayland compositor")
            << none << QByteArray("wayland-0") << QByteArray("wayland") << live
            << QByteArray("xcb;wayland");
        // Without WAYLAND_DISPLAY there is no compositor to fall back to, so xcb stands alone.
        QTest::newRow("a Wayland session type alone")
            << none << none << QByteArray("wayland") << live << QByteArray("xcb");
        QTest::newRow("the user's choice stands")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland") << live
            << QByteArray("wayland");
        QTest::newRow("no X server: native Wayland")
            << none << QByteArray("wayland-0") << QByteArray("wayland") << none << none;
        // DISPLAY is set but nobody answers, so the variable alone does not lead to xcb.
        QTest::newRow("an X server gone away")
            << none << QByteArray("wayland-0") << QByteArray("wayland") << dead << none;
        QTest::newRow("plain X11 is Qt's own default")
            << none << none << QByteArray("x11") << live << none;
        QTest::newRow("an empty QT_QPA_PLATFORM counts as none")
            << QByteArray("") << QByteArray("wayland-0") << QByteArray("wayland") << live
            << QByteArray("xcb;wayland");
    }
    void choosePlatform() {
        QFETCH(QByteArray, userPlatform);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        // All four variables are set or removed for each row. choosePlatform() leaves its answer
        // in QT_QPA_PLATFORM, which the next row would otherwise take for the user's own choice.
        setOrUnset("QT_QPA_PLATFORM", userPlatform);
        setOrUnset("WAYLAND_DISPLAY", waylandDisplay);
        setOrUnset("XDG_SESSION_TYPE", sessionType);
        setOrUnset("DISPLAY", display);
        vcl::qt::desktop::choosePlatform();
        const QByteArray result = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                      ? qgetenv("QT_QPA_PLATFORM")
                                      : QByteArray();
        // Unset and empty both count as left to Qt, which the rows write as null.
        QCOMPARE(result.isEmpty() ? QByteArray() : result, chosen);
    }

private:
    // Listens from before the first test until the test object is destroyed, so both groups of
    // rows can use it.
    FakeXServer server_{kServer};
};

// No platform plugin is loaded in this process, so the test can change QT_QPA_PLATFORM freely.
QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
