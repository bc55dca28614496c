// A session bus that takes connections and never answers, as a stopped daemon does, counts as no
// bus, found within the portal's wait; a bus that answers, or none, is left to libdbus.
#include "vcl/qt/desktop/Environment.h"
#include "vcl/qt/desktop/Portal.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vcl::qt::desktop;

namespace {

// A socket that listens and never accepts: the kernel takes connections into its queue, and
// nobody reads what they send.
class DeafSocket {
public:
    explicit DeafSocket(const QByteArray& path, bool abstract = false) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.constData(),
                    std::size_t(path.size()));
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
        ok_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
              ::listen(fd_, 4) == 0;
    }
    ~DeafSocket() { ::close(fd_); }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace

class TestEnvironment : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess bus_;
    QByteArray address_;

    // Whether the address counts as silent, and how long finding out took.
    static bool silent(const QByteArray& address, qint64* ms = nullptr) {
        QElapsedTimer timer;
        timer.start();
        const bool result = sessionBusSilent(address, portalTimeoutMs);
        if (ms)
            *ms = timer.elapsed();
        return result;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        bus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        QVERIFY2(bus_.waitForStarted(5000), "dbus-daemon (scripts/setup.sh installs it)");
        QTRY_VERIFY_WITH_TIMEOUT(bus_.canReadLine(), 5000);
        address_ = bus_.readLine().trimmed();
        QVERIFY(!address_.isEmpty());
    }
    void cleanupTestCase() {
        ::kill(pid_t(bus_.processId()), SIGCONT);
        bus_.kill();
        bus_.waitForFinished(5000);
    }

    // The same daemon running, then stopped (kill -STOP), then running again.
    void stoppedDaemon() {
        QVERIFY(!silent(address_));
        QCOMPARE(::kill(pid_t(bus_.processId()), SIGSTOP), 0);
        qint64 ms = 0;
        const bool stopped = silent(address_, &ms);
        ::kill(pid_t(bus_.processId()), SIGCONT);
        QVERIFY(stopped);
        QVERIFY2(ms >= portalTimeoutMs - 5 && ms < portalTimeoutMs + 500,
                 qPrintable(QString::number(ms)));
        QVERIFY(!silent(address_));
    }

    void addresses_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("silent");
        const QByteArray deaf = dir_.filePath(QStringLiteral("deaf")).toUtf8();
        const QByteArray none = dir_.filePath(QStringLiteral("none")).toUtf8();
        QTest::newRow("a socket that never answers") << "unix:path=" + deaf << true;
        QTest::newRow("escaped, with a guid")
            << "unix:path=" + QByteArray(deaf).replace('/', "%2f") + ",guid=0123" << true;
        QTest::newRow("in the abstract namespace")
            << QByteArray("unix:abstract=qcg-deaf-test") << true;
        QTest::newRow("nothing there") << "unix:path=" + none << false;
        QTest::newRow("nothing there, then one that never answers")
            << "unix:path=" + none + ";unix:path=" + dir_.filePath(QStringLiteral("deaf")).toUtf8()
            << true;
        QTest::newRow("another transport first")
            << "tcp:host=localhost,port=1;unix:path=" +
                   dir_.filePath(QStringLiteral("deaf")).toUtf8()
            << false;
        QTest::newRow("disabled") << QByteArray("disabled:") << false;
    }
    void addresses() {
        QFETCH(QByteArray, address);
        QFETCH(bool, silent);
        DeafSocket deaf(QFile::encodeName(dir_.filePath(QStringLiteral("deaf"))));
        DeafSocket abstractDeaf("qcg-deaf-test", true);
        QVERIFY(deaf.ok() && abstractDeaf.ok());
        QCOMPARE(TestEnvironment::silent(address), silent);
        QFile::remove(dir_.filePath(QStringLiteral("deaf")));
    }

    // Before Qt starts, a stopped bus named in the environment is taken away, so that neither
    // the program's own connection nor Qt's accessibility bridge waits on it.
    void stoppedBusTakenAway() {
        const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
        prepareEnvironment();
        environmentStarted();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address_);

        QCOMPARE(::kill(pid_t(bus_.processId()), SIGSTOP), 0);
        prepareEnvironment();
        environmentStarted();
        ::kill(pid_t(bus_.processId()), SIGCONT);
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    }
};

QTEST_GUILESS_MAIN(TestEnvironment)
#include "test_environment.moc"
