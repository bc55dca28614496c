// The GTK theme reader: colour expressions (the expected values are GTK 3.24's own, read off a GTK
// window's style context), the sheet's definitions and imports, where a theme is found, and the
// palette its colours give. tests/e2e/test_desktop_theme.py holds it against a GTK window.
#include "vcl/qt/desktop/GtkTheme.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vcl::qt::desktop;

namespace {

// Evaluates one expression as a sheet would, with the names in `defined` standing for earlier
// @define-color statements. A name that is absent gives the parser nothing, and then the whole
// expression names no colour, as the "@undefined" row expects.
std::optional<QColor> colour(const QString& expression, const NamedColours& defined = {}) {
    const auto c = parseGtkColour(expression, [&](const QString& name) -> std::optional<GtkRgba> {
        if (!defined.contains(name))
            return std::nullopt;
        const QColor d = defined.value(name);
        // GtkRgba takes channels as fractions of one: 0xc0 goes in as 192/255, about 0.753.
        return GtkRgba{d.redF(), d.greenF(), d.blueF(), d.alphaF()};
    });
    if (!c)
        return std::nullopt;
    return c->toQColor();
}

// Prints alpha first, as QColor::rgba() packs it, and pads to eight digits, so a fully transparent
// black reads "#00000000". "none" is kept apart from it: no colour and an invisible colour are
// different results.
QString hex(const std::optional<QColor>& c) {
    return c ? QStringLiteral("#%1").arg(qulonglong(c->rgba()), 8, 16, QChar(u'0'))
             : QStringLiteral("none");
}

// Runs both stages on sheets held in memory: collecting the raw definitions through imports, then
// resolving them to colours. `files` is keyed by the URL as the import writes it.
NamedColours resolved(const QByteArray& css, const QHash<QString, QByteArray>& files = {}) {
    QHash<QString, QString> definitions;
    collectGtkDefinitions(
        {css, QStringLiteral("/theme/gtk.css")},
        [&](const QString& url, const QString& base) -> std::optional<GtkSheet> {
            // The URL is taken relative to the importing sheet's folder: "over.css" imported from
            // "/theme/gtk.css" becomes "/theme/over.css". The path is handed on as the base of
            // that sheet's own imports; the lookup below goes by the bare URL.
            const QString path = base.left(base.lastIndexOf(u'/') + 1) + url;
            if (!files.contains(url))
                return std::nullopt;
            return GtkSheet{files.value(url), path};
        },
        definitions);
    // Resolving waits until all sheets are collected, so a definition may use a name that is
    // defined further down.
    return resolveGtkDefinitions(definitions);
}

// Creates the folders on the way and replaces any earlier file. A failing QVERIFY leaves this
// helper only, not the test that called it. The text reaches the disk when `file` is destroyed at
// the end.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The tests share one temporary directory and Qt Test runs them in the order declared, so what one
// writes is still there for the next. Each test that writes themes uses theme names of its own (T;
// Own and OldDark; Fifo; Big) to keep them apart.
class TestGtkTheme : public QObject {
    Q_OBJECT

    QTemporaryDir root;

    // Starts from an empty environment, not the system's, so the themes and settings of the
    // machine running the tests stay out of the lookup. The three places searched all lie under
    // the temporary directory.
    QProcessEnvironment env() const {
        QProcessEnvironment e;
        e.insert(QStringLiteral("HOME"), root.path() + QStringLiteral("/home"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
        e.insert(QStringLiteral("XDG_DATA_DIRS"), root.path() + QStringLiteral("/system"));
        return e;
    }

private slots:
    void expressions_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("#rrggbb") << QStringLiteral("#fafafa") << QStringLiteral("#fffafafa");
        // Each digit is doubled: f, 8, 0 become ff, 88, 00.
        QTest::newRow("#rgb") << QStringLiteral("#f80") << QStringLiteral("#ffff8800");
        QTest::newRow("#rrrrggggbbbb")
            << QStringLiteral("#ffff00000000") << QStringLiteral("#ffff0000");
        QTest::newRow("rgb") << QStringLiteral("rgb(200, 120, 40)") << QStringLiteral("#ffc87828");
        // The percentages are of 255 and round up at the half: 25.5 gives 1a, 127.5 gives 80 and
        // 229.5 gives e6. Alpha is a plain fraction: 0.8 of 255 is 204, cc.
        QTest::newRow("rgba in percent")
            << QStringLiteral("rgba(10%, 50%, 90%, 0.8)") << QStringLiteral("#cc1a80e6");
        QTest::newRow("a name") << QStringLiteral("white") << QStringLiteral("#ffffffff");
        // X11's gray is #bebebe, so a lookup in an X11 colour table would show here.
        QTest::newRow("CSS's grey, not X11's")
            << QStringLiteral("gray") << QStringLiteral("#ff808080");
        // X11's green is the full #00ff00.
        QTest::newRow("CSS's green") << QStringLiteral("green") << QStringLiteral("#ff008000");
        QTest::newRow("transparent")
            << QStringLiteral("transparent") << QStringLiteral("#00000000");
        QTest::newRow("a defined name") << QStringLiteral("@base_a") << QStringLiteral("#ffc0b0a0");
        // GTK's results for the same expressions.
        QTest::newRow("shade") << QStringLiteral("shade(@base_a, 0.87)")
                               << QStringLiteral("#ffab9987");
        // Shading multiplies both lightness and saturation and caps each at 1. Here lightness goes
        // from 0.52 to 0.73, while saturation would go from 0.82 to 1.15 and is held at 1, which
        // puts red at ff and lifts blue from 20 to 74.
        QTest::newRow("shade up") << QStringLiteral("shade(#e95420, 1.4)")
                                  << QStringLiteral("#ffff9874");
        // The factor is the weight of the second colour. For red, 192 + 0.3 * (53 - 192) is 150.3,
        // which is 96.
        QTest::newRow("mix") << QStringLiteral("mix(@base_a, #3584e4, 0.3)")
                             << QStringLiteral("#ff96a3b4");
        // The same as shade() by 1.3.
        QTest::newRow("lighter") << QStringLiteral("lighter(#308cc6)")
                                 << QStringLiteral("#ff55b1eb");
        // The same as shade() by 0.7. The argument is itself a function with commas, so arguments
        // cannot be found by splitting at each comma.
        QTest::newRow("darker") << QStringLiteral("darker(rgb(200, 120, 40))")
                                << QStringLiteral("#ff7b542d");
        // The factor multiplies the colour's own alpha: 1 * 0.35 * 255 is 89.25, which is 59.
        QTest::newRow("alpha") << QStringLiteral("alpha(black, 0.35)")
                               << QStringLiteral("#59000000");
        // Blanks are allowed around brackets, commas and the whole expression. The colour is that
        // of the "shade" row, with half its alpha.
        QTest::newRow("nested, blanks") << QStringLiteral(" alpha( shade( @base_a ,0.87 ) , 0.5 ) ")
                                        << QStringLiteral("#80ab9987");
        // With no saturation to multiply, only lightness moves: 128 * 1.2 is 153.6, which is 9a in
        // all three channels.
        QTest::newRow("grey stays grey")
            << QStringLiteral("shade(#808080, 1.2)") << QStringLiteral("#ff9a9a9a");
        // Lightness is capped at 1 before it is turned back into channels, so nothing wraps past
        // ff.
        QTest::newRow("a factor past white")
            << QStringLiteral("shade(#ffffff, 3)") << QStringLiteral("#ffffffff");
        // What GTK rejects names no colour.
        for (const char* bad :
             {"#12", "#12345", "#ggg", "shade(#fff)", "mix(#fff, #000)", "rgb(1, 2)",
              "rgba(1, 2, 3)", "@undefined", "bogus", "shade(#fff, 1", "shade(#fff, inf)",
              "shade(#fff, nan)", "#fff #000", "", "@", "currentColor",
              "mix(#fff, #000, 0.5) trailing"})
            QTest::newRow(bad) << QString::fromLatin1(bad) << QStringLiteral("none");
    }
    void expressions() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // The one name the rows may refer to; any other @name has to fail.
        const NamedColours defined{{QStringLiteral("base_a"), QColor(0xc0, 0xb0, 0xa0)}};
        QCOMPARE(hex(colour(expression, defined)), expected);
    }

    // Deep nesting ends in no colour, not in a stack overflow.
    void deepNesting() {
        // Each level is valid by itself, and lighter white is still white, so without a limit on
        // depth the answer would be "#ffffffff". Getting "none" shows that the limit stopped it.
        QString deep = QStringLiteral("#fff");
        for (int i = 0; i < 10000; ++i)
            deep = QStringLiteral("lighter(%1)").arg(deep);
        QCOMPARE(hex(colour(deep)), QStringLiteral("none"));
    }

    void definitions() {
        // Statements count in reading order, with an import read where it stands, and the last
        // definition of a name wins. The background goes from #111111 to the imported #666666; the
        // foreground is #777777 from the import, then #444444 from the line after it. The missing
        // import is passed over.
        const NamedColours c =
            resolved("/* @define-color theme_bg_color #ff0000; */\n"
                     "@define-color theme_bg_color #111111;\n"
                     "button { color: \"@define-color x #222222;\"; }\n"
                     ".x { @define-color in_a_block #333333; }\n"
                     "@define-color early @late;\n"
                     "@define-color late shade(#808080, 1.2);\n"
                     "@import url(\"over.css\");\n"
                     "@define-color theme_fg_color #444444;\n"
                     "@define-color loop_a @loop_b;\n@define-color loop_b @loop_a;\n"
                     "@define-color self @self;\n"
                     "@define-color broken shade(#fff;\n"
                     "@define-color after #555555;\n",
                     {{QStringLiteral("over.css"),
                       "@define-color theme_bg_color #666666;\n@import 'missing.css';\n"
                       "@define-color theme_fg_color #777777;"}});
        QCOMPARE(hex(c.value(QStringLiteral("theme_bg_color"))), QStringLiteral("#ff666666"));
        QCOMPARE(hex(c.value(QStringLiteral("theme_fg_color"))), QStringLiteral("#ff444444"));
        // Goes through two names: early is @late, and late is the shade of #808080, defined one
        // line after its use.
        QCOMPARE(hex(c.value(QStringLiteral("early"))), QStringLiteral("#ff9a9a9a"));
        // An @define-color inside a string is text, and one inside a rule's block is not a
        // definition of the sheet.
        QVERIFY(!c.contains(QStringLiteral("x")));
        QVERIFY(!c.contains(QStringLiteral("in_a_block")));
        // Names that lead back to themselves, directly or through another, are left out of the
        // result instead of being followed for ever.
        QVERIFY(!c.contains(QStringLiteral("loop_a")));
        QVERIFY(!c.contains(QStringLiteral("self")));
        QVERIFY(!c.contains(QStringLiteral("broken")));
        // A broken statement ends at its semicolon; what follows is read.
        QVERIFY(!c.contains(QStringLiteral("after")) ||
                hex(c.value(QStringLiteral("after"))) == QStringLiteral("#ff555555"));
    }

    // A sheet that imports itself is read to a bounded depth.
    void importLoop() {
        // The loader answers each request for gtk.css with the same sheet, so only the reader's
        // own bound ends this. The definition stands after the import, so it also shows that
        // reading goes on once the imports have been cut off.
        const NamedColours c =
            resolved("@import url(\"gtk.css\");\n@define-color theme_bg_color #123456;\n",
                     {{QStringLiteral("gtk.css"),
                       "@import url(\"gtk.css\");\n@define-color theme_bg_color #123456;\n"}});
        QCOMPARE(hex(c.value(QStringLiteral("theme_bg_color"))), QStringLiteral("#ff123456"));
    }

    // Where GTK looks: the user's data folder, ~/.themes, then the system's; the newest gtk-3.x
    // folder first; a variant's own sheet.
    void findsSheets() {
        QVERIFY(root.isValid());
        const QString data = root.path() + QStringLiteral("/data/themes/T/");
        const QString home = root.path() + QStringLiteral("/home/.themes/T/");
        const QString system = root.path() + QStringLiteral("/system/themes/T/");
        // Empty sheets will do: the lookup is judged by the path it returns, not by the content.
        write(system + QStringLiteral("gtk-3.0/gtk.css"), "");
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), {}, env()),
                 system + QStringLiteral("gtk-3.0/gtk.css"));
        // Versions compare by number: minor 20 is newer than minor 0.
        write(system + QStringLiteral("gtk-3.20/gtk.css"), "");
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), {}, env()),
                 system + QStringLiteral("gtk-3.20/gtk.css"));
        // The place outranks the version: the user's gtk-3.0 is taken before the system's
        // gtk-3.20.
        write(home + QStringLiteral("gtk-3.0/gtk.css"), "");
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), {}, env()),
                 home + QStringLiteral("gtk-3.0/gtk.css"));
        write(data + QStringLiteral("gtk-3.0/gtk.css"), "");
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), {}, env()),
                 data + QStringLiteral("gtk-3.0/gtk.css"));
        // T has no gtk-dark.css anywhere yet, and the lookup does not fall back to gtk.css by
        // itself. Falling back is left to readGtkTheme().
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), QStringLiteral("dark"), env()), QString());
        // The dark sheet goes into the last place and the older folder. It is still found, so the
        // search passes over folders that lack the wanted sheet.
        write(system + QStringLiteral("gtk-3.0/gtk-dark.css"), "");
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), QStringLiteral("dark"), env()),
                 system + QStringLiteral("gtk-3.0/gtk-dark.css"));
        // A theme name has to be a single folder name. "../themes/T" would lead to the sheets
        // written above if it were simply joined to the path, so an empty result shows that the
        // name itself is refused.
        for (const char* name : {"../themes/T", "T/gtk-3.0", "..", ""})
            QCOMPARE(findGtkThemeSheet(QString::fromLatin1(name), {}, env()), QString());
        // The variant becomes part of a file name, so the same goes for it.
        QCOMPARE(findGtkThemeSheet(QStringLiteral("T"), QStringLiteral("../x"), env()), QString());
    }

    void readsThemes() {
        QVERIFY(root.isValid());
        const QString base = root.path() + QStringLiteral("/data/themes/");
        // The background is defined by a name that only the imported sheet gives, so the right
        // colour needs the import to be found beside gtk.css.
        write(base + QStringLiteral("Own/gtk-3.0/gtk.css"),
              "@import url(\"colours.css\");\n@define-color theme_bg_color @bg;\n");
        write(base + QStringLiteral("Own/gtk-3.0/colours.css"), "@define-color bg #abcdef;\n");
        // This sheet has no colours of its own, only an import from GTK's built-in resources.
        // There is no file to read for it; the reader recognises which built-in theme it means.
        write(base + QStringLiteral("OldDark/gtk-3.0/gtk.css"),
              "@import url(\"resource:///org/gtk/libgtk/theme/Adwaita/gtk-contained-dark.css\");");
        GtkThemeColours t = readGtkTheme(QStringLiteral("Own"), {}, env());
        QCOMPARE(hex(t.colours.value(QStringLiteral("theme_bg_color"))),
                 QStringLiteral("#ffabcdef"));
        // No dark sheet: GTK takes the theme without the variant.
        t = readGtkTheme(QStringLiteral("Own"), QStringLiteral("dark"), env());
        QCOMPARE(hex(t.colours.value(QStringLiteral("theme_bg_color"))),
                 QStringLiteral("#ffabcdef"));
        QCOMPARE(readGtkTheme(QStringLiteral("OldDark"), {}, env()).builtin,
                 GtkThemeColours::Builtin::Dark);
        // No such theme: Adwaita, light, whatever the name says.
        QCOMPARE(
            readGtkTheme(QStringLiteral("Nowhere-dark"), QStringLiteral("dark"), env()).builtin,
            GtkThemeColours::Builtin::Light);
        // No folder was written for Adwaita, so this is GTK's built-in theme, which does have a
        // dark variant.
        QCOMPARE(readGtkTheme(QStringLiteral("Adwaita"), QStringLiteral("dark"), env()).builtin,
                 GtkThemeColours::Builtin::Dark);
        // For Adwaita the "-dark" ending chooses the dark colours even without a variant, unlike
        // the unknown "Nowhere-dark" above.
        QCOMPARE(readGtkTheme(QStringLiteral("Adwaita-dark"), {}, env()).builtin,
                 GtkThemeColours::Builtin::Dark);
        // HighContrast keeps its own colours when the dark variant is asked for; its dark
        // counterpart is a theme with a name of its own, checked next.
        QCOMPARE(
            readGtkTheme(QStringLiteral("HighContrast"), QStringLiteral("dark"), env()).builtin,
            GtkThemeColours::Builtin::HighContrast);
        QCOMPARE(readGtkTheme(QStringLiteral("HighContrastInverse"), {}, env()).builtin,
                 GtkThemeColours::Builtin::HighContrastInverse);
    }

    // A sheet that is no regular file is no theme: a FIFO would block start-up. GTK draws its
    // default then.
    void readsRegularFilesOnly() {
        QVERIFY(root.isValid());
        const QString dir = root.path() + QStringLiteral("/data/themes/Fifo/gtk-3.0");
        QDir().mkpath(dir);
        // Opening a FIFO for reading waits for a writer, and none ever comes here. A reader that
        // opened the sheet before checking its type would hang the test, not fail it.
        QCOMPARE(::mkfifo(QFile::encodeName(dir + QStringLiteral("/gtk.css")).constData(), 0600),
                 0);
        const GtkThemeColours t = readGtkTheme(QStringLiteral("Fifo"), {}, env());
        QCOMPARE(t.builtin, GtkThemeColours::Builtin::Light);
        QVERIFY(t.colours.isEmpty());
    }

    // However a theme imports its sheets, it is read to a bound: here the fifth large import.
    void readsToABound() {
        QVERIFY(root.isValid());
        const QString dir = root.path() + QStringLiteral("/data/themes/Big/gtk-3.0/");
        // The bulk is a comment of 7 MiB, so it adds to the bytes read but not to the definitions.
        const QByteArray filler = "/*" + QByteArray(7 * 1024 * 1024, 'x') + "*/\n";
        write(dir + QStringLiteral("a.css"), filler + "@define-color a #111111;\n");
        write(dir + QStringLiteral("b.css"), filler + "@define-color theme_bg_color #222222;\n");
        // The same file counts again at each import: four times a.css is about 28 MiB, and b.css
        // would make it 35. The colour that must not arrive is therefore in b.css.
        write(dir + QStringLiteral("gtk.css"), "@import url('a.css');\n@import url('a.css');\n"
                                               "@import url('a.css');\n@import url('a.css');\n"
                                               "@import url('b.css');\n");
        const GtkThemeColours t = readGtkTheme(QStringLiteral("Big"), {}, env());
        // What was read before the bound is kept; reaching it does not discard the theme.
        QVERIFY(t.colours.contains(QStringLiteral("a")));
        QVERIFY(!t.colours.contains(QStringLiteral("theme_bg_color")));
    }

    void palette() {
        const QPalette fallback;
        // A foreground alone is not enough to build a palette from, so the caller gets none
        // instead of a mix of theme and fallback.
        QVERIFY(!paletteFromGtkColours({{QStringLiteral("theme_fg_color"), QColor(Qt::black)}},
                                       fallback));
        const NamedColours colours{
            {QStringLiteral("theme_bg_color"), QColor(0xce, 0xce, 0xce)},
            {QStringLiteral("theme_fg_color"), QColor(0x3c, 0x3c, 0x3c)},
            {QStringLiteral("theme_base_color"), QColor(0xfc, 0xfc, 0xfc)},
            {QStringLiteral("theme_text_color"), QColor(0x21, 0x21, 0x21)},
            {QStringLiteral("theme_selected_bg_color"), QColor(0x39, 0x8e, 0xe7)},
            {QStringLiteral("theme_selected_fg_color"), QColor(0xff, 0xff, 0xff)},
            {QStringLiteral("theme_unfocused_base_color"), QColor(0xf9, 0xf9, 0xf9)},
            {QStringLiteral("insensitive_fg_color"), QColor(0x85, 0x85, 0x85)},
        };
        const auto p = paletteFromGtkColours(colours, fallback);
        QVERIFY(p);
        QCOMPARE(p->color(QPalette::Active, QPalette::Window), QColor(0xce, 0xce, 0xce));
        // No button colour is named, so buttons take the window's background.
        QCOMPARE(p->color(QPalette::Active, QPalette::Button), QColor(0xce, 0xce, 0xce));
        QCOMPARE(p->color(QPalette::Active, QPalette::WindowText), QColor(0x3c, 0x3c, 0x3c));
        QCOMPARE(p->color(QPalette::Active, QPalette::Base), QColor(0xfc, 0xfc, 0xfc));
        // The unfocused colour goes to the Inactive group only. The Disabled group, checked next,
        // has no base colour of its own here and takes the normal one.
        QCOMPARE(p->color(QPalette::Inactive, QPalette::Base), QColor(0xf9, 0xf9, 0xf9));
        QCOMPARE(p->color(QPalette::Disabled, QPalette::Base), QColor(0xfc, 0xfc, 0xfc));
        // The insensitive foreground serves for text in the Disabled group.
        QCOMPARE(p->color(QPalette::Disabled, QPalette::Text), QColor(0x85, 0x85, 0x85));
        QCOMPARE(p->color(QPalette::Active, QPalette::Highlight), QColor(0x39, 0x8e, 0xe7));
        QCOMPARE(p->color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
        // What the theme does not name stays the fallback's.
        QCOMPARE(p->color(QPalette::Active, QPalette::ToolTipBase),
                 fallback.color(QPalette::Active, QPalette::ToolTipBase));
    }

    // Dark or light by the window colour, not by any name.
    void darkByColour() {
        QVERIFY(isDarkWindowColour(QColor(0x2c, 0x2c, 0x2c)));
        // A bluish dark grey: the channels differ, and the colour still counts as dark.
        QVERIFY(isDarkWindowColour(QColor(0x38, 0x3c, 0x4a)));
        QVERIFY(!isDarkWindowColour(QColor(0xf5, 0xf6, 0xf7)));
        // The same grey as the window in palette(), well short of white but still light.
        QVERIFY(!isDarkWindowColour(QColor(0xce, 0xce, 0xce)));
    }
};

// Runs with a QCoreApplication and needs no display: QColor and QPalette work as plain values.
QTEST_GUILESS_MAIN(TestGtkTheme)
#include "test_gtktheme.moc"
