// The rules that decide, on a GTK desktop, whether the program is dark and which font it takes, and
// the desktop portal read against a portal of the test's own on a private session bus.
#include "vcl/qt/DesktopTheme.h"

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

using namespace vcl::desktop;

// Checks plain decision and parsing functions against rows of desktop names, theme names, settings
// files, settings-manager properties and combined preferences. The portal tests need more:
// initTestCase starts a dbus-daemon and reads its address, startPortal serves a FakePortal there,
// and readPortal questions it through the connection from client(). XSettingsBlob builds the
// binary properties handed to parseXSettings, whole or damaged. QtTest calls initTestCase first
// and cleanupTestCase last, and runs a test once per row of the slot with the same name and _data.
// The two declarations below let optionals travel as columns of look_data.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<uint>)

namespace {

// A portal's settings interface that answers from a table, as the real one does: the value inside
// a second variant, and an error for a key it does not know.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Keyed as Read joins its arguments, group and key with one space between. These three public
    // fields have no lock: a test sets them after startPortal and before readPortal, while no call
    // is running in the portal's thread.
    QMap<QString, QVariant> values;
    bool singleWrapped = false;
    int delayMs = 0;

    // Called from the test's thread while Read fills the list in the portal's, hence the mutex;
    // the caller gets a copy made under the lock.
    QStringList asked() {
        QMutexLocker lock(&mutex_);
        return asked_;
    }

public slots:
    // Reached over D-Bus by its own name, with the interface name from the class info, so renaming
    // the slot would break the lookup. It runs in the thread the object was moved to, not in the
    // test's.
    QDBusVariant Read(const QString& group, const QString& key) {
        {
            // The inner block releases the mutex before the sleep below, so asked() does not have
            // to wait for a late answer.
            QMutexLocker lock(&mutex_);
            asked_ << group + QLatin1Char(' ') + key;
        }
        // Only the first answer is late, so that the portal is free again soon after.
        if (delayMs) {
            QThread::msleep(ulong(delayMs));
            delayMs = 0;
        }
        const QString name = group + QLatin1Char(' ') + key;
        if (!values.contains(name)) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            // sendErrorReply has already answered the call and marked its reply as delayed, so
            // QtDBus does not send this empty value.
            return {};
        }
        if (singleWrapped)
            return QDBusVariant(values.value(name));
        // The inner variant has to go into a QVariant first: a QDBusVariant built straight from
        // another would be a plain copy, and the second layer would be lost.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(name))));
    }

private:
    QMutex mutex_;
    QStringList asked_;
};

// The property a settings manager publishes: a header, then each setting with its name padded to
// four bytes, the serial of its last change and its value.
class XSettingsBlob {
public:
    explicit XSettingsBlob(bool bigEndian) : big_(bigEndian) {}

    XSettingsBlob& integer(const QByteArray& name, int value) {
        entry(0, name);
        u32(quint32(value));
        return *this;
    }
    // The length word counts the text without its padding: "Arc" gives a length of 3, then three
    // letters and one zero byte.
    XSettingsBlob& string(const QByteArray& name, const QByteArray& value) {
        entry(1, name);
        u32(quint32(value.size()));
        body_ += value;
        pad();
        return *this;
    }
    // No test looks at the colour itself, but a parser has to step over exactly these eight bytes
    // to find the next setting.
    XSettingsBlob& colour(const QByteArray& name) {
        entry(2, name);
        body_ += QByteArray(8, '\x7f');
        return *this;
    }
    // The header is made last because count_ is final only once the entries are in. It takes 12
    // bytes: the byte-order mark with three zeros, a serial of 7 and the number of settings.
    // Without entries it is the whole property.
    QByteArray bytes() const {
        QByteArray out(1, big_ ? '\1' : '\0');
        out += QByteArray(3, '\0');
        out += word(7) + word(count_) + body_;
        return out;
    }

private:
    QByteArray word(quint32 v) const {
        QByteArray w(4, '\0');
        if (big_)
            qToBigEndian(v, w.data());
        else
            qToLittleEndian(v, w.data());
        return w;
    }
    void u32(quint32 v) { body_ += word(v); }
    // Counts from the start of body_, not of the property; the two agree because the header's 12
    // bytes are a multiple of four. A size that is already aligned gets nothing.
    void pad() {
        while (body_.size() % 4)
            body_ += '\0';
    }
    // Writes what the three types have in common and leaves body_ on a four-byte boundary for the
    // value. Net/ThemeName takes 24 bytes: type, zero, the length 13 in two bytes, 13 letters,
    // three zeros and the serial.
    void entry(char type, const QByteArray& name) {
        ++count_;
        body_ += type;
        body_ += '\0';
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
    quint32 count_ = 0;
    QByteArray body_;
};

} // namespace

class TestDesktopTheme : public QObject {
    Q_OBJECT

    QProcess bus_;
    QString address_;

    // The portal runs in a thread of its own, as a real one runs in a process of its own: the
    // reader blocks the test's thread while it waits for the answers.
    struct Portal {
        QThread thread;
        // Owned here and created without a parent, because an object that has one cannot be moved
        // to another thread.
        FakePortal* object = nullptr;
        QString connectionName;
        ~Portal() {
            // Closing the connection first gives up the service name, so that the next portal can
            // register it and noPortal finds it free.
            QDBusConnection::disconnectFromBus(connectionName);
            thread.quit();
            // Waits for a Read that is still asleep, which after portalTooSlow can take more than
            // a second. Once the thread has ended, the object can be deleted from the test's
            // thread, and the QThread is no longer running when it is destroyed, which Qt would
            // answer with an abort.
            thread.wait();
            delete object;
        }
    };

    // Serves a portal with an empty table, which the caller then fills. Gives nullptr if the bus
    // cannot be reached or refuses the path or the name; the local unique_ptr then runs the same
    // teardown as after a test.
    std::unique_ptr<Portal> startPortal(const QString& address) {
        auto portal = std::make_unique<Portal>();
        // connectToBus gives back the existing connection when a name is already in use, so each
        // portal takes a new one.
        static int serial = 0;
        portal->connectionName = QStringLiteral("portal-%1").arg(++serial);
        portal->object = new FakePortal;
        // QtDBus delivers calls to the thread the object lives in. Left in the test's thread, Read
        // could not run while readPortal blocks it.
        portal->object->moveToThread(&portal->thread);
        portal->thread.start();
        QDBusConnection c = QDBusConnection::connectToBus(address, portal->connectionName);
        // The object is registered before the service name, so a client that finds the name finds
        // the object too.
        if (!c.isConnected() ||
            !c.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal->object,
                              QDBusConnection::ExportAllSlots) ||
            !c.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
            return nullptr;
        return portal;
    }

    // The first call connects; later ones get the same connection back by its name, until
    // cleanupTestCase drops it. It is separate from the portal's connection, so the questions
    // really pass through the bus.
    QDBusConnection client() {
        return QDBusConnection::connectToBus(address_, QStringLiteral("client"));
    }

private slots:
    // The modifier runs in the child between fork and exec, so it has to be set before start().
    // Linux ties the death signal to the thread that started the child, here the test's main
    // thread, which lasts as long as the test.
    void initTestCase() {
        // A bus of the test's own: the machine's session, if there is one, is never touched. It
        // ends with the test, even with a test that crashes or is killed.
        bus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With --nofork the daemon stays the very process that bus_ started, so terminate()
        // reaches it. The 1 is standard output, where bus_ reads the address.
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        QVERIFY2(bus_.waitForStarted(5000), "dbus-daemon (scripts/setup.sh installs it)");
        // A started process is not yet a bus that listens; the printed address is the sign to go
        // on. Waiting for a whole line avoids half an address, and trimmed() takes off the line
        // break that readLine keeps.
        QTRY_VERIFY_WITH_TIMEOUT(bus_.canReadLine(), 5000);
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus_.terminate();
        bus_.waitForFinished(5000);
    }

    // The rows fix the order of precedence: a desktop name decides over the session and the GNOME
    // session id, and the id is enough when both names are empty.
    void gtkDesktops_data() {
        QTest::addColumn<QByteArray>("currentDesktop");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<bool>("gnomeSessionId");
        QTest::addColumn<bool>("gtk");
        QTest::newRow("GNOME") << QByteArray("GNOME") << QByteArray() << false << true;
        QTest::newRow("Ubuntu") << QByteArray("ubuntu:GNOME") << QByteArray() << false << true;
        QTest::newRow("lower case") << QByteArray("gnome") << QByteArray() << false << true;
        QTest::newRow("XFCE") << QByteArray("XFCE") << QByteArray() << false << true;
        QTest::newRow("Cinnamon") << QByteArray("X-Cinnamon") << QByteArray() << false << true;
        QTest::newRow("MATE") << QByteArray("MATE") << QByteArray() << false << true;
        QTest::newRow("KDE") << QByteArray("KDE") << QByteArray() << false << false;
        QTest::newRow("LXQt") << QByteArray("LXQt") << QByteArray() << false << false;
        // Parts of the colon-separated list are compared whole, so a known name at the start of a
        // longer one does not count.
        QTest::newRow("GNOME inside a name")
            << QByteArray("GNOME-Classic") << QByteArray() << false << false;
        QTest::newRow("desktop outranks session")
            << QByteArray("KDE") << QByteArray("gnome") << true << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false << false;
        QTest::newRow("session gnome") << QByteArray() << QByteArray("gnome") << false << true;
        // A session can also be the path of its file; folder and suffix must not keep xfce from
        // being recognised.
        QTest::newRow("session file")
            << QByteArray() << QByteArray("/usr/share/xsessions/xfce.desktop") << false << true;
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

    // The ending decides. Arc-Dark-solid has the word in the middle and Darkness has no separator
    // before it, so both count as light.
    void darkThemeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        QTest::newRow("variant") << QStringLiteral("Adwaita:dark") << true;
        QTest::newRow("light variant") << QStringLiteral("Adwaita:light") << false;
        QTest::newRow("-dark") << QStringLiteral("Adwaita-dark") << true;
        QTest::newRow("-Dark") << QStringLiteral("Yaru-Dark") << true;
        QTest::newRow("plain") << QStringLiteral("Adwaita") << false;
        QTest::newRow("dark in the middle") << QStringLiteral("Arc-Dark-solid") << false;
        QTest::newRow("no dash") << QStringLiteral("Darkness") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void darkThemeNames() {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QCOMPARE(isDarkThemeName(name), dark);
    }

    void settingsFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("preferDark");
        QTest::addColumn<QString>("font");
        QTest::newRow("all three")
            << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n"
                          "gtk-application-prefer-dark-theme=1\n"
                          "gtk-font-name=Cantarell 11\n")
            << QStringLiteral("Adwaita-dark") << true << QStringLiteral("Cantarell 11");
        // One text for several liberties: comment lines with # and ;, blanks around key and value,
        // quotes to strip, true in place of 1, and a carriage return before the line feed.
        QTest::newRow("spaces, quotes, comments")
            << QByteArray("# mine\n[Settings]\n  gtk-theme-name = \"Arc\"  \n; old\n"
                          "gtk-application-prefer-dark-theme = true\r\n")
            << QStringLiteral("Arc") << true << QString();
        QTest::newRow("prefer dark off") << QByteArray("[Settings]\n"
                                                       "gtk-application-prefer-dark-theme=0\n")
                                         << QString() << false << QString();
        QTest::newRow("another group") << QByteArray("[Other]\ngtk-theme-name=Adwaita-dark\n"
                                                     "[Settings]\ngtk-font-name=Sans 12\n")
                                       << QString() << false << QStringLiteral("Sans 12");
        QTest::newRow("no group") << QByteArray("gtk-theme-name=Adwaita-dark\n") << QString()
                                  << false << QString();
        QTest::newRow("empty") << QByteArray() << QString() << false << QString();
    }
    void settingsFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, theme);
        QFETCH(bool, preferDark);
        QFETCH(QString, font);
        const GtkSettings s = parseGtkSettings(text);
        QCOMPARE(s.themeName, theme);
        QCOMPARE(s.preferDark, preferDark);
        QCOMPARE(s.fontName, font);
    }

    // The system's file, then the user's; XDG_CONFIG_HOME in the place of ~/.config.
    void settingsFilesMerge() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto write = [&](const QString& folder, const QByteArray& text) {
            QVERIFY(QDir().mkpath(dir.filePath(folder + QStringLiteral("/gtk-3.0"))));
            QFile f(dir.filePath(folder + QStringLiteral("/gtk-3.0/settings.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(QStringLiteral("etc"), "[Settings]\ngtk-theme-name=Adwaita-dark\n"
                                     "gtk-font-name=Sans 9\n"
                                     "gtk-application-prefer-dark-theme=1\n");
        write(QStringLiteral("home/.config"), "[Settings]\ngtk-theme-name=Adwaita\n");
        write(QStringLiteral("config"), "[Settings]\ngtk-application-prefer-dark-theme=0\n");

        // Starts empty rather than as a copy of the process's environment, so the settings of the
        // machine that runs the test stay out.
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("etc")));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        GtkSettings s = readGtkSettingsFiles(env);
        QCOMPARE(s.themeName, QStringLiteral("Adwaita"));
        QCOMPARE(s.fontName, QStringLiteral("Sans 9"));
        QVERIFY(s.preferDark); // the user's file says nothing of it

        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // home/.config is no longer read, so the theme falls back to Adwaita-dark from etc. The
        // user's 0 overrides the system's 1: a written 0 is not the same as a missing key, which
        // left the 1 standing above.
        s = readGtkSettingsFiles(env);
        QCOMPARE(s.themeName, QStringLiteral("Adwaita-dark"));
        QVERIFY(!s.preferDark);
    }

    void xsettings_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("font");
        // An integer stands before the theme and a colour before the font, so a wrong step over
        // either would lose the setting behind it. Net/IconThemeName must not be taken for
        // Net/ThemeName.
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
        QTest::newRow("name of four bytes, no padding")
            << XSettingsBlob(false).string("Abcd", "x").string("Net/ThemeName", "Arc").bytes()
            << QStringLiteral("Arc") << QString();
        QTest::newRow("UTF-8 font")
            << XSettingsBlob(false).string("Gtk/FontName", "Noto Sans CJK SC 10").bytes()
            << QString() << QStringLiteral("Noto Sans CJK SC 10");
        QTest::newRow("no settings") << XSettingsBlob(false).bytes() << QString() << QString();
        const QByteArray good = full(false);
        // The last 12 bytes are the length word of "Adwaita", its 7 letters and one byte of
        // padding. Theme and font lie intact before the cut, yet the result is empty: a damaged
        // property is dropped whole.
        QTest::newRow("cut in a value") << good.left(good.size() - 12) << QString() << QString();
        QTest::newRow("cut in the header") << good.left(6) << QString() << QString();
        QByteArray unknownType = XSettingsBlob(false).string("Net/ThemeName", "Arc").bytes();
        // Offset 12 is the first byte after the header, the type of the first setting. Without a
        // known type the size of the value is unknown, and so is the place of the next setting.
        unknownType[12] = '\x09';
        QTest::newRow("unknown type") << unknownType << QString() << QString();
        QByteArray tooLong = XSettingsBlob(false).string("Net/ThemeName", "Arc").bytes();
        // Counted from the end: four bytes for "Arc" and its padding, four for the length, lowest
        // byte first. The length goes from 3 to 112 while four bytes are left.
        tooLong[tooLong.size() - 8] = '\x70'; // the value's length, far past the end
        QTest::newRow("length past the end") << tooLong << QString() << QString();
        QTest::newRow("empty") << QByteArray() << QString() << QString();
    }
    void xsettings() {
        QFETCH(QByteArray, data);
        QFETCH(QString, theme);
        QFETCH(QString, font);
        const XSettings s = parseXSettings(data);
        QCOMPARE(s.themeName, theme);
        QCOMPARE(s.fontName, font);
    }

    // Any byte damaged, or the property cut anywhere: never a read past its end (the sanitizer
    // build sees those).
    void xsettingsDamagedAnywhere() {
        // The property is 116 bytes long with one setting of each type, which makes 348 damaged
        // copies and 116 shortened ones, from empty to one byte missing.
        const QByteArray good = XSettingsBlob(false)
                                    .integer("Net/DoubleClickTime", 400)
                                    .string("Net/ThemeName", "Adwaita-dark")
                                    .colour("Gtk/ColorScheme")
                                    .bytes();
        for (qsizetype i = 0; i < good.size(); ++i) {
            // 0 and 0xff make lengths and counts small or huge; 2 in a type byte turns an integer
            // or a string into a colour, so that what follows is read out of step.
            for (char value : {'\0', '\xff', '\x02'}) {
                QByteArray bad = good;
                bad[i] = value;
                parseXSettings(bad);
            }
            parseXSettings(good.left(i));
        }
        // Shows that the loop started from data the parser accepts, not from a property refused at
        // once.
        QCOMPARE(parseXSettings(good).themeName, QStringLiteral("Adwaita-dark"));
    }

    // Seven columns of what was found, then the look it must give. Four strings stand side by
    // side, GNOME's theme and font and then the settings manager's; swapped values would still fit
    // their columns, so mind the order when adding rows.
    void look_data() {
        QTest::addColumn<std::optional<QString>>("gtkTheme");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<uint>>("colorScheme");
        QTest::addColumn<QString>("gnomeTheme");
        QTest::addColumn<QString>("gnomeFont");
        QTest::addColumn<QString>("xTheme");
        QTest::addColumn<QString>("xFont");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("font");
        // An unset variable and an empty one are different inputs, as are no answer and an answer
        // of 0, hence the optionals.
        const std::optional<QString> unset;
        const std::optional<uint> noAnswer;
        const QString sans = QStringLiteral("Sans 10");
        QTest::newRow("nothing set") << unset << QByteArray() << noAnswer << QString() << QString()
                                     << QString() << QString() << false << sans;
        QTest::newRow("GTK_THEME dark")
            << std::optional(QStringLiteral("Adwaita:dark")) << QByteArray() << noAnswer
            << QString() << QString() << QString() << QString() << true << sans;
        QTest::newRow("GTK_THEME -dark")
            << std::optional(QStringLiteral("Adwaita-dark")) << QByteArray() << noAnswer
            << QString() << QString() << QString() << QString() << true << sans;
        // Three signs of dark, from the file, the portal and GNOME's theme, lose to a variable
        // that names a theme without a dark ending.
        QTest::newRow("GTK_THEME light outranks the rest")
            << std::optional(QStringLiteral("Adwaita"))
            << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n") << std::optional(1u)
            << QStringLiteral("Adwaita-dark") << QString() << QString() << QString() << false
            << sans;
        QTest::newRow("GTK_THEME empty is no theme")
            << std::optional(QString()) << QByteArray() << std::optional(1u) << QString()
            << QString() << QString() << QString() << true << sans;
        QTest::newRow("file: dark theme")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << noAnswer
            << QString() << QString() << QString() << QString() << true << sans;
        QTest::newRow("file: prefer dark")
            << unset << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n") << noAnswer
            << QString() << QString() << QString() << QString() << true << sans;
        QTest::newRow("file: font")
            << unset << QByteArray("[Settings]\ngtk-font-name=DejaVu Sans 9\n") << noAnswer
            << QString() << QString() << QString() << QString() << false
            << QStringLiteral("DejaVu Sans 9");
        QTest::newRow("portal: prefer dark")
            << unset << QByteArray() << std::optional(1u) << QString() << QString() << QString()
            << QString() << true << sans;
        QTest::newRow("portal: no preference")
            << unset << QByteArray() << std::optional(0u) << QString() << QString() << QString()
            << QString() << false << sans;
        // A 2 does not force light: the theme's own name still makes the look dark.
        QTest::newRow("portal: prefer light, theme still dark")
            << unset << QByteArray() << std::optional(2u) << QStringLiteral("Adwaita-dark")
            << QString() << QString() << QString() << true << sans;
        // Theme names are ranked, not combined: once GNOME names a light theme, the file's dark
        // one no longer counts.
        QTest::newRow("GNOME's theme outranks the file")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << noAnswer
            << QStringLiteral("Adwaita") << QString() << QString() << QString() << false << sans;
        QTest::newRow("GNOME's font outranks the file")
            << unset << QByteArray("[Settings]\ngtk-font-name=Sans 9\n") << noAnswer << QString()
            << QStringLiteral("Cantarell 11") << QString() << QString() << false
            << QStringLiteral("Cantarell 11");
        QTest::newRow("settings manager's theme outranks GNOME's and the file's")
            << unset << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n") << noAnswer
            << QStringLiteral("Adwaita") << QString() << QStringLiteral("Adwaita-dark") << QString()
            << true << sans;
        // The portal's 1 stands beside the theme names instead of below them, so a light name from
        // the settings manager does not cancel it.
        QTest::newRow("settings manager's light theme, portal's prefer-dark")
            << unset << QByteArray() << std::optional(1u) << QString() << QString()
            << QStringLiteral("Greybird") << QString() << true << sans;
        QTest::newRow("settings manager's font outranks GNOME's and the file's")
            << unset << QByteArray("[Settings]\ngtk-font-name=Sans 9\n") << noAnswer << QString()
            << QStringLiteral("Cantarell 11") << QString() << QStringLiteral("Ubuntu 11") << false
            << QStringLiteral("Ubuntu 11");
        QTest::newRow("GTK_THEME outranks the settings manager")
            << std::optional(QStringLiteral("Adwaita")) << QByteArray() << noAnswer << QString()
            << QString() << QStringLiteral("Adwaita-dark") << QString() << false << sans;
    }
    // The file's text goes through parseGtkSettings, so rows with a file depend on that parser as
    // well; the other fields are filled directly.
    void look() {
        QFETCH(std::optional<QString>, gtkTheme);
        QFETCH(QByteArray, file);
        QFETCH(std::optional<uint>, colorScheme);
        QFETCH(QString, gnomeTheme);
        QFETCH(QString, gnomeFont);
        QFETCH(QString, xTheme);
        QFETCH(QString, xFont);
        QFETCH(bool, dark);
        QFETCH(QString, font);
        Preferences prefs;
        prefs.gtkThemeVariable = gtkTheme;
        prefs.settingsFile = parseGtkSettings(file);
        prefs.portal.colorScheme = colorScheme;
        prefs.portal.gnomeGtkTheme = gnomeTheme;
        prefs.portal.gnomeFontName = gnomeFont;
        prefs.xsettings.themeName = xTheme;
        prefs.xsettings.fontName = xFont;
        const Look look = resolveLook(prefs);
        QCOMPARE(look.dark, dark);
        QCOMPARE(look.fontName, font);
    }

    void pangoFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("family and size")
            << QStringLiteral("Cantarell 11") << QStringLiteral("Cantarell") << 11;
        // Words of style stay in the family; just the number at the end is taken off.
        QTest::newRow("family of words")
            << QStringLiteral("DejaVu Sans Bold 10") << QStringLiteral("DejaVu Sans Bold") << 10;
        // The fraction is cut off, not rounded: 10.5 gives 10.
        QTest::newRow("fraction") << QStringLiteral("Noto Sans 10.5") << QStringLiteral("Noto Sans")
                                  << 10;
        QTest::newRow("no size") << QStringLiteral("Sans") << QStringLiteral("Sans") << 10;
    }
    void pangoFonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, points);
        const QFont font = fontFromPangoName(name);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), points);
    }

    // The dark palette is dark where the window, its fields and its text are.
    void darkPaletteRoles() {
        const QPalette p = darkPalette();
        QVERIFY(p.color(QPalette::Window).lightness() < 80);
        QVERIFY(p.color(QPalette::Base).lightness() < 80);
        QVERIFY(p.color(QPalette::WindowText).lightness() > 200);
        // A window that loses the focus keeps its text colour, while disabled text has to be told
        // apart from active text.
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Text),
                 p.color(QPalette::Active, QPalette::Text));
        QVERIFY(p.color(QPalette::Disabled, QPalette::Text) !=
                p.color(QPalette::Active, QPalette::Text));
    }

    void portalAnswers_data() {
        QTest::addColumn<bool>("singleWrapped");
        QTest::newRow("value in two variants, as the portal sends it") << false;
        QTest::newRow("value in one variant") << true;
    }
    void portalAnswers() {
        QFETCH(bool, singleWrapped);
        auto portal = startPortal(address_);
        QVERIFY(portal);
        portal->object->singleWrapped = singleWrapped;
        portal->object->values = {
            {QStringLiteral("org.freedesktop.appearance color-scheme"), QVariant(1u)},
            {QStringLiteral("org.gnome.desktop.interface gtk-theme"),
             QStringLiteral("Adwaita-dark")},
            {QStringLiteral("org.gnome.desktop.interface font-name"),
             QStringLiteral("Cantarell 11")}};
        // The 2000 is a limit in milliseconds. Both rows expect the same three values, so the
        // reader has to cope with one layer of variant as well as two.
        const PortalSettings s = readPortal(client(), true, 2000);
        QCOMPARE(s.colorScheme, std::optional(1u));
        QCOMPARE(s.gnomeGtkTheme, QStringLiteral("Adwaita-dark"));
        QCOMPARE(s.gnomeFontName, QStringLiteral("Cantarell 11"));
    }

    // Off GNOME its keys are not asked for: a GTK portal answers GNOME's defaults there.
    void portalOffGnome() {
        auto portal = startPortal(address_);
        QVERIFY(portal);
        // The font is in the table on purpose: if it were asked for it would come back, so an
        // empty result means more than a key the portal does not know.
        portal->object->values = {
            {QStringLiteral("org.freedesktop.appearance color-scheme"), QVariant(2u)},
            {QStringLiteral("org.gnome.desktop.interface font-name"),
             QStringLiteral("Cantarell 11")}};
        const PortalSettings s = readPortal(client(), false, 2000);
        QCOMPARE(s.colorScheme, std::optional(2u));
        QVERIFY(s.gnomeFontName.isEmpty());
        QCOMPARE(portal->object->asked(),
                 QStringList{QStringLiteral("org.freedesktop.appearance color-scheme")});
    }

    // An older portal without the colour scheme: an error for that key, the others still read.
    void portalRefusesOneKey() {
        auto portal = startPortal(address_);
        QVERIFY(portal);
        portal->object->values = {{QStringLiteral("org.gnome.desktop.interface gtk-theme"),
                                   QStringLiteral("Adwaita-dark")}};
        const PortalSettings s = readPortal(client(), true, 2000);
        // The refused key leaves the optional without a value, which differs from 0, the portal's
        // answer for no preference.
        QVERIFY(!s.colorScheme);
        QCOMPARE(s.gnomeGtkTheme, QStringLiteral("Adwaita-dark"));
        QVERIFY(s.gnomeFontName.isEmpty());
    }

    // No portal on the bus: nothing, and none is started (the bus could start one).
    void noPortal() {
        const PortalSettings s = readPortal(client(), true, 2000);
        QVERIFY(!s.colorScheme);
        QVERIFY(s.gnomeGtkTheme.isEmpty());
    }

    // A portal that hangs costs the timeout once, not once per question.
    void portalTooSlow() {
        auto portal = startPortal(address_);
        QVERIFY(portal);
        // The portal knows this key, so a missing colour scheme comes from the time limit and not
        // from an error reply.
        portal->object->values = {
            {QStringLiteral("org.freedesktop.appearance color-scheme"), QVariant(1u)}};
        // 1500 ms lies beyond both the 200 ms limit and the 1000 ms allowed below, so a reader
        // that waited for the late answer would fail the test.
        portal->object->delayMs = 1500;
        QElapsedTimer timer;
        timer.start();
        const PortalSettings s = readPortal(client(), true, 200);
        QVERIFY(!s.colorScheme);
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }
};

// Makes the application object that QFont needs and runs the slots. The moc output is included
// below because FakePortal and TestDesktopTheme declare Q_OBJECT in a source file; without it
// their meta-objects would be undefined at link time.
QTEST_MAIN(TestDesktopTheme)
#include "test_desktoptheme.moc"
