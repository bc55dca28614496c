// The rules that decide, on a GTK desktop, whether the program is dark and which font it takes, and
// the desktop portal read against a portal of the test's own on a private session bus.
#include "vcl/qt/desktop/DesktopTheme.h"

#include "contrast.h"
#include "vcl/qt/Color.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <optional>

#include <sys/prctl.h>

using namespace vcl::qt::desktop;

// These types stand as columns in the data tables below. QTest stores a cell and hands it back to
// QFETCH by its metatype, so a column of a further type of the project's own belongs in this list
// too.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<uint>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(Scheme)

namespace {

// A portal's settings interface that answers from a table, as the real one does: the value inside
// a second variant, and an error for a key it does not know.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Keyed by group and key with one blank between them, the same string Read puts together. The
    // test fills it before it calls readPortal; Read looks into it from the portal's thread
    // without the mutex, so it must not change while a question is under way.
    QMap<QString, QVariant> values;
    // True sends the value inside one variant only; the reader has to get the same value out of
    // both forms.
    bool singleWrapped = false;
    // Milliseconds the first answer is held back. Read sets it to zero in the portal's thread once
    // it has slept, so a test sets it before the first question and not during one.
    int delayMs = 0;

    QStringList asked() {
        QMutexLocker lock(&mutex_);
        return asked_;
    }

public slots:
    // Exported to the bus as a slot, so its name and its parameters are the D-Bus method itself:
    // two strings in, one variant out. Renaming it or changing a type makes the reader's calls
    // fail as calls to an unknown method. It runs in the thread the object was moved to.
    QDBusVariant Read(const QString& group, const QString& key) {
        {
            // The list is filled in the portal's thread and read through asked() from the test's,
            // hence the lock. Its block ends before the sleep below, so asked() does not wait out
            // a delay.
            QMutexLocker lock(&mutex_);
            asked_ << group + QLatin1Char(' ') + key;
        }
        // Only the first answer is late, so that the portal is free again soon after.
        if (delayMs) {
            // The sleep blocks the portal's whole thread, so questions that arrive meanwhile queue
            // up behind this one and are late as well.
            QThread::msleep(ulong(delayMs));
            delayMs = 0;
        }
        const QString name = group + QLatin1Char(' ') + key;
        // Asked with contains(), not by the value: a key the test left out has to come back as an
        // error, while a key stored with an empty string is still an answer.
        if (!values.contains(name)) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            // Once an error reply is sent, Qt D-Bus ignores what the slot returns; the empty
            // variant never goes out.
            return {};
        }
        if (singleWrapped)
            return QDBusVariant(values.value(name));
        // The inner QDBusVariant is put into a QVariant as a value of its own type, which is what
        // makes the second layer on the wire. Passing the plain value here would give the
        // single-wrapped form above.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(name))));
    }

private:
    // Guards asked_ only; values and the two switches depend on being set before the first
    // question.
    QMutex mutex_;
    QStringList asked_;
};

// The property a settings manager publishes: a header, then each setting with its name padded to
// four bytes, the serial of its last change and its value.
class XSettingsBlob {
public:
    // The byte order is fixed here because each word is encoded at the moment it is appended; the
    // body cannot be turned round afterwards.
    explicit XSettingsBlob(bool bigEndian) : big_(bigEndian) {}

    // Type 0: the value is one word straight after the serial. A negative number keeps its bit
    // pattern through the cast, so -3 is written as 0xFFFFFFFD and the parser has to read it back
    // as signed.
    XSettingsBlob& integer(const QByteArray& name, int value) {
        entry(0, name);
        u32(quint32(value));
        return *this;
    }
    // Type 1: the length counts the text without its padding. "Arc" is written as the word 3, the
    // three letters and one zero byte, so that the next entry starts on a multiple of four again.
    XSettingsBlob& string(const QByteArray& name, const QByteArray& value) {
        entry(1, name);
        u32(quint32(value.size()));
        body_ += value;
        pad();
        return *this;
    }
    // Type 2: four channels of two bytes, eight in all, which need no padding. The colour itself
    // does not matter; the entry is there so that the parser has to step over the right number of
    // bytes to find what follows.
    XSettingsBlob& colour(const QByteArray& name) {
        entry(2, name);
        body_ += QByteArray(8, '\x7f');
        return *this;
    }
    // Puts the header before the body at the end, because the number of settings is known only
    // after the last entry. It changes nothing in the builder, so it can close a chain of calls on
    // a temporary.
    QByteArray bytes() const {
        // The first byte tells the parser how to read the numbers after it: 1 for most significant
        // byte first, 0 for least.
        QByteArray out(1, big_ ? '\1' : '\0');
        out += QByteArray(3, '\0');
        // The property's own serial, the number of entries, then the entries. With the four bytes
        // above, the header is twelve bytes long; the damaged rows in xsettings_data count on
        // that.
        out += word(7) + word(count_) + body_;
        return out;
    }

private:
    // Four bytes in the chosen order, whatever the order of the machine the test runs on.
    QByteArray word(quint32 v) const {
        QByteArray w(4, '\0');
        if (big_)
            qToBigEndian(v, w.data());
        else
            qToLittleEndian(v, w.data());
        return w;
    }
    void u32(quint32 v) { body_ += word(v); }
    // Measures the body alone. That gives the same alignment as in the finished property, since
    // the twelve header bytes are themselves a multiple of four.
    void pad() {
        while (body_.size() % 4)
            body_ += '\0';
    }
    // Writes what the three kinds of setting share: type, an unused byte, the name's length in two
    // bytes, the name, padding and serial. For "Net/ThemeName", 13 letters, that is 4 + 13 = 17
    // bytes, padded to 20, then the serial, so the value starts 24 bytes into the entry. The
    // caller has to append the value at once, or the next entry lands where the value belongs.
    void entry(char type, const QByteArray& name) {
        ++count_;
        body_ += type;
        body_ += '\0';
        // The length field has only two bytes and holds the unpadded size, so the parser works out
        // the padding from it.
        const quint16 length = quint16(name.size());
        QByteArray l(2, '\0');
        if (big_)
            qToBigEndian(length, l.data());
        else
            qToLittleEndian(length, l.data());
        body_ += l + name;
        pad();
        u32(3); // the serial of its last change
    }

    bool big_;
    // Goes up in entry(), so it agrees with the body as long as entries are added by the three
    // public methods.
    quint32 count_ = 0;
    QByteArray body_;
};

} // namespace

// One bus daemon serves the whole class: initTestCase starts it and cleanupTestCase stops it. If
// initTestCase fails, QTest runs none of the tests, not even those that need no bus. Each function
// ending in _data fills the table for the test of the same name, which then runs once for each
// row.
class TestDesktopTheme : public QObject {
    Q_OBJECT

    QProcess bus_;
    // The address the daemon printed. Both the portal and the reader's connection are opened with
    // it, which is what makes them meet on the same bus.
    QString address_;

    // The portal runs in a thread of its own, as a real one runs in a process of its own: the
    // reader blocks the test's thread while it waits for the answers.
    struct Portal {
        // Runs the event loop in which the calls to Read are delivered. It is a member, so the
        // destructor must have stopped it before it goes away itself.
        QThread thread;
        // Has no parent, since an object with one cannot be moved to another thread; the
        // destructor deletes it.
        FakePortal* object = nullptr;
        QString connectionName;
        // The order matters. Closing the connection first gives up the service name and stops new
        // calls; then the thread ends, after a slot still running has returned; only then is the
        // object deleted, when no thread can be inside it.
        ~Portal() {
            QDBusConnection::disconnectFromBus(connectionName);
            thread.quit();
            thread.wait();
            delete object;
        }
    };

    // Brings up a portal on the given bus, or returns null if the connection, the object or the
    // name cannot be had; the unique_ptr then takes down what was already started. The caller
    // keeps the result for as long as the portal is to answer.
    std::unique_ptr<Portal> startPortal(const QString& address) {
        auto portal = std::make_unique<Portal>();
        static int serial = 0;
        // Qt keeps connections by name and would return the old one for a name it already has, so
        // the portals are "portal-1", "portal-2" and so on.
        portal->connectionName = QStringLiteral("portal-%1").arg(++serial);
        portal->object = new FakePortal;
        // Moved before the thread starts and before the object is registered, so that the first
        // call already runs in the portal's thread. Left in the test's thread, Read could not run
        // while readPortal blocks it.
        portal->object->moveToThread(&portal->thread);
        portal->thread.start();
        // Only a handle: the connection itself stays open under its name when this variable goes
        // out of scope, until ~Portal disconnects it.
        QDBusConnection c = QDBusConnection::connectToBus(address, portal->connectionName);
        if (!c.isConnected() ||
            !c.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal->object,
                              QDBusConnection::ExportAllSlots) ||
            !c.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
            return nullptr;
        // The object was registered ahead of the service name, so whoever sees the name on the bus
        // finds the object behind it too.
        return portal;
    }

    // The first call opens the connection and later ones get the same one back by its name. It is
    // separate from the portal's connection, so the questions really cross the bus.
    QDBusConnection client() {
        return QDBusConnection::connectToBus(address_, QStringLiteral("client"));
    }

private slots:
    void initTestCase() {
        // A bus of the test's own: the machine's session, if there is one, is never touched. It
        // ends with the test, even with a test that crashes or is killed.
        bus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With --nofork the daemon stays the very process started here, which terminate() and the
        // death signal then reach; forked into the background it would outlive both.
        // --print-address=1 writes its address to standard output, where QProcess can read it.
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        QVERIFY2(bus_.waitForStarted(5000), "dbus-daemon (scripts/setup.sh installs it)");
        // Waits for a whole line and not just for some bytes, or half an address could be read.
        QTRY_VERIFY_WITH_TIMEOUT(bus_.canReadLine(), 5000);
        // The line ends in a line feed, which is no part of the address.
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
    }

    void cleanupTestCase() {
        // The client's connection lasts across the tests, so it is closed here, before the daemon
        // at its other end goes.
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus_.terminate();
        bus_.waitForFinished(5000);
    }

    void gtkDesktops_data() {
        // The first three columns are what isGtkDesktop is given, the last what it has to say. The
        // session counts only where currentDesktop is empty, and the session id likewise.
        QTest::addColumn<QByteArray>("currentDesktop");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<bool>("gnomeSessionId");
        QTest::addColumn<bool>("gtk");
        QTest::newRow("GNOME") << QByteArray("GNOME") << QByteArray() << false << true;
        // The desktop is a list with colons: "ubuntu" alone would not do, "GNOME" after it does.
        QTest::newRow("Ubuntu") << QByteArray("ubuntu:GNOME") << QByteArray() << false << true;
        QTest::newRow("lower case") << QByteArray("gnome") << QByteArray() << false << true;
        QTest::newRow("XFCE") << QByteArray("XFCE") << QByteArray() << false << true;
        QTest::newRow("Cinnamon") << QByteArray("X-Cinnamon") << QByteArray() << false << true;
        QTest::newRow("MATE") << QByteArray("MATE") << QByteArray() << false << true;
        QTest::newRow("KDE") << QByteArray("KDE") << QByteArray() << false << false;
        QTest::newRow("LXQt") << QByteArray("LXQt") << QByteArray() << false << false;
        // Each part of the list has to match as a whole; "GNOME-Classic" merely begins with a
        // known name.
        QTest::newRow("GNOME inside a name")
            << QByteArray("GNOME-Classic") << QByteArray() << false << false;
        // Both the session and the session id speak for GNOME here, and neither is asked once the
        // desktop is named.
        QTest::newRow("desktop outranks session")
            << QByteArray("KDE") << QByteArray("gnome") << true << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false << false;
        QTest::newRow("session gnome") << QByteArray() << QByteArray("gnome") << false << true;
        // Qt looks for PATH.desktop, and takes the last part of the path, which is no desktop's
        // name with ".desktop" after it.
        QTest::newRow("session file")
            << QByteArray() << QByteArray("/usr/share/xsessions/xfce.desktop") << false << false;
        // No session file is expected at /nowhere/xfce.desktop, so the last part of the path,
        // "xfce", decides.
        QTest::newRow("session path")
            << QByteArray() << QByteArray("/nowhere/xfce") << false << true;
        // Session names are compared with their case, unlike the desktop names above: "xfce"
        // counts and "XFCE" in the next row does not.
        QTest::newRow("session xfce") << QByteArray() << QByteArray("xfce") << false << true;
        QTest::newRow("session XFCE") << QByteArray() << QByteArray("XFCE") << false << false;
        QTest::newRow("session plasma") << QByteArray() << QByteArray("plasma") << false << false;
        QTest::newRow("GNOME session id") << QByteArray() << QByteArray() << true << true;
    }
    void gtkDesktops() {
        QFETCH(QByteArray, currentDesktop);
        QFETCH(QByteArray, session);
        QFETCH(bool, gnomeSessionId);
        QFETCH(bool, gtk);
        QCOMPARE(isGtkDesktop(currentDesktop, session, gnomeSessionId), gtk);
    }

    // A session's path names a session file whose desktop names Qt takes; KDE's session
    // variable outranks GNOME's and the session's.
    void gtkDesktopsBySessionFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The path is handed over without ".desktop", which isGtkDesktop adds itself to find the
        // file written below.
        const QByteArray session = QFile::encodeName(dir.path()) + "/custom";
        QFile file(dir.path() + QStringLiteral("/custom.desktop"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nName=Custom\nDesktopNames=XFCE\n");
        // Closed so that the text is on disk before isGtkDesktop opens the file by its name.
        file.close();
        // Only DesktopNames can give this answer: neither "custom" nor the file's Name is a
        // desktop known to use GTK.
        QVERIFY(isGtkDesktop({}, session, false));
        // The same file with the last argument, KDE's session variable, set: the answer turns
        // round. The next line shows the same against a GNOME session name and a GNOME session id
        // together.
        QVERIFY(!isGtkDesktop({}, session, false, true));
        QVERIFY(!isGtkDesktop({}, "gnome", true, true));
        // The same file now names KDE, so the check on it below has to come out the other way.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Desktop Entry]\nDesktopNames=KDE\n");
        file.close();
        // No gnome.desktop lies in the directory, so the path's last part decides and the KDE file
        // beside it has no say.
        QVERIFY(isGtkDesktop({}, QFile::encodeName(dir.path()) + "/gnome", false));
        QVERIFY(!isGtkDesktop({}, session, false));
    }

    // GTK draws a high-contrast theme without any variant it is asked for.
    void themeSchemes_data() {
        QTest::addColumn<QString>("name");
        // Scheme::Light is also the answer for "no high-contrast theme", so it says nothing about
        // how light the theme really is. Only the two exact names, with whatever follows a colon
        // cut off, give something else.
        QTest::addColumn<Scheme>("scheme");
        QTest::newRow("HighContrast") << QStringLiteral("HighContrast") << Scheme::HighContrast;
        QTest::newRow("HighContrastInverse")
            << QStringLiteral("HighContrastInverse") << Scheme::HighContrastInverse;
        QTest::newRow("HighContrast:dark")
            << QStringLiteral("HighContrast:dark") << Scheme::HighContrast;
        QTest::newRow("HighContrastInverse:light")
            << QStringLiteral("HighContrastInverse:light") << Scheme::HighContrastInverse;
        QTest::newRow("quoted: no theme GTK has")
            << QStringLiteral("\"Adwaita-dark\"") << Scheme::Light;
        QTest::newRow("lower case names another theme")
            << QStringLiteral("highcontrast") << Scheme::Light;
        // Dark or light is the theme's colours' to say, not its name's.
        QTest::newRow("dark variant") << QStringLiteral("Adwaita:dark") << Scheme::Light;
        QTest::newRow("-dark") << QStringLiteral("Materia-dark-compact") << Scheme::Light;
        QTest::newRow("light") << QStringLiteral("Adwaita") << Scheme::Light;
        QTest::newRow("empty") << QString() << Scheme::Light;
    }
    void themeSchemes() {
        QFETCH(QString, name);
        QFETCH(Scheme, scheme);
        QCOMPARE(themeScheme(name), scheme);
    }

    // The [Settings] group as GLib's key file reader and GTK's conversions take it.
    void settingsFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("theme");
        // Optional, because a key that is missing or cannot be read must not look like one that
        // says false. For the two strings an empty one stands for no value.
        QTest::addColumn<std::optional<bool>>("preferDark");
        QTest::addColumn<QString>("font");
        const std::optional<bool> unset;
        QTest::newRow("all three") << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n"
                                                 "gtk-application-prefer-dark-theme=1\n"
                                                 "gtk-font-name=Cantarell 11\n")
                                   << QStringLiteral("Adwaita-dark") << std::optional(true)
                                   << QStringLiteral("Cantarell 11");
        // Blanks before a key and around the '=' go, and so does the carriage return. The
        // commented line sets the opposite value, so reading it by mistake would show if it came
        // last or first wins.
        QTest::newRow("blanks, CR LF, comments")
            << QByteArray("# mine\n\n[Settings]  \n  gtk-theme-name = Arc\r\n"
                          "\t# gtk-application-prefer-dark-theme=0\n"
                          "gtk-application-prefer-dark-theme = true  \r\n")
            << QStringLiteral("Arc") << std::optional(true) << QString();
        QTest::newRow("a commented key says nothing")
            << QByteArray("[Settings]\n# gtk-application-prefer-dark-theme=1\n") << QString()
            << unset << QString();
        QTest::newRow("quotes stay part of the value")
            << QByteArray("[Settings]\ngtk-theme-name=\"Adwaita-dark\"\n"
                          "gtk-font-name='Sans 12'\n")
            << QStringLiteral("\"Adwaita-dark\"") << unset << QStringLiteral("'Sans 12'");
        // In the file the value is \sDejaVu\sSans 9. Blanks right after the '=' are dropped, so \s
        // is how a value keeps a leading one.
        QTest::newRow("escapes") << QByteArray("[Settings]\ngtk-font-name=\\sDejaVu\\sSans 9\n")
                                 << QString() << unset << QStringLiteral(" DejaVu Sans 9");
        // Two keys fail for different reasons: \c is no known escape, and the font's value ends in
        // a lone backslash. Each is left out by itself; this is not the refusal of the whole file
        // that the "rejected" rows show.
        QTest::newRow("bad escape: that key left out")
            << QByteArray("[Settings]\ngtk-theme-name=Ar\\c\ngtk-font-name=Sans 9\\\n") << QString()
            << unset << QString();
        // Two blanks stay on the string here, while the boolean further up was still understood
        // with two blanks behind it: the conversion to a boolean drops them, the one to a string
        // does not.
        QTest::newRow("trailing blanks of a string kept")
            << QByteArray("[Settings]\ngtk-theme-name=Arc  \n") << QStringLiteral("Arc  ") << unset
            << QString();
        // A group that appears twice counts as one group, so the later theme name replaces the
        // first although [Other] lies between them.
        QTest::newRow("the last of a key wins")
            << QByteArray("[Settings]\ngtk-theme-name=Arc\n[Other]\nx=1\n[Settings]\n"
                          "gtk-theme-name=Adwaita\n")
            << QStringLiteral("Adwaita") << unset << QString();
        QTest::newRow("prefer dark off")
            << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=0\n") << QString()
            << std::optional(false) << QString();
        QTest::newRow("prefer dark false")
            << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=false\n") << QString()
            << std::optional(false) << QString();
        // Only 0, 1, true and false in lower case are booleans. The rest have to leave the setting
        // unset; read as false, they would cover up what an earlier file said.
        for (const char* word : {"True", "yes", "2", "", "t", "true x"})
            QTest::addRow("prefer dark '%s' is no boolean", word)
                << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=") + word + "\n"
                << QString() << unset << QString();
        QTest::newRow("another group") << QByteArray("[Other]\ngtk-theme-name=Adwaita-dark\n"
                                                     "[Settings]\ngtk-font-name=Sans 12\n")
                                       << QString() << unset << QStringLiteral("Sans 12");
        // The name with [de] is a key of its own, so the plain gtk-theme-name stays without a
        // value.
        QTest::newRow("localised key is another key")
            << QByteArray("[Settings]\ngtk-theme-name[de]=Adwaita-dark\n") << QString() << unset
            << QString();
        // What GLib refuses whole, GTK reads nothing of.
        QTest::newRow("rejected: key before any group")
            << QByteArray("gtk-font-name=Sans 9\n[Settings]\ngtk-theme-name=Adwaita-dark\n")
            << QString() << unset << QString();
        // The "rejected" rows each hold a well-formed gtk-theme-name as well. An empty result
        // therefore shows that the whole text was refused and not just the bad line skipped.
        QTest::newRow("rejected: a ';' comment")
            << QByteArray("[Settings]\n; old\ngtk-theme-name=Adwaita-dark\n") << QString() << unset
            << QString();
        // The bad line comes last here, so values already gathered have to be thrown away again.
        QTest::newRow("rejected: a line without '='")
            << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\nrubbish\n") << QString()
            << unset << QString();
        QTest::newRow("rejected: text after a group")
            << QByteArray("[Settings] x\ngtk-theme-name=Adwaita-dark\n") << QString() << unset
            << QString();
        QTest::newRow("rejected: empty key")
            << QByteArray("[Settings]\n=x\ngtk-theme-name=Adwaita-dark\n") << QString() << unset
            << QString();
        QTest::newRow("empty") << QByteArray() << QString() << unset << QString();
    }
    void settingsFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, theme);
        QFETCH(std::optional<bool>, preferDark);
        QFETCH(QString, font);
        // Takes the bytes directly, so no file is needed; how several files are combined is the
        // matter of settingsFilesMerge.
        const GtkSettings s = parseGtkSettings(text);
        QCOMPARE(s.themeName, theme);
        QCOMPARE(s.preferDark, preferDark);
        QCOMPARE(s.fontName, font);
    }

    // The numbers a line edit and a dialog take: GTK's integer conversion and its least values.
    void settingsFileNumbers_data() {
        // The rows leave out the [Settings] line, which the test puts in front; without it the
        // text would be refused as keys before a group.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<std::optional<bool>>("blink");
        QTest::addColumn<std::optional<int>>("blinkTime");
        QTest::addColumn<std::optional<int>>("doubleClickTime");
        QTest::addColumn<std::optional<int>>("doubleClickDistance");
        QTest::addColumn<std::optional<int>>("dragThreshold");
        const std::optional<int> none;
        QTest::newRow("all") << QByteArray(
                                    "gtk-cursor-blink=false\ngtk-cursor-blink-time=900\n"
                                    "gtk-double-click-time=250\ngtk-double-click-distance=9\n"
                                    "gtk-dnd-drag-threshold=3\n")
                             << std::optional(false) << std::optional(900) << std::optional(250)
                             << std::optional(9) << std::optional(3);
        // A number may have a sign and may end at a blank, and what comes after the blank is not
        // looked at: "300 ms" is 300. In the next row "3x" has no blank after the digit and is no
        // number.
        QTest::newRow("sign and trailing blank")
            << QByteArray("gtk-cursor-blink-time=+700 \ngtk-double-click-time=300 ms\n")
            << std::optional<bool>() << std::optional(700) << std::optional(300) << none << none;
        QTest::newRow("not numbers")
            << QByteArray("gtk-cursor-blink-time=fast\ngtk-double-click-time=3x\n"
                          "gtk-dnd-drag-threshold=\n")
            << std::optional<bool>() << none << none << none << none;
        // One step under each limit: 99 where the blink time starts at 100, 0 where the drag
        // threshold starts at 1, and a negative double-click time. They are dropped, not raised to
        // the limit. The next row has values right at the limits.
        QTest::newRow("below what GTK takes")
            << QByteArray("gtk-cursor-blink-time=99\ngtk-dnd-drag-threshold=0\n"
                          "gtk-double-click-time=-1\n")
            << std::optional<bool>() << none << none << none << none;
        QTest::newRow("the least GTK takes")
            << QByteArray("gtk-cursor-blink-time=100\ngtk-dnd-drag-threshold=1\n"
                          "gtk-double-click-distance=0\n")
            << std::optional<bool>() << std::optional(100) << none << std::optional(0)
            << std::optional(1);
        // Greater than 2147483647, the largest int. The value must be left out, neither wrapped
        // round nor cut down to the largest.
        QTest::newRow("past an int") << QByteArray("gtk-double-click-time=99999999999\n")
                                     << std::optional<bool>() << none << none << none << none;
    }
    void settingsFileNumbers() {
        QFETCH(QByteArray, lines);
        QFETCH(std::optional<bool>, blink);
        QFETCH(std::optional<int>, blinkTime);
        QFETCH(std::optional<int>, doubleClickTime);
        QFETCH(std::optional<int>, doubleClickDistance);
        QFETCH(std::optional<int>, dragThreshold);
        const GtkSettings s = parseGtkSettings("[Settings]\n" + lines);
        QCOMPARE(s.cursorBlink, blink);
        QCOMPARE(s.cursorBlinkTime, blinkTime);
        QCOMPARE(s.doubleClickTime, doubleClickTime);
        QCOMPARE(s.doubleClickDistance, doubleClickDistance);
        QCOMPARE(s.dragThreshold, dragThreshold);
    }

    // GTK's own files, the system's, then the user's, each key of a later file winning; a file
    // GLib refuses, or a value GTK cannot convert, leaves the earlier word standing.
    void settingsFilesMerge() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Writes settings.ini in the gtk-3.0 directory below the given folder. The file is closed
        // when the lambda returns, so its text is there for the reader.
        auto write = [&](const QString& folder, const QByteArray& text) {
            QVERIFY(QDir().mkpath(dir.filePath(folder + QStringLiteral("/gtk-3.0"))));
            QFile f(dir.filePath(folder + QStringLiteral("/gtk-3.0/settings.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        // The folder "root" plays the machine's root directory, so the test does not depend on the
        // GTK files installed here. The values are chosen to overlap: the blink time is in both
        // system files, the drag threshold in this one and, unreadable, in the user's.
        write(QStringLiteral("root/usr/share"), "[Settings]\ngtk-cursor-blink-time=800\n"
                                                "gtk-dnd-drag-threshold=4\n");
        write(QStringLiteral("root/etc"), "[Settings]\ngtk-theme-name=Adwaita-dark\n"
                                          "gtk-font-name=Sans 9\n"
                                          "gtk-application-prefer-dark-theme=1\n"
                                          "gtk-cursor-blink-time=700\n");
        write(QStringLiteral("xdg"), "[Settings]\ngtk-double-click-time=300\n");
        write(QStringLiteral("home/.config"), "[Settings]\ngtk-theme-name=Adwaita\n"
                                              "# gtk-application-prefer-dark-theme=0\n"
                                              "gtk-dnd-drag-threshold=zero\n");
        write(QStringLiteral("config"), "[Settings]\ngtk-application-prefer-dark-theme=0\n");
        write(QStringLiteral("refused"), "[Settings]\ngtk-theme-name=Arc\nnot a key\n");

        const QString root = dir.filePath(QStringLiteral("root"));
        // Starts empty and not from the process's environment, so the HOME and XDG variables of
        // whoever runs the test play no part.
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("xdg")));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        // XDG_CONFIG_HOME is not set, so the user's file is the one in .config below HOME.
        GtkSettings s = readGtkSettingsFiles(env, root);
        QCOMPARE(s.themeName, QStringLiteral("Adwaita"));
        QCOMPARE(s.fontName, QStringLiteral("Sans 9"));
        QCOMPARE(s.preferDark, std::optional(true)); // the user's file only comments it
        // 800 from usr/share, then 700 from etc, which is read later.
        QCOMPARE(s.cursorBlinkTime, std::optional(700));
        QCOMPARE(s.doubleClickTime, std::optional(300));
        QCOMPARE(s.dragThreshold, std::optional(4)); // the user's value is no number

        // Takes the place of HOME's .config and is not read in addition to it: the theme goes back
        // to etc's Adwaita-dark, and the new file's 0 now turns off the dark preference that etc
        // had set.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        s = readGtkSettingsFiles(env, root);
        QCOMPARE(s.themeName, QStringLiteral("Adwaita-dark"));
        QCOMPARE(s.preferDark, std::optional(false));

        // This file does name a theme, Arc, but its last line is no key, so nothing of it counts
        // and etc's theme stands.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("refused")));
        s = readGtkSettingsFiles(env, root);
        QCOMPARE(s.themeName, QStringLiteral("Adwaita-dark"));

        // The first of XDG_CONFIG_DIRS outranks the later ones.
        write(QStringLiteral("xdg2"), "[Settings]\ngtk-double-click-time=500\n");
        // Among the files a later one wins, but in this list the earlier directory does. The list
        // therefore has to take effect from its end: 500 from xdg2 first, then 300 from xdg over
        // it.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("xdg")) + u':' +
                                                          dir.filePath(QStringLiteral("xdg2")));
        QCOMPARE(readGtkSettingsFiles(env, root).doubleClickTime, std::optional(300));
    }

    void xsettings_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("font");
        // Puts a number, a colour and another string around the two values looked for, so a wrong
        // size for one type would spoil what follows it. Net/IconThemeName contains "ThemeName" as
        // well and must not be taken for the theme.
        auto full = [](bool big) {
            return XSettingsBlob(big)
                .integer("Net/CursorBlinkTime", 1200)
                .string("Net/ThemeName", "Adwaita-dark")
                .colour("Gtk/ColorScheme")
                .string("Gtk/FontName", "Cantarell 11")
                .string("Net/IconThemeName", "Adwaita")
                .bytes();
        };
        QTest::newRow("least significant byte first")
            << full(false) << QStringLiteral("Adwaita-dark") << QStringLiteral("Cantarell 11");
        QTest::newRow("most significant byte first")
            << full(true) << QStringLiteral("Adwaita-dark") << QStringLiteral("Cantarell 11");
        // "Abcd" already fills its four bytes. A parser that padded even then would skip four
        // bytes too many and miss the theme name after it.
        QTest::newRow("name of four bytes, no padding")
            << XSettingsBlob(false).string("Abcd", "x").string("Net/ThemeName", "Arc").bytes()
            << QStringLiteral("Arc") << QString();
        QTest::newRow("UTF-8 font")
            << XSettingsBlob(false).string("Gtk/FontName", "Noto Sans CJK SC 10").bytes()
            << QString() << QStringLiteral("Noto Sans CJK SC 10");
        // A header alone, twelve bytes with a count of zero, is a valid property that says
        // nothing.
        QTest::newRow("no settings") << XSettingsBlob(false).bytes() << QString() << QString();
        const QByteArray good = full(false);
        // The last twelve bytes are the icon theme's length word and "Adwaita" with its padding.
        // The theme and font entries before them are whole, and still both come out empty: a
        // property that breaks off is dropped altogether.
        QTest::newRow("cut in a value") << good.left(good.size() - 12) << QString() << QString();
        QTest::newRow("cut in the header") << good.left(6) << QString() << QString();
        QByteArray unknownType = XSettingsBlob(false).string("Net/ThemeName", "Arc").bytes();
        // Byte 12 is the first after the header, the type of the first entry. The size of a value
        // depends on its type, so with an unknown one the parser cannot tell where the next entry
        // starts.
        unknownType[12] = '\x09';
        QTest::newRow("unknown type") << unknownType << QString() << QString();
        QByteArray tooLong = XSettingsBlob(false).string("Net/ThemeName", "Arc").bytes();
        // The last eight bytes are the length word and "Arc" with one zero byte. Least significant
        // byte first, this changes the length from 3 to 0x70, which is 112, with four bytes left.
        tooLong[tooLong.size() - 8] = '\x70'; // the value's length, far past the end
        QTest::newRow("length past the end") << tooLong << QString() << QString();
        QTest::newRow("empty") << QByteArray() << QString() << QString();
    }
    void xsettings() {
        QFETCH(QByteArray, data);
        QFETCH(QString, theme);
        QFETCH(QString, font);
        const GtkSettings s = parseXSettings(data);
        QCOMPARE(s.themeName, theme);
        QCOMPARE(s.fontName, font);
    }

    // The settings manager's numbers, in either byte order; a string where a number belongs, or
    // a number below what GTK takes, says nothing.
    void xsettingsNumbers_data() {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("least significant byte first") << false;
        QTest::newRow("most significant byte first") << true;
    }
    void xsettingsNumbers() {
        QFETCH(bool, bigEndian);
        // Zero is a real answer for the blinking: it has to arrive as false and not as unset.
        GtkSettings s = parseXSettings(XSettingsBlob(bigEndian)
                                           .integer("Net/CursorBlink", 0)
                                           .integer("Net/CursorBlinkTime", 1000)
                                           .integer("Net/DoubleClickTime", 250)
                                           .integer("Net/DoubleClickDistance", 7)
                                           .integer("Net/DndDragThreshold", 12)
                                           .bytes());
        QCOMPARE(s.cursorBlink, std::optional(false));
        QCOMPARE(s.cursorBlinkTime, std::optional(1000));
        QCOMPARE(s.doubleClickTime, std::optional(250));
        QCOMPARE(s.doubleClickDistance, std::optional(7));
        QCOMPARE(s.dragThreshold, std::optional(12));
        // Four of these settings say nothing: 50 is below 100, -3 is below 1, the double-click
        // time is a string and the theme name a number. Unlike a damaged property, a setting of
        // the wrong type or range costs only itself, so the blinking in front of them is still
        // read.
        s = parseXSettings(XSettingsBlob(bigEndian)
                               .integer("Net/CursorBlink", 1)
                               .integer("Net/CursorBlinkTime", 50)
                               .integer("Net/DndDragThreshold", -3)
                               .string("Net/DoubleClickTime", "250")
                               .integer("Net/ThemeName", 5)
                               .bytes());
        QCOMPARE(s.cursorBlink, std::optional(true));
        QVERIFY(!s.cursorBlinkTime);
        QVERIFY(!s.dragThreshold);
        QVERIFY(!s.doubleClickTime);
        QVERIFY(s.themeName.isEmpty());
    }

    // Any byte damaged, or the property cut anywhere: never a read past its end (the sanitizer
    // build sees those).
    void xsettingsDamagedAnywhere() {
        // One setting of each type, 116 bytes in all: 12 of header, then 32, 40 and 32. The loop
        // below thus tries 348 damaged copies and 116 shortened ones.
        const QByteArray good = XSettingsBlob(false)
                                    .integer("Net/DoubleClickTime", 400)
                                    .string("Net/ThemeName", "Adwaita-dark")
                                    .colour("Gtk/ColorScheme")
                                    .bytes();
        for (qsizetype i = 0; i < good.size(); ++i) {
            // Zero and two are also valid type codes, so a type can turn into another valid one
            // whose value has a different size; 0xff makes counts and lengths far too large.
            for (char value : {'\0', '\xff', '\x02'}) {
                QByteArray bad = good;
                bad[i] = value;
                // The result is not looked at, since a damaged byte in a name or a text may still
                // leave a readable property. What counts is that the call returns.
                parseXSettings(bad);
            }
            parseXSettings(good.left(i));
        }
        // Shows that the undamaged property is understood, so the loop did not merely break
        // something that was refused from the start.
        QCOMPARE(parseXSettings(good).themeName, QStringLiteral("Adwaita-dark"));
    }

    void look_data() {
        // Optional, because a variable set to an empty string and one not set are separate cases,
        // even though both leave the choice to the other sources.
        QTest::addColumn<std::optional<QString>>("gtkTheme");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<uint>>("colorScheme");
        QTest::addColumn<QString>("gnomeTheme");
        QTest::addColumn<QString>("gnomeFont");
        QTest::addColumn<QString>("xTheme");
        QTest::addColumn<QString>("xFont");
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("font");
        // An input again, though it stands between two expected columns; the row's inputs are the
        // first seven cells and this one.
        QTest::addColumn<std::optional<bool>>("highContrast");
        // The expected theme, with ":" and the variant behind it if there is one. "Adwaita-dark"
        // is a theme of that name, "Adwaita:dark" the dark variant of Adwaita.
        QTest::addColumn<QString>("theme");
        const std::optional<QString> unset;
        const std::optional<uint> noAnswer;
        // The font when no source names one.
        const QString sans = QStringLiteral("Sans 10");
        const std::optional<bool> noContrast;
        const std::optional<bool> highContrast(true);
        QTest::newRow("nothing set")
            << unset << QByteArray() << noAnswer << QString() << QString() << QString() << QString()
            << Scheme::Light << sans << noContrast << QStringLiteral("Adwaita");
        QTest::newRow("GTK_THEME dark")
            << std::optional(QStringLiteral("Adwaita:dark")) << QByteArray() << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::Light << sans
            << noContrast << QStringLiteral("Adwaita:dark");
        QTest::newRow("GTK_THEME -dark")
            << std::optional(QStringLiteral("Adwaita-dark")) << QByteArray() << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::Light << sans
            << noContrast << QStringLiteral("Adwaita-dark");
        // Each other source asks for dark here: the file, the portal and GNOME's theme. With
        // GTK_THEME set, not even the variant is taken from them.
        QTest::newRow("GTK_THEME light outranks the rest")
            << std::optional(QStringLiteral("Adwaita"))
            << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n") << std::optional(1u)
            << QStringLiteral("Adwaita-dark") << QString() << QString() << QString()
            << Scheme::Light << sans << noContrast << QStringLiteral("Adwaita");
        // The variable is passed over, so the default theme stands and the portal's 1 adds the
        // dark variant to it.
        QTest::newRow("GTK_THEME empty is no theme")
            << std::optional(QString()) << QByteArray() << std::optional(1u) << QString()
            << QString() << QString() << QString() << Scheme::Light << sans << noContrast
            << QStringLiteral("Adwaita:dark");
        QTest::newRow("file: dark theme")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::Light << sans
            << noContrast << QStringLiteral("Adwaita-dark");
        QTest::newRow("file: prefer dark")
            << unset << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n") << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::Light << sans
            << noContrast << QStringLiteral("Adwaita:dark");
        QTest::newRow("file: font")
            << unset << QByteArray("[Settings]\ngtk-font-name=DejaVu Sans 9\n") << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::Light
            << QStringLiteral("DejaVu Sans 9") << noContrast << QStringLiteral("Adwaita");
        // Of the portal's values only 1 asks for the dark variant. The next two rows give 0 and 2,
        // which add none, and 2 does not turn a theme that is dark by itself into a light one
        // either.
        QTest::newRow("portal: prefer dark")
            << unset << QByteArray() << std::optional(1u) << QString() << QString() << QString()
            << QString() << Scheme::Light << sans << noContrast << QStringLiteral("Adwaita:dark");
        QTest::newRow("portal: no preference")
            << unset << QByteArray() << std::optional(0u) << QString() << QString() << QString()
            << QString() << Scheme::Light << sans << noContrast << QStringLiteral("Adwaita");
        QTest::newRow("portal: prefer light, theme still dark")
            << unset << QByteArray() << std::optional(2u) << QStringLiteral("Adwaita-dark")
            << QString() << QString() << QString() << Scheme::Light << sans << noContrast
            << QStringLiteral("Adwaita-dark");
        QTest::newRow("GNOME's theme outranks the file")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << noAnswer
            << QStringLiteral("Adwaita") << QString() << QString() << QString() << Scheme::Light
            << sans << noContrast << QStringLiteral("Adwaita");
        QTest::newRow("GNOME's font outranks the file")
            << unset << QByteArray("[Settings]\ngtk-font-name=Sans 9\n") << noAnswer << QString()
            << QStringLiteral("Cantarell 11") << QString() << QString() << Scheme::Light
            << QStringLiteral("Cantarell 11") << noContrast << QStringLiteral("Adwaita");
        // The three sources of a theme name in one row, from the strongest: settings manager,
        // GNOME's setting through the portal, file.
        QTest::newRow("settings manager's theme outranks GNOME's and the file's")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n") << noAnswer
            << QStringLiteral("Adwaita") << QString() << QStringLiteral("Adwaita-dark") << QString()
            << Scheme::Light << sans << noContrast << QStringLiteral("Adwaita-dark");
        // Name and variant are settled apart from each other: the name comes from the settings
        // manager, the preference for dark from the portal, together "Greybird:dark".
        QTest::newRow("settings manager's light theme, portal's prefer-dark")
            << unset << QByteArray() << std::optional(1u) << QString() << QString()
            << QStringLiteral("Greybird") << QString() << Scheme::Light << sans << noContrast
            << QStringLiteral("Greybird:dark");
        QTest::newRow("settings manager's font outranks GNOME's and the file's")
            << unset << QByteArray("[Settings]\ngtk-font-name=Sans 9\n") << noAnswer << QString()
            << QStringLiteral("Cantarell 11") << QString() << QStringLiteral("Ubuntu 11")
            << Scheme::Light << QStringLiteral("Ubuntu 11") << noContrast
            << QStringLiteral("Adwaita");
        QTest::newRow("GTK_THEME outranks the settings manager")
            << std::optional(QStringLiteral("Adwaita")) << QByteArray() << noAnswer << QString()
            << QString() << QStringLiteral("Adwaita-dark") << QString() << Scheme::Light << sans
            << noContrast << QStringLiteral("Adwaita");
        QTest::newRow("GTK_THEME HighContrast")
            << std::optional(QStringLiteral("HighContrast")) << QByteArray() << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::HighContrast << sans
            << noContrast << QStringLiteral("HighContrast");
        QTest::newRow("GTK_THEME HighContrastInverse outranks GNOME's high contrast")
            << std::optional(QStringLiteral("HighContrastInverse")) << QByteArray() << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::HighContrastInverse
            << sans << std::optional(false) << QStringLiteral("HighContrastInverse");
        // GTK_THEME keeps GNOME's high-contrast switch out as well, although that switch is on in
        // this row.
        QTest::newRow("GTK_THEME light outranks GNOME's high contrast")
            << std::optional(QStringLiteral("Adwaita")) << QByteArray() << noAnswer << QString()
            << QString() << QString() << QString() << Scheme::Light << sans << highContrast
            << QStringLiteral("Adwaita");
        // The preference for dark still shows in the variant but does not turn the scheme to the
        // inverse one; for a theme named HighContrast the name alone decides.
        QTest::newRow("file: HighContrast, prefer dark")
            << unset
            << QByteArray("[Settings]\ngtk-theme-name=HighContrast\n"
                          "gtk-application-prefer-dark-theme=1\n")
            << noAnswer << QString() << QString() << QString() << QString() << Scheme::HighContrast
            << sans << noContrast << QStringLiteral("HighContrast:dark");
        QTest::newRow("file: HighContrastInverse")
            << unset << QByteArray("[Settings]\ngtk-theme-name=HighContrastInverse\n") << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::HighContrastInverse
            << sans << noContrast << QStringLiteral("HighContrastInverse");
        QTest::newRow("file: a quoted name names no theme GTK has")
            << unset << QByteArray("[Settings]\ngtk-theme-name=\"HighContrast\"\n") << noAnswer
            << QString() << QString() << QString() << QString() << Scheme::Light << sans
            << noContrast << QStringLiteral("\"HighContrast\"");
        QTest::newRow("settings manager's HighContrast outranks the file's dark theme")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << noAnswer
            << QString() << QString() << QStringLiteral("HighContrast") << QString()
            << Scheme::HighContrast << sans << noContrast << QStringLiteral("HighContrast");
        QTest::newRow("settings manager's HighContrastInverse")
            << unset << QByteArray() << noAnswer << QString() << QString()
            << QStringLiteral("HighContrastInverse") << QString() << Scheme::HighContrastInverse
            << sans << noContrast << QStringLiteral("HighContrastInverse");
        // GNOME's switch works without a theme name: the theme remains Adwaita and only the scheme
        // changes.
        QTest::newRow("GNOME's high contrast")
            << unset << QByteArray() << std::optional(0u) << QStringLiteral("Adwaita") << QString()
            << QString() << QString() << Scheme::HighContrast << sans << highContrast
            << QStringLiteral("Adwaita");
        // With the switch on, the portal's preference picks between the two schemes: 1 gives the
        // inverse one, 0 in the row before the plain one.
        QTest::newRow("GNOME's high contrast, prefer dark")
            << unset << QByteArray() << std::optional(1u) << QStringLiteral("Adwaita") << QString()
            << QString() << QString() << Scheme::HighContrastInverse << sans << highContrast
            << QStringLiteral("Adwaita:dark");
        QTest::newRow("GNOME's high contrast off")
            << unset << QByteArray() << noAnswer << QStringLiteral("Adwaita") << QString()
            << QString() << QString() << Scheme::Light << sans << std::optional(false)
            << QStringLiteral("Adwaita");
    }
    void look() {
        QFETCH(std::optional<QString>, gtkTheme);
        QFETCH(QByteArray, file);
        QFETCH(std::optional<uint>, colorScheme);
        QFETCH(QString, gnomeTheme);
        QFETCH(QString, gnomeFont);
        QFETCH(QString, xTheme);
        QFETCH(QString, xFont);
        QFETCH(Scheme, scheme);
        QFETCH(QString, font);
        QFETCH(std::optional<bool>, highContrast);
        QFETCH(QString, theme);
        // Filled by hand, so the rules are tried without a bus, a settings manager or files; the
        // portal member is just the struct that readPortal would return.
        Preferences prefs;
        prefs.gtkThemeVariable = gtkTheme;
        // An empty text parses to settings without values, the same as having no file.
        prefs.settingsFile = parseGtkSettings(file);
        prefs.portal.gnomeHighContrast = highContrast;
        prefs.portal.colorScheme = colorScheme;
        prefs.portal.gnomeGtkTheme = gnomeTheme;
        prefs.portal.gnomeFontName = gnomeFont;
        prefs.xsettings.themeName = xTheme;
        prefs.xsettings.fontName = xFont;
        const Look look = resolveLook(prefs);
        QCOMPARE(look.scheme, scheme);
        // Joins theme and variant as GTK_THEME writes them, so one column can check both; without
        // a variant there is no colon.
        QCOMPARE(look.variant.isEmpty() ? look.theme : look.theme + u':' + look.variant, theme);
        QCOMPARE(look.fontName, font);
    }

    // The timings and distances: GTK's defaults, the file's, and the settings manager's above
    // them, setting by setting; a cursor that does not blink has no period.
    void lookTimings_data() {
        // As in settingsFileNumbers the [Settings] line is added by the test. The second column is
        // the property's raw bytes, so these rows also go through the parser.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("xsettings");
        QTest::addColumn<int>("flash");
        QTest::addColumn<int>("doubleClick");
        QTest::addColumn<int>("drag");
        QTest::newRow("GTK's own") << QByteArray() << QByteArray() << 1200 << 400 << 8;
        QTest::newRow("file") << QByteArray("gtk-cursor-blink-time=800\ngtk-double-click-time=250\n"
                                            "gtk-dnd-drag-threshold=3\n")
                              << QByteArray() << 800 << 250 << 3;
        // The file does give a period of 800, but with blinking off the flash time has to be 0.
        QTest::newRow("no blinking")
            << QByteArray("gtk-cursor-blink=0\ngtk-cursor-blink-time=800\n") << QByteArray() << 0
            << 400 << 8;
        const QByteArray manager = XSettingsBlob(false)
                                       .integer("Net/CursorBlink", 1)
                                       .integer("Net/DoubleClickTime", 600)
                                       .bytes();
        // The manager turns the blinking back on over the file's false, but says nothing of the
        // period, so the file's 800 comes into force. 600 is the manager's, 3 the file's.
        QTest::newRow("manager above the file, setting by setting")
            << QByteArray("gtk-cursor-blink=false\ngtk-cursor-blink-time=800\n"
                          "gtk-double-click-time=250\ngtk-dnd-drag-threshold=3\n")
            << manager << 800 << 600 << 3;
        // No period is given anywhere; the result must still be 0 and not the default of 1200.
        QTest::newRow("manager stops the blinking")
            << QByteArray() << XSettingsBlob(true).integer("Net/CursorBlink", 0).bytes() << 0 << 400
            << 8;
    }
    void lookTimings() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, xsettings);
        QFETCH(int, flash);
        QFETCH(int, doubleClick);
        QFETCH(int, drag);
        Preferences prefs;
        prefs.settingsFile = parseGtkSettings("[Settings]\n" + file);
        prefs.xsettings = parseXSettings(xsettings);
        const Look look = resolveLook(prefs);
        QCOMPARE(look.cursorFlashTime, flash);
        QCOMPARE(look.doubleClickInterval, doubleClick);
        QCOMPARE(look.startDragDistance, drag);
    }

    void pangoFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        // 10 is the size used where the name gives none, so a row that expects 10 without naming
        // it shows the default.
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QFont::Style>("style");
        const int normal = QFont::Normal;
        const QFont::Style upright = QFont::StyleNormal;
        QTest::newRow("family and size")
            << QStringLiteral("Cantarell 11") << QStringLiteral("Cantarell") << 11.0 << normal
            << upright;
        QTest::newRow("style and fraction")
            << QStringLiteral("Liberation Serif Italic 10.5") << QStringLiteral("Liberation Serif")
            << 10.5 << normal << QFont::StyleItalic;
        QTest::newRow("weight") << QStringLiteral("DejaVu Sans Bold 10")
                                << QStringLiteral("DejaVu Sans") << 10.0 << int(QFont::Bold)
                                << upright;
        // Style words are taken off the end one by one: width, slant, weight. "Condensed" has to
        // be recognised for the two before it to be reached; the width itself is not compared
        // here.
        QTest::newRow("words in any case, several")
            << QStringLiteral("Noto Sans semi-bold OBLIQUE Condensed 9")
            << QStringLiteral("Noto Sans") << 9.0 << int(QFont::DemiBold) << QFont::StyleOblique;
        QTest::newRow("no size") << QStringLiteral("Sans Italic") << QStringLiteral("Sans") << 10.0
                                 << normal << QFont::StyleItalic;
        QTest::newRow("size 0 is none")
            << QStringLiteral("Sans 0") << QStringLiteral("Sans") << 10.0 << normal << upright;
        // Of a list only the first family is kept, and the size is found even though a comma
        // stands before it.
        QTest::newRow("family list, trailing comma")
            << QStringLiteral("Cantarell, DejaVu Sans, 12") << QStringLiteral("Cantarell") << 12.0
            << normal << upright;
        // Reading from the end stops at the first word that is no style word. That is "Sans", so
        // "Bold" in front of it belongs to the family and the weight stays normal.
        QTest::newRow("a style word inside the family stays in it")
            << QStringLiteral("Bold Sans 8") << QStringLiteral("Bold Sans") << 8.0 << normal
            << upright;
        // Numbers Pango takes for no size: the word is the family's, the size the default. None
        // of them reaches an integer conversion.
        for (const char* big :
             {"2147483648", "4294967296", "1e300", "inf", "-inf", "nan", "NaN", "-3", "1000001"})
            QTest::newRow(big) << QStringLiteral("Sans %1").arg(QLatin1String(big))
                               << QStringLiteral("Sans %1").arg(QLatin1String(big)) << 10.0
                               << normal << upright;
        // The largest size still accepted; 1000001 in the list above is already part of the
        // family's name.
        QTest::newRow("Pango's largest size")
            << QStringLiteral("Sans 1000000") << QStringLiteral("Sans") << 1000000.0 << normal
            << upright;
    }
    void pangoFonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(int, weight);
        QFETCH(QFont::Style, style);
        const QFont font = fontFromPangoName(name);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.style(), style);
    }

    void pangoPixelSizes() {
        // With "px" the number is a size in pixels, and the suffix must not end up in the family.
        QCOMPARE(fontFromPangoName(QStringLiteral("Monospace 14px")).pixelSize(), 14);
        QCOMPARE(fontFromPangoName(QStringLiteral("Monospace 14px")).family(),
                 QStringLiteral("Monospace"));
        // Too large a number is treated as in the point sizes: the whole word, "px" included,
        // stays in the family's name.
        QCOMPARE(fontFromPangoName(QStringLiteral("Sans 1e300px")).family(),
                 QStringLiteral("Sans 1e300px"));
    }

    // The dark palette is dark where the window, its fields and its text are.
    void darkPaletteRoles() {
        const QPalette p = darkPalette();
        // Lightness runs from 0 to 255, so the limits of 80 and 200 leave a wide gap between text
        // and ground without tying the test to exact colours.
        QVERIFY(p.color(QPalette::Window).lightness() < 80);
        QVERIFY(p.color(QPalette::Base).lightness() < 80);
        QVERIFY(p.color(QPalette::WindowText).lightness() > 200);
        // Text in a window without the focus keeps its colour; only disabled text, checked next,
        // has to differ.
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Text),
                 p.color(QPalette::Active, QPalette::Text));
        QVERIFY(p.color(QPalette::Disabled, QPalette::Text) !=
                p.color(QPalette::Active, QPalette::Text));
    }

    // Both high-contrast palettes: text at least 7:1 on the window, the field and a tooltip,
    // selected text as readable, and a selection and a focus frame that stand out of the field.
    void highContrastPalettes_data() {
        QTest::addColumn<bool>("inverse");
        QTest::newRow("HighContrast") << false;
        QTest::newRow("HighContrastInverse") << true;
    }
    void highContrastPalettes() {
        QFETCH(bool, inverse);
        const QPalette p = highContrastPalette(inverse);
        // The contrast of two roles within one colour group. Both colours are turned into the
        // program's own colour type first, which is what ContrastRatio takes.
        auto ratio = [&](QPalette::ColorRole a, QPalette::ColorRole b,
                         QPalette::ColorGroup group = QPalette::Active) {
            return contrast::ContrastRatio(vcl::qt::fromQColor(p.color(group, a)),
                                           vcl::qt::fromQColor(p.color(group, b)));
        };
        // The disabled group is left out on purpose, since its text is only asked to differ from
        // enabled text. The floors are 7 for ordinary text, 4.5 for selected text and 3 for the
        // selection against the field.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            QVERIFY(ratio(QPalette::WindowText, QPalette::Window, group) >= 7);
            QVERIFY(ratio(QPalette::ButtonText, QPalette::Button, group) >= 7);
            QVERIFY(ratio(QPalette::Text, QPalette::Base, group) >= 7);
            QVERIFY(ratio(QPalette::ToolTipText, QPalette::ToolTipBase, group) >= 7);
            QVERIFY(ratio(QPalette::HighlightedText, QPalette::Highlight, group) >= 4.5);
            QVERIFY(ratio(QPalette::Highlight, QPalette::Base, group) >= 3);
        }
        // Light on dark, or dark on light, as the theme's name says.
        QCOMPARE(p.color(QPalette::Window).lightness() < 128, inverse);
        // 128 is the middle of the lightness range. Comparing with the flag checks both ways at
        // once: dark for the inverse palette, and not dark for the plain one.
        QCOMPARE(p.color(QPalette::Base).lightness() < 128, inverse);
        // Disabled text still tells itself apart from enabled text.
        QVERIFY(p.color(QPalette::Disabled, QPalette::Text) != p.color(QPalette::Text));
    }

    void portalAnswers_data() {
        // The same four values are sent in both rows, so unwrapping is the only thing that
        // differs.
        QTest::addColumn<bool>("singleWrapped");
        QTest::newRow("value in two variants, as the portal sends it") << false;
        QTest::newRow("value in one variant") << true;
    }
    void portalAnswers() {
        QFETCH(bool, singleWrapped);
        // Held until the test function returns, on a failed check too. The service name is then
        // free for the next row's portal.
        auto portal = startPortal(address_);
        QVERIFY(portal);
        portal->object->singleWrapped = singleWrapped;
        // The scheme is written 1u because the unsigned type is what goes over the bus as uint32;
        // a plain 1 would go out as int32, another type.
        portal->object->values = {
            {QStringLiteral("org.freedesktop.appearance color-scheme"), QVariant(1u)},
            {QStringLiteral("org.gnome.desktop.interface gtk-theme"),
             QStringLiteral("Adwaita-dark")},
            {QStringLiteral("org.gnome.desktop.interface font-name"),
             QStringLiteral("Cantarell 11")},
            {QStringLiteral("org.gnome.desktop.a11y.interface high-contrast"), QVariant(true)}};
        // Blocks this thread for up to 2000 ms, which is why the portal has one of its own.
        const PortalSettings s = readPortal(client(), 2000);
        QCOMPARE(s.colorScheme, std::optional(1u));
        QCOMPARE(s.gnomeGtkTheme, QStringLiteral("Adwaita-dark"));
        QCOMPARE(s.gnomeFontName, QStringLiteral("Cantarell 11"));
        QCOMPARE(s.gnomeHighContrast, std::optional(true));
    }

    // An older portal without the colour scheme: an error for that key, the others still read.
    void portalRefusesOneKey() {
        auto portal = startPortal(address_);
        QVERIFY(portal);
        // The font and the high contrast are missing as well, so those questions also end in an
        // error: an empty string for the one, an unset value for the other.
        portal->object->values = {{QStringLiteral("org.gnome.desktop.interface gtk-theme"),
                                   QStringLiteral("Adwaita-dark")}};
        const PortalSettings s = readPortal(client(), 2000);
        QVERIFY(!s.colorScheme);
        QCOMPARE(s.gnomeGtkTheme, QStringLiteral("Adwaita-dark"));
        QVERIFY(s.gnomeFontName.isEmpty());
        QVERIFY(!s.gnomeHighContrast);
    }

    // No portal on the bus: nothing, and none is started (the bus could start one).
    void noPortal() {
        // Depends on the earlier tests' portals being gone. Each gives up its name in ~Portal at
        // the end of its test, so a portal kept in a member of the class would break this.
        const PortalSettings s = readPortal(client(), 2000);
        QVERIFY(!s.colorScheme);
        QVERIFY(s.gnomeGtkTheme.isEmpty());
    }

    // A portal that hangs costs the timeout once, not once per question.
    void portalTooSlow() {
        auto portal = startPortal(address_);
        QVERIFY(portal);
        portal->object->values = {
            {QStringLiteral("org.freedesktop.appearance color-scheme"), QVariant(1u)}};
        // The first answer takes 1500 ms against the 200 allowed below. The portal's thread sleeps
        // on after readPortal has given up, so the end of this test can wait for the rest in
        // ~Portal.
        portal->object->delayMs = 1500;
        QElapsedTimer timer;
        timer.start();
        const PortalSettings s = readPortal(client(), 200);
        // The table does hold a scheme; it is missing from the result only because its answer came
        // too late.
        QVERIFY(!s.colorScheme);
        // The limit lies below the delay of 1500 ms, so a reader that waited for the late answer
        // would fail here, while a slow machine has some room above the 200 ms.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }

    // A colour scheme of another type than uint32, "1" in a string here, is none, as in GTK and Qt.
    void portalSchemeAsString() {
        auto portal = startPortal(address_);
        QVERIFY(portal);
        portal->object->values = {
            {QStringLiteral("org.freedesktop.appearance color-scheme"), QStringLiteral("1")},
            {QStringLiteral("org.gnome.desktop.interface gtk-theme"), QStringLiteral("Adwaita")}};
        const PortalSettings s = readPortal(client(), 2000);
        QVERIFY(!s.colorScheme);
        // Only the setting of the wrong type is dropped; the theme that came in the same round is
        // kept.
        QCOMPARE(s.gnomeGtkTheme, QStringLiteral("Adwaita"));
    }
};

// The include after it brings in the code moc generates for FakePortal and TestDesktopTheme. Both
// are declared in a source file and not in a header, so without it the Q_OBJECT functions would be
// missing at link time.
QTEST_MAIN(TestDesktopTheme)
#include "test_desktoptheme.moc"
