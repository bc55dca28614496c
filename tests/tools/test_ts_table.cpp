// The tables tools/ts_table.py makes for the Windows program, held against what lrelease makes of
// the same .ts files as Qt's translator reads it: the program's own translations, and a sample of
// what lupdate and translators write. And the Windows program's choice of a language, against
// Qt's choice of a .qm file for the same locale.
#include "../vcl/qt/TsFile.h"

#include "vcl/win32/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QTranslator>

namespace vcl::win32 {
// A const at namespace scope is local to its source file unless declared extern, so without the
// word this would not name the sample table linked into the test.
extern const std::span<const Catalogue> sampleCatalogues;
}

using vcl::win32::Catalogue;
using vcl::win32::catalogues;
using vcl::win32::Message;
using vcl::win32::sampleCatalogues;

namespace {

// A string_view need not end in a zero byte, so the length goes along with the pointer.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The name must match whole: "pt" does not find "pt_BR". The result points into the caller's
// table, not to a copy, and is null when no catalogue has the name.
const Catalogue* named(std::span<const Catalogue> from, const QString& language) {
    for (const Catalogue& c : from)
        if (fromView(c.language) == language)
            return &c;
    return nullptr;
}

// Every message of `ts` and of `catalogue` gives what the translator gives, nothing where it
// gives nothing.
void compare(const Catalogue& catalogue, const QString& ts, const QTranslator& translator) {
    // QVERIFY and QCOMPARE return from this function only, not from the test that called it. Both
    // callers therefore call it as their last step.
    QString error;
    const QList<TsMessage> messages = readTs(ts, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Without this an empty list would pass the loop below with nothing checked.
    QVERIFY(!messages.isEmpty());
    for (const TsMessage& m : messages) {
        const QByteArray context = m.context.toUtf8();
        const QByteArray source = m.source.toUtf8();
        // The expected text comes from the translator, not from m.translation, because readTs runs
        // the forms of a plural together. The translator gives a null string for a message the .qm
        // lacks.
        const QString expected = translator.translate(context.constData(), source.constData());
        const Message* found =
            vcl::win32::find(catalogue, context.toStdString(), source.toStdString());
        const QString where = m.context + QLatin1String(": ") + m.source;
        // Checked both ways: a message lrelease drops must be missing from the table too, and one
        // it keeps must be there.
        QVERIFY2((found != nullptr) == !expected.isNull(), qPrintable(where));
        if (found)
            QCOMPARE(fromView(found->translation), expected);
    }
    // The other direction: an entry with a text of its own that the .qm does not know meets a null
    // string here and fails.
    for (const Message& m : catalogue.messages) {
        // translate() takes zero-terminated strings, so the views are copied into std::string
        // first.
        const std::string context(m.context), source(m.source);
        QCOMPARE(fromView(m.translation), translator.translate(context.c_str(), source.c_str()));
    }
    // The order is by context, then by source within one context. Equal neighbours would still
    // count as sorted.
    QVERIFY(std::is_sorted(catalogue.messages.begin(), catalogue.messages.end(),
                           [](const Message& a, const Message& b) {
                               return std::tie(a.context, a.source) < std::tie(b.context, b.source);
                           }));
}

} // namespace

// Weighs the generated tables against .qm files and the choice of a catalogue against written-out
// names, and for the program's own tables also against Qt's choice. The QCG_ paths come from the
// build, and the program's .qm files must be in the resources under ":/translations".
class TestTsTable : public QObject {
    Q_OBJECT
private slots:
    // Each language the Linux program carries as a .qm is in the table, with the same texts.
    void programTablesAreTheQmFiles_data() {
        QTest::addColumn<QString>("language");
        const QStringList files = QDir(QStringLiteral(QCG_TRANSLATIONS_DIR))
                                      .entryList({QStringLiteral("quorvelcolorgen_*.ts")});
        // An empty list would leave the test without rows, so a wrong directory is caught here.
        QVERIFY(!files.isEmpty());
        // Equal counts, together with a catalogue found for each file's name, leave no room for a
        // catalogue without a .ts file. The cast is needed because QCOMPARE wants both sides of
        // one type.
        QCOMPARE(qsizetype(catalogues.size()), files.size());
        for (const QString& file : files) {
            // Takes all that follows the first underscore, so "quorvelcolorgen_pt_BR.ts" gives
            // "pt_BR" and not just "BR".
            const QString language = QFileInfo(file).completeBaseName().section(u'_', 1);
            QTest::newRow(qPrintable(language)) << language;
        }
    }
    void programTablesAreTheQmFiles() {
        QFETCH(QString, language);
        const Catalogue* catalogue = named(catalogues, language);
        // Ends the test before the null pointer could be dereferenced below.
        QVERIFY(catalogue);
        QTranslator translator;
        QVERIFY(
            translator.load(QStringLiteral(":/translations/quorvelcolorgen_%1.qm").arg(language)));
        compare(*catalogue,
                QStringLiteral(QCG_TRANSLATIONS_DIR "/quorvelcolorgen_%1.ts").arg(language),
                translator);
    }

    // Unfinished, vanished and empty translations, plurals, escapes, control characters, comments.
    void sampleTableIsLreleasesQm() {
        // The tests of the sample read element 0, so one catalogue has to be there.
        QCOMPARE(sampleCatalogues.size(), std::size_t(1));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(QCG_SAMPLE_QM)));
        compare(sampleCatalogues[0], QStringLiteral(QCG_SAMPLE_TS), translator);
    }

    // Some of the sample as lrelease, run as the Linux build runs it, has it; "" for left out.
    void sampleTableKeepsWhatLreleaseKeeps_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        // Having a text decides, not being finished: this one is kept, while the empty one in the
        // next row is left out.
        QTest::newRow("unfinished, with text") << "unfinished, with text"
                                               << "черновик";
        QTest::newRow("unfinished, empty") << "unfinished, empty"
                                           << "";
        QTest::newRow("vanished") << "vanished"
                                  << "";
        // Of a plural's forms a single one is kept, and %n stays in it unreplaced.
        QTest::newRow("plural") << "%n colour(s)"
                                << "%n цвет";
        // An octal escape ends after three digits. Written as \x01, the escape would take in the
        // "c" of "character" as another hex digit.
        QTest::newRow("control") << "a control\001character"
                                 << "управляющий\001символ";
        // The source occurs twice, with a comment and without; find() takes no comment, and gets
        // the text of the one without.
        QTest::newRow("comment") << "with and without a comment"
                                 << "без комментария";
        QTest::newRow("its twin vanished") << "a comment left vanished"
                                           << "";
    }
    void sampleTableKeepsWhatLreleaseKeeps() {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        const Message* m = vcl::win32::find(sampleCatalogues[0], "Sample", source.toStdString());
        // A missing message gives a null string, which compares equal to the row's "".
        QCOMPARE(m ? fromView(m->translation) : QString(), translation);
    }

    // The locale names Windows gives for a user's display language.
    void languageIsChosenAsQtChoosesIt_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language"); // empty: English
        QTest::newRow("Russian") << "ru-RU"
                                 << "ru";
        // No catalogue is named for the region, so the region is dropped and "ru" is found.
        QTest::newRow("Russian in Ukraine") << "ru-UA"
                                            << "ru";
        QTest::newRow("Ukrainian") << "uk-UA"
                                   << "uk";
        QTest::newRow("German in Austria") << "de-AT"
                                           << "de";
        QTest::newRow("Swiss French") << "fr-CH"
                                      << "fr";
        QTest::newRow("Mexican Spanish") << "es-MX"
                                         << "es";
        QTest::newRow("Polish") << "pl-PL"
                                << "pl";
        // Windows joins the parts with a hyphen and the catalogues with an underscore, so the name
        // has to be converted before it can match.
        QTest::newRow("Brazilian Portuguese") << "pt-BR"
                                              << "pt_BR";
        // Cutting gives "pt_PT" and then "pt", and neither is carried. Another region's catalogue,
        // "pt_BR", is not taken in its place.
        QTest::newRow("Portuguese of Portugal") << "pt-PT"
                                                << "";
        QTest::newRow("Simplified Chinese") << "zh-CN"
                                            << "zh_CN";
        // Simplified Chinese is written here too, but "zh_CN" is not reached by cutting parts off
        // "zh_SG".
        QTest::newRow("Chinese of Singapore") << "zh-SG"
                                              << "";
        QTest::newRow("Traditional Chinese") << "zh-TW"
                                             << "";
        QTest::newRow("English") << "en-US"
                                 << "";
        QTest::newRow("Serbian in Latin") << "sr-Latn-RS"
                                          << "";
        QTest::newRow("Japanese") << "ja-JP"
                                  << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void languageIsChosenAsQtChoosesIt() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        const Catalogue* chosen = vcl::win32::catalogueFor(locale.toStdString());
        QCOMPARE(chosen ? fromView(chosen->language) : QString(), language);
        // With no name there is no locale to ask Qt about, so only the program's own choice is
        // checked.
        if (locale.isEmpty())
            return;
        QTranslator translator;
        QString qt;
        // Qt tries the locale's names in turn and loads the first file found; filePath() then
        // tells which one it was. If none loads, qt stays null and equals the "" of the English
        // rows.
        if (translator.load(QLocale(locale), QStringLiteral("quorvelcolorgen"), QStringLiteral("_"),
                            QStringLiteral(":/translations")))
            qt = QFileInfo(translator.filePath()).completeBaseName().section(u'_', 1);
        QCOMPARE(qt, language);
    }

    // A locale's parts cut from the end, one at a time: a catalogue of a script ("sr_Latn") is
    // found for that script's locales, and a language's for every locale of it.
    void catalogueOfAScript_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("Serbian in Latin") << "sr-Latn-RS"
                                          << "sr_Latn";
        QTest::newRow("Serbian in Latin of Bosnia") << "sr-Latn-BA"
                                                    << "sr_Latn";
        // "sr_Cyrl_RS" and "sr_Cyrl" are not carried, so the cutting goes on to "sr"; the Latin
        // catalogue is passed by.
        QTest::newRow("Serbian in Cyrillic") << "sr-Cyrl-RS"
                                             << "sr";
        QTest::newRow("Serbian") << "sr"
                                 << "sr";
        QTest::newRow("Croatian") << "hr-HR"
                                  << "";
    }
    void catalogueOfAScript() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        // Only the names matter to the choice, so the message lists are empty. The chosen pointer
        // leads into this array and is good until the test returns.
        const Catalogue carried[] = {{"sr", {}}, {"sr_Latn", {}}};
        const Catalogue* chosen = vcl::win32::catalogueFor(locale.toStdString(), carried);
        QCOMPARE(chosen ? fromView(chosen->language) : QString(), language);
    }
};

int main(int argc, char** argv) {
    // The application object has to exist before the tests run; a core one is enough, as no window
    // is opened.
    QCoreApplication app(argc, argv);
    TestTsTable test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ts_table.moc"
