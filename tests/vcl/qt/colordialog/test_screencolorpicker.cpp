// The eyedropper on a Wayland session, against a desktop portal of the test's own on a session bus
// of the test's own: what the portal answers decides whether Pick is offered and what it picks.

#include "DialogParts.h"
#include "vcl/WidgetSet.h"
#include "vcl/qt/colordialog/ColorPickerDialog.h"
#include "vcl/qt/colordialog/ScreenColorPicker.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <limits>
#include <sys/prctl.h>

using vcl::ColorChoice;
using vcl::qt::ColorPickerDialog;
using vcl::qt::ScreenPickWay;

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
// The name under which this process keeps the portal's bus connection.
// QDBusConnection(kFakeConnection) finds that same connection again from either thread, once
// initTestCase() has opened it.
const QString kFakeConnection = QStringLiteral("fake-portal");

// The portal's form of a colour: a structure of three doubles.
QVariant portalColor(double r, double g, double b) {
    // The values go in as given, with no range check, so that rows can send 255 or a NaN as a
    // faulty portal might.
    QDBusArgument color;
    color.beginStructure();
    color << r << g << b;
    color.endStructure();
    return QVariant::fromValue(color);
}

// What the fake portal does with the next PickColor.
struct Script {
    // Where the Response signal falls relative to the method reply that tells the client the
    // request's path. With never, the request stays open until somebody closes it.
    enum When { beforeReply, afterReply, never };
    uint version = 2;
    uint response = 0;
    QVariantMap results;
    When when = afterReply;
    // When true, the request path ends in the client's own handle_token, so the client can work it
    // out in advance. When false, the portal makes up a name and the client learns it only from
    // the reply.
    bool honourToken = true;
};

// What the fake portal was asked.
struct Calls {
    // These lists grow over the whole run and are not cleared between tests. A test therefore
    // looks at the last entry or compares the size with one it took earlier.
    QStringList parents;
    QStringList tokens;
    QStringList requests;
    QStringList closed;
};

// Declared ahead because the two classes need each other: the portal creates requests, and a
// request reports its closing to the portal.
class FakePortal;

// A request the portal opened: the client may close it.
class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    FakeRequest(FakePortal* portal, QString path);
public slots:
    void Close();

private:
    FakePortal* portal_;
    QString path_;
};

// org.freedesktop.portal.Screenshot as far as colour picking goes. It lives on its own connection
// in its own thread, as a portal would in its own process: the program's UI thread may block
// briefly waiting for it.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    // Called on the test's thread while PickColor() and version() read the script on the portal's
    // thread, hence the lock.
    void setScript(const Script& script) {
        QMutexLocker lock(&mutex_);
        script_ = script;
    }
    // Returns a copy taken under the lock, so the caller can go through it while the portal
    // records further calls.
    Calls calls() const {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    void recordClose(const QString& path) {
        QMutexLocker lock(&mutex_);
        calls_.closed << path;
    }
    // Read over the bus as the version property, so a script can make the portal look older or
    // newer than the one that brought in PickColor.
    uint version() const {
        QMutexLocker lock(&mutex_);
        return script_.version;
    }
    // Needs no portal object, only the connection, so a test can also call it directly to send an
    // answer at a moment of its own choosing.
    static void respond(const QString& path, uint response, const QVariantMap& results) {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        QDBusConnection(kFakeConnection).send(signal);
    }

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options) {
        Script script;
        {
            // The script is copied once, so the whole call follows the same one and the lock is
            // free again before anything is sent.
            QMutexLocker lock(&mutex_);
            script = script_;
        }
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        // The caller's unique bus name becomes one path element: ":1.5" loses its colon and turns
        // into "1_5". message() is valid only while a call from the bus is being handled.
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                             (script.honourToken ? token : QStringLiteral("own%1").arg(++serial_));
        // The request is registered before it is recorded and before its path is returned. Whoever
        // learns of the path, from the log or from the reply, can already call Close() on it.
        auto* request = new FakeRequest(this, path);
        QDBusConnection(kFakeConnection)
            .registerObject(path, request, QDBusConnection::ExportAllSlots);
        {
            QMutexLocker lock(&mutex_);
            calls_.parents << parentWindow;
            calls_.tokens << token;
            calls_.requests << path;
        }
        // QtDBus sends the reply when this method returns, so a signal sent here goes out ahead of
        // it. The other case waits 20 ms on the portal's thread, which lets the reply go first.
        if (script.when == Script::beforeReply)
            respond(path, script.response, script.results);
        else if (script.when == Script::afterReply)
            QTimer::singleShot(20, this, [=] { respond(path, script.response, script.results); });
        return QDBusObjectPath(path);
    }

private:
    // Mutable so that the const readers can lock it. It guards script_ and calls_; serial_ is
    // touched only by PickColor() and needs no lock.
    mutable QMutex mutex_;
    Script script_;
    Calls calls_;
    int serial_ = 0;
};

// The portal is the parent, so requests live until it is deleted. A child must be in its parent's
// thread, which holds because PickColor() runs on the portal's thread.
FakeRequest::FakeRequest(FakePortal* portal, QString path)
    : QObject(portal), portal_(portal), path_(std::move(path)) {}

// Records the path first, then takes it off the bus. The object itself stays, owned by the portal.
void FakeRequest::Close() {
    portal_->recordClose(path_);
    QDBusConnection(kFakeConnection).unregisterObject(path_);
}

// A null waylandDisplay removes the variable rather than leaving it empty, so a value inherited
// from the desktop running the tests can't decide the outcome.
void setSession(const char* type, const char* waylandDisplay) {
    qputenv("XDG_SESSION_TYPE", type);
    if (waylandDisplay)
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
    else
        qunsetenv("WAYLAND_DISPLAY");
}

// Null when the dialog has no such button, which the tests read as Pick not being offered.
QToolButton* pickButton(const QWidget& dialog) {
    return dialog.findChild<QToolButton*>(QStringLiteral("pickFromScreen"));
}

} // namespace

// Each test writes a Script, drives the dialog or runScreenPick(), and then reads the result from
// both ends: the colour the program took and the calls the portal logged. The bus and the portal
// object last for the whole run, while the service name is claimed anew for each test and each
// data row.
class TestScreenColorPicker : public QObject {
    Q_OBJECT
private slots:
    // The order matters throughout: the daemon must print its address before anything can connect,
    // and the portal must be in its thread before it is exported.
    void initTestCase() {
        // A bus of the test's own, with no service directories: nothing on it starts by itself.
        QVERIFY(busDir_.isValid());
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        QVERIFY2(!daemon.isEmpty(), "dbus-daemon is not installed");
        const QString config = busDir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC "
                "\"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                "\"http://www.freedesktop.org/standards/dbus/1.0/"
                "busconfig.dtd\">\n"
                "<busconfig><type>session</type>"
                "<listen>unix:path=%1</listen>"
                "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                "<allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>\n")
                .arg(busDir_.filePath(QStringLiteral("bus")))
                .toUtf8());
        // Closing flushes the configuration to disk before the daemon reads it.
        file.close();
        // The bus ends with the test, even with a test that crashes or is killed.
        daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With --nofork the daemon remains the direct child of this process, so kill() and the
        // death signal reach it. --print-address writes the address to standard output, which is
        // read below.
        daemon_.start(daemon, {QStringLiteral("--config-file=") + config,
                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        QVERIFY(daemon_.waitForStarted());
        // Output may arrive in pieces, so this waits until a whole line is there, with up to 5
        // seconds for each piece.
        while (!daemon_.canReadLine())
            QVERIFY2(daemon_.waitForReadyRead(5000), "dbus-daemon printed no address");
        const QByteArray address = daemon_.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Has to be set before the first sessionBus() call below, because Qt opens that connection
        // once and then keeps it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        QVERIFY(QDBusConnection::sessionBus().isConnected());
        // A second connection gives the portal a unique name of its own, so the program's calls
        // travel over the bus as they would to another process.
        QDBusConnection fake =
            QDBusConnection::connectToBus(QString::fromUtf8(address), kFakeConnection);
        QVERIFY(fake.isConnected());
        portalThread_.start();
        // Created without a parent, since an object with a parent can't be moved to another
        // thread.
        portal_ = new FakePortal;
        portal_->moveToThread(&portalThread_);
        // QtDBus delivers calls in the thread the object lives in, so PickColor() runs on
        // portalThread_ from the first call on.
        QVERIFY(fake.registerObject(kPath, portal_,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllProperties));
    }
    void cleanupTestCase() {
        QDBusConnection(kFakeConnection).unregisterObject(kPath);
        // The deletion is queued to the portal's own thread, and must be posted before that thread
        // is told to quit. The requests go with the portal as its children.
        QMetaObject::invokeMethod(portal_, &QObject::deleteLater);
        portalThread_.quit();
        portalThread_.wait();
        QDBusConnection::disconnectFromBus(kFakeConnection);
        daemon_.kill();
        daemon_.waitForFinished();
    }
    // Runs before each data row too. It restores a Wayland session and a version 2 portal that
    // answers success without a colour, and claims the service name that cleanup() gave up.
    void init() {
        setSession("wayland", nullptr);
        portal_->setScript({});
        QVERIFY(QDBusConnection(kFakeConnection).registerService(kService));
    }
    void cleanup() { QDBusConnection(kFakeConnection).unregisterService(kService); }

    // Version 2 is the lowest that counts as able to pick: version 1 is turned down, 2 and 4 are
    // accepted.
    void pickIsOfferedOnlyWhereThePortalCanPick_data() {
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<bool>("portalRuns");
        QTest::addColumn<uint>("version");
        QTest::addColumn<bool>("offered");
        QTest::newRow("Wayland session")
            << QByteArray("wayland") << QByteArray() << true << 2u << true;
        QTest::newRow("WAYLAND_DISPLAY alone")
            << QByteArray("tty") << QByteArray("wayland-7") << true << 2u << true;
        QTest::newRow("a later portal")
            << QByteArray("wayland") << QByteArray() << true << 4u << true;
        QTest::newRow("no portal")
            << QByteArray("wayland") << QByteArray("wayland-7") << false << 2u << false;
        QTest::newRow("a portal without PickColor")
            << QByteArray("wayland") << QByteArray() << true << 1u << false;
        // Plain X11 reads the screen itself where the platform lets it, never through the portal;
        // the offscreen platform lets it do neither.
        QTest::newRow("X11 session") << QByteArray("x11") << QByteArray() << true << 2u << false;
    }
    void pickIsOfferedOnlyWhereThePortalCanPick() {
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(bool, portalRuns);
        QFETCH(uint, version);
        QFETCH(bool, offered);
        // An empty value in the table stands for an unset variable, so it is passed on as null.
        setSession(sessionType.constData(),
                   waylandDisplay.isEmpty() ? nullptr : waylandDisplay.constData());
        Script script;
        script.version = version;
        portal_->setScript(script);
        if (!portalRuns)
            QDBusConnection(kFakeConnection).unregisterService(kService);

        // The same expectation is checked at three levels: the chosen way, the dialog's static
        // answer and the button itself, which must be absent, not merely disabled, when picking is
        // not offered.
        QCOMPARE(vcl::qt::screenPickWay() == ScreenPickWay::portal, offered);
        QCOMPARE(ColorPickerDialog::canPickFromScreen(), offered);
        ColorPickerDialog dialog(ColorChoice{});
        QVERIFY(open(dialog));
        dialog.openEditor();
        QCOMPARE(pickButton(dialog) != nullptr, offered);
        if (offered)
            QVERIFY(pickButton(dialog)->isVisible());
    }

    void whatThePortalAnswersDecides_data() {
        QTest::addColumn<uint>("response");
        QTest::addColumn<QVariantMap>("results");
        QTest::addColumn<int>("when");
        QTest::addColumn<bool>("honourToken");
        QTest::addColumn<quint32>("expected");
        // Must equal the initial colour the test gives the dialog, or the rows expecting no change
        // would fail.
        const quint32 unchanged = rgb(1, 2, 3);
        // 0.5 * 255 is 127.5, which rounds up to 128.
        const QVariantMap orange{{"color", portalColor(1.0, 0.5, 0.0)}};
        QTest::newRow("picked") << 0u << orange << int(Script::afterReply) << true
                                << rgb(255, 128, 0);
        QTest::newRow("picked, answered before the reply")
            << 0u << orange << int(Script::beforeReply) << true << rgb(255, 128, 0);
        QTest::newRow("picked, by a portal that names its own request")
            << 0u << orange << int(Script::afterReply) << false << rgb(255, 128, 0);
        QTest::newRow("picked, exact ends and rounding")
            << 0u << QVariantMap{{"color", portalColor(0.0, 1.0, 0.2)}} << int(Script::afterReply)
            << true << rgb(0, 255, 51);
        // A tiny excess over 1, as floating-point arithmetic can leave, is still taken as 255,
        // unlike the row with 255.0 below.
        QTest::newRow("picked, a hair past 1")
            << 0u << QVariantMap{{"color", portalColor(1.0000001, 0.0, 0.0)}}
            << int(Script::afterReply) << true << rgb(255, 0, 0);
        // The colour is sent along on purpose: the response code alone must stop it from being
        // taken.
        QTest::newRow("cancelled") << 1u << orange << int(Script::afterReply) << true << unchanged;
        QTest::newRow("refused") << 2u << QVariantMap{} << int(Script::afterReply) << true
                                 << unchanged;
        QTest::newRow("success without a colour")
            << 0u << QVariantMap{} << int(Script::afterReply) << true << unchanged;
        QTest::newRow("a colour in 0-255") << 0u << QVariantMap{{"color", portalColor(255, 128, 0)}}
                                           << int(Script::afterReply) << true << unchanged;
        // Comparisons such as x < 0 and x > 1 are both false for a NaN, so a range check written
        // that way would let it through.
        QTest::newRow("not a number")
            << 0u
            << QVariantMap{{"color",
                            portalColor(std::numeric_limits<double>::quiet_NaN(), 0.5, 0.5)}}
            << int(Script::afterReply) << true << unchanged;
        QTest::newRow("a colour as text") << 0u << QVariantMap{{"color", QStringLiteral("#ff8000")}}
                                          << int(Script::afterReply) << true << unchanged;
    }
    void whatThePortalAnswersDecides() {
        QFETCH(uint, response);
        QFETCH(QVariantMap, results);
        QFETCH(int, when);
        QFETCH(bool, honourToken);
        QFETCH(quint32, expected);
        Script script;
        script.response = response;
        script.results = results;
        script.when = Script::When(when);
        script.honourToken = honourToken;
        portal_->setScript(script);

        ColorChoice initial;
        initial.color = rgb(1, 2, 3);
        ColorPickerDialog dialog(initial);
        QVERIFY(open(dialog));
        dialog.openEditor();
        QVERIFY(pickButton(dialog));
        pickButton(dialog)->click();
        // The pick must still be running when click() returns, even where the portal answers
        // before its reply.
        QVERIFY(dialog.pickingFromScreen());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.pickingFromScreen(), 5000);
        QCOMPARE(dialog.color(), expected);
        QVERIFY(dialog.isVisible());

        // The log still holds earlier rows, so the last entries are the ones this pick made.
        const Calls calls = portal_->calls();
        QVERIFY(!calls.tokens.isEmpty());
        // The portal refuses a token that is not a valid element of an object path.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$"))
                    .match(calls.tokens.constLast())
                    .hasMatch());
        // The offscreen platform has no window name a portal would know.
        QCOMPARE(calls.parents.constLast(), QString());
    }

    // The portal never answers here, so only closing the dialog can end the pick.
    void closingTheDialogGivesThePickUp() {
        Script script;
        script.when = Script::never;
        portal_->setScript(script);
        const int before = int(portal_->calls().requests.size());

        ColorChoice initial;
        initial.color = rgb(1, 2, 3);
        ColorPickerDialog dialog(initial);
        QVERIFY(open(dialog));
        dialog.openEditor();
        pickButton(dialog)->click();
        // The second click comes while a pick is running and must not open another request, which
        // the counts of before + 1 confirm.
        pickButton(dialog)->click();
        QTRY_COMPARE(int(portal_->calls().requests.size()), before + 1);
        const QString request = portal_->calls().requests.constLast();
        QVERIFY(dialog.pickingFromScreen());

        dialog.reject();
        QVERIFY(!dialog.pickingFromScreen());
        // The dialog drops the pick at once, but Close() reaches the portal's thread over the bus
        // a little later, so this has to poll.
        QTRY_VERIFY(portal_->calls().closed.contains(request));
        // An answer the portal had already sent on its way counts for nothing.
        FakePortal::respond(request, 0, {{"color", portalColor(1.0, 0.5, 0.0)}});
        // Nothing is expected to happen, so there is no condition to poll for; the wait gives the
        // late signal time to arrive and do harm if it could.
        QTest::qWait(200);
        QCOMPARE(dialog.color(), rgb(1, 2, 3));
        QCOMPARE(int(portal_->calls().requests.size()), before + 1);
    }

    // Ctrl+P on a Wayland session: the portal's own picker, and its colour taken as it answers.
    void theWindowsPickAsksThePortal_data() {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("portalRuns");
        QTest::addColumn<bool>("taken");
        QTest::newRow("picked") << 0u << true << true;
        QTest::newRow("cancelled") << 1u << true << false;
        QTest::newRow("no portal") << 0u << false << false;
    }
    void theWindowsPickAsksThePortal() {
        QFETCH(uint, response);
        QFETCH(bool, portalRuns);
        QFETCH(bool, taken);
        Script script;
        script.response = response;
        script.results = {{"color", portalColor(1.0, 0.5, 0.0)}};
        portal_->setScript(script);
        if (!portalRuns)
            QDBusConnection(kFakeConnection).unregisterService(kService);
        const int before = int(portal_->calls().requests.size());
        // The answer comes from the portal's own thread, so it can be sent while this call waits
        // for it.
        const std::optional<vcl::Rgb> picked = vcl::ws::runScreenPick({});
        QCOMPARE(picked.has_value(), taken);
        if (taken)
            QCOMPARE(picked->value(), rgb(255, 128, 0));
        // A cancelled pick still counts as one request; without the service name no call may reach
        // the portal.
        QCOMPARE(int(portal_->calls().requests.size()), before + (portalRuns ? 1 : 0));
        // A failed comparison above returns before this point, but init() claims the name again
        // for the next row.
        if (!portalRuns)
            QVERIFY(QDBusConnection(kFakeConnection).registerService(kService));
    }

private:
    // Holds the bus configuration and the socket. Declared before daemon_, so it is destroyed
    // after it.
    QTemporaryDir busDir_;
    QProcess daemon_;
    QThread portalThread_;
    // Lives in portalThread_ and is deleted there by cleanupTestCase(). During the tests, this
    // thread reaches its data only through the methods that take the lock.
    FakePortal* portal_ = nullptr;
};

// Unlike the conversion tests, these need an application object, for the widgets and for the event
// loop that delivers the portal's signals.
QTEST_MAIN(TestScreenColorPicker)
#include "test_screencolorpicker.moc"
