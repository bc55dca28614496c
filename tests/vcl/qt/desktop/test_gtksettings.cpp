// GTK's settings files as GLib reads them from the world outside: files that are no files, files
// far too big, NUL bytes and text that is not UTF-8.
#include "vcl/qt/desktop/DesktopTheme.h"
#include "vcl/qt/desktop/Portal.h"

#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vcl::qt::desktop;

Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The bytes of a literal, NULs and all.
template <std::size_t N> QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

const QByteArray validFile = "[Settings]\ngtk-theme-name=Adwaita-dark\ngtk-double-click-time=300\n";

} // namespace

class TestGtkSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcessEnvironment env_;

    QString home() const { return dir_.filePath(QStringLiteral("home/gtk-3.0/settings.ini")); }
    QString system() const { return dir_.filePath(QStringLiteral("xdg/gtk-3.0/settings.ini")); }

    static void write(const QString& path, const QByteArray& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(text), text.size());
    }

    // The files read with a deadline: a read that blocks is let go by a writer opening the FIFO
    // (it then sees the end of the file), and fails the test.
    GtkSettings readWithin(const QString& fifo = {}) {
        auto reading = std::async(std::launch::async, [&] { return readGtkSettingsFiles(env_); });
        if (reading.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
            // A writer that comes and goes lets a reader blocked in open() or read() go on.
            while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (fd >= 0)
                    ::close(fd);
            }
            qWarning("reading the settings files waited for a writer");
            return {};
        }
        return reading.get();
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("home/gtk-3.0"))));
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("xdg/gtk-3.0"))));
        QFile::remove(home());
        QFile::remove(system());
        env_ = QProcessEnvironment();
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("home")));
        env_.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir_.filePath(QStringLiteral("xdg")));
    }

    // In the user's place or the system's, something that is not a regular file counts for
    // nothing: the other file's settings stand, and nothing waits for a FIFO's writer or reads a
    // device without end.
    void notRegularFiles_data() {
        QTest::addColumn<bool>("inHome");
        QTest::addColumn<QString>("kind");
        for (const bool inHome : {true, false})
            for (const char* kind : {"fifo", "/dev/zero", "/dev/urandom", "folder"})
                QTest::addRow("%s %s", kind, inHome ? "in XDG_CONFIG_HOME" : "in XDG_CONFIG_DIRS")
                    << inHome << QString::fromLatin1(kind);
    }
    void notRegularFiles() {
        QFETCH(bool, inHome);
        QFETCH(QString, kind);
        const QString odd = inHome ? home() : system();
        write(inHome ? system() : home(), validFile);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(odd));
        else
            QVERIFY(QFile::link(kind, odd));
        const GtkSettings s = readWithin(odd);
        QDir().rmdir(odd);
        QCOMPARE(s.themeName, QStringLiteral("Adwaita-dark"));
        QCOMPARE(s.doubleClickTime, std::optional(300));
    }

    // A file past a megabyte counts for nothing, whatever it holds: here valid settings, then
    // 100 MB of empty lines, after the system's file. A symbolic link to a regular file is read.
    void hugeFile() {
        write(system(), "[Settings]\ngtk-theme-name=Adwaita\n");
        {
            QFile f(home());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Settings]\ngtk-theme-name=HighContrast\n");
            const QByteArray lines(1 << 20, '\n');
            for (int i = 0; i < 100; ++i)
                QCOMPARE(f.write(lines), lines.size());
        }
        QCOMPARE(readWithin().themeName, QStringLiteral("Adwaita"));

        QVERIFY(QFile::resize(home(), (1 << 20) - 1));
        QCOMPARE(readWithin().themeName, QStringLiteral("HighContrast"));

        QVERIFY(QFile::remove(home()));
        const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere.ini"));
        write(elsewhere, "[Settings]\ngtk-theme-name=Arc\n");
        QVERIFY(QFile::link(elsewhere, home()));
        QCOMPARE(readWithin().themeName, QStringLiteral("Arc"));
    }

    // GLib reads a line as a C string: a line that starts with a NUL is a comment, a value ends
    // at its first NUL; a value that is not UTF-8 is one GTK cannot take.
    void nulAndEncoding_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<std::optional<int>>("doubleClickTime");
        const std::optional<int> none;
        QTest::newRow("4096 NULs after a valid file")
            << validFile + QByteArray(4096, '\0') << QStringLiteral("Adwaita-dark")
            << std::optional(300);
        QTest::newRow("NULs, a line break, then more settings")
            << validFile + QByteArray(16, '\0') + "\ngtk-theme-name=Arc\n"
            << QStringLiteral("Arc") << std::optional(300);
        QTest::newRow("a value cut at its NUL")
            << bytes("[Settings]\ngtk-theme-name=Adwaita\0-dark\n") << QStringLiteral("Adwaita")
            << none;
        QTest::newRow("a number cut at its NUL")
            << bytes("[Settings]\ngtk-double-click-time=250\0x\n") << QString()
            << std::optional(250);
        QTest::newRow("a group line cut at its NUL")
            << bytes("[Settings]\0junk\ngtk-theme-name=Arc\n") << QStringLiteral("Arc") << none;
        QTest::newRow("refused: a bracket after a group line's NUL")
            << bytes("[Settings]\0[x]\ngtk-theme-name=Arc\n") << QString() << none;
        QTest::newRow("a theme name that is not UTF-8")
            << QByteArray("[Settings]\ngtk-theme-name=Adw\xe6ita\ngtk-double-click-time=300\n")
            << QString() << std::optional(300);
    }
    void nulAndEncoding() {
        QFETCH(QByteArray, text);
        QFETCH(QString, theme);
        QFETCH(std::optional<int>, doubleClickTime);
        const GtkSettings s = parseGtkSettings(text);
        QCOMPARE(s.themeName, theme);
        QCOMPARE(s.doubleClickTime, doubleClickTime);
    }

    // A theme name that is not UTF-8 leaves the earlier file's name standing.
    void notUtf8KeepsEarlierName() {
        write(system(), "[Settings]\ngtk-theme-name=Adwaita-dark\n");
        write(home(), "[Settings]\ngtk-theme-name=Adw\xe6ita\n");
        QCOMPARE(readWithin().themeName, QStringLiteral("Adwaita-dark"));
    }

    // The portal's colour scheme is a uint32; GTK and Qt pass over one of any other type, even
    // "1" in a string, and keep what they had.
    void portalSchemeOfAnotherType() {
        PortalSettings p;
        p.colorScheme = 2;
        const QString appearance = QStringLiteral("org.freedesktop.appearance");
        const QString key = QStringLiteral("color-scheme");
        QVERIFY(takePortalChange(p, appearance, key, QDBusVariant(QStringLiteral("1"))));
        QCOMPARE(p.colorScheme, std::optional(2u));
        QVERIFY(takePortalChange(p, appearance, key, QDBusVariant(1)));
        QCOMPARE(p.colorScheme, std::optional(2u));
        QVERIFY(takePortalChange(p, appearance, key, QDBusVariant(1u)));
        QCOMPARE(p.colorScheme, std::optional(1u));
    }
};

QTEST_MAIN(TestGtkSettings)
#include "test_gtksettings.moc"
