#include "TsFile.h"
#include "Unit1.h"
#include "vcl/MessageBox.h"
#include "vcl/qt/MessageDialog.h"
#include "vcl/qt/Translations.h"
#include "vcl/qt/colordialog/ColorPickerDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <memory>

using vcl::ColorChoice;
using vcl::qt::ColorPickerDialog;
using vcl::qt::MessageDialog;

namespace {

const QStringList kLanguages = {"ru", "uk", "de", "fr", "es", "pl", "pt_BR", "zh_CN"};
constexpr char kPickerContext[] = "vcl::qt::ColorPickerDialog";
constexpr char kMessageContext[] = "vcl::qt::MessageDialog";
constexpr char kCreditContext[] = "Unit1";
// Set in the environment of the copy of this program that reports which language it got.
constexpr char kProbeVariable[] = "QCG_TRANSLATIONS_PROBE";

QString qmFile(const QString& language) {
    return QStringLiteral(":/translations/quorvelcolorgen_%1.qm").arg(language);
}

// One language's translator, installed for as long as the object lives.
class Installed {
public:
    explicit Installed(const QString& language) {
        loaded_ = translator_.load(qmFile(language));
        if (loaded_)
            QCoreApplication::installTranslator(&translator_);
    }
    ~Installed() { QCoreApplication::removeTranslator(&translator_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    bool loaded() const { return loaded_; }
    QString translate(const char* context, const QString& source) const {
        return translator_.translate(context, source.toUtf8().constData());
    }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

QString creditText() {
    return QCoreApplication::translate(kCreditContext, kCreditMessage);
}

// The credit box as the back end shows it: the message translated, captioned with the title.
std::unique_ptr<MessageDialog> creditBox() {
    return std::make_unique<MessageDialog>(QStringLiteral("Quorvel Color gen"), creditText());
}

// The colour dialog with everything it can show: the editor open.
std::unique_ptr<ColorPickerDialog> fullDialog() {
    auto dialog = std::make_unique<ColorPickerDialog>(ColorChoice{});
    dialog->openEditor();
    return dialog;
}

// Every text of the dialog's own that a user can meet, title, captions, tooltips and what screen
// readers say, except on the widgets in `skip`, which show what the caller gave them.
QStringList ownTexts(const QWidget& dialog, bool withTitle, const QList<const QWidget*>& skip) {
    QStringList texts;
    if (withTitle)
        texts << dialog.windowTitle();
    QList<const QWidget*> widgets{&dialog};
    for (const QWidget* w : dialog.findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (skip.contains(w))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        texts << w->toolTip() << w->statusTip() << w->whatsThis() << w->accessibleName()
              << w->accessibleDescription();
    }
    texts.removeAll(QString());
    return texts;
}

struct Mnemonic {
    QString text;
    QKeySequence key;
};

// The mnemonics of every labelled control the dialog shows, as Alt and a key reach them.
QList<Mnemonic> mnemonics(const QWidget& dialog) {
    QList<Mnemonic> found;
    auto add = [&found](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            found.append({text, key});
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&dialog))
            add(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog))
            add(button->text());
    // The screen picker exists only where the platform lets a program read the screen, which the
    // platform of this test does not; its caption still shares the dialog's keys everywhere else.
    if (!dialog.findChild<QWidget*>(QStringLiteral("pickFromScreen")) &&
        qobject_cast<const ColorPickerDialog*>(&dialog))
        add(ColorPickerDialog::tr("&Pick"));
    return found;
}

void addLanguageRows() {
    QTest::addColumn<QString>("language");
    for (const QString& language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

QString describe(const QList<Mnemonic>& list) {
    QStringList parts;
    for (const Mnemonic& m : list)
        parts << m.text;
    return parts.join(QLatin1String(" | "));
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void everyLanguageIsBuiltIn() {
        QStringList built = QDir(QStringLiteral(":/translations"))
                                .entryList({QStringLiteral("quorvelcolorgen_*.qm")}, QDir::Files);
        QStringList written = QDir(QStringLiteral(QCG_TRANSLATIONS_DIR))
                                  .entryList({QStringLiteral("quorvelcolorgen_*.ts")}, QDir::Files);
        QStringList expected;
        for (const QString& language : kLanguages)
            expected << QStringLiteral("quorvelcolorgen_%1").arg(language);
        for (QStringList* list : {&built, &written, &expected}) {
            for (QString& name : *list)
                name = name.section(QLatin1Char('.'), 0, 0);
            list->sort();
        }
        QCOMPARE(written, expected);
        QCOMPARE(built, expected);
    }

    // What lupdate found in the sources: each message translated, finished, and in the .qm.
    void everyMessageIsTranslated_data() { addLanguageRows(); }
    void everyMessageIsTranslated() {
        QFETCH(QString, language);
        const Installed installed(language);
        QVERIFY(installed.loaded());
        QString error;
        const QString ts =
            QStringLiteral(QCG_TRANSLATIONS_DIR "/quorvelcolorgen_%1.ts").arg(language);
        const QList<TsMessage> messages = readTs(ts, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!messages.isEmpty());
        for (const TsMessage& m : messages) {
            const QString where = m.context + QLatin1String(": ") + m.source;
            QVERIFY2(m.type.isEmpty(), qPrintable(m.type + QLatin1String(" ") + where));
            QVERIFY2(!m.translation.trimmed().isEmpty(), qPrintable(where));
            QCOMPARE(installed.translate(m.context.toUtf8().constData(), m.source), m.translation);
        }
    }

    // What the dialogs really show, so that a text added without refreshing the .ts files is
    // caught even before lupdate runs.
    void everyShownTextHasATranslation_data() { addLanguageRows(); }
    void everyShownTextHasATranslation() {
        QFETCH(QString, language);
        const auto dialog = fullDialog();
        const auto box = creditBox();
        struct Shown {
            const char* context;
            QStringList texts;
        };
        const Shown shown[] = {
            {kPickerContext, ownTexts(*dialog, true, {})},
            // The box's caption and message come from its caller; the credit is checked below.
            {kMessageContext, ownTexts(*box, false, {box->textLabel()})},
            {kCreditContext, {QString::fromUtf8(kCreditMessage)}},
        };
        const Installed installed(language);
        QVERIFY(installed.loaded());
        for (const Shown& s : shown) {
            QVERIFY(!s.texts.isEmpty());
            for (const QString& text : s.texts)
                QVERIFY2(!installed.translate(s.context, text).isEmpty(),
                         qPrintable(QLatin1String(s.context) + QLatin1String(": ") + text));
        }
    }

    void mnemonicsAreUniqueInEachDialog_data() { addLanguageRows(); }
    void mnemonicsAreUniqueInEachDialog() {
        QFETCH(QString, language);
        std::unique_ptr<QWidget> english[] = {fullDialog(), creditBox()};
        const Installed installed(language);
        QVERIFY(installed.loaded());
        std::unique_ptr<QWidget> translated[] = {fullDialog(), creditBox()};
        for (std::size_t d = 0; d < std::size(translated); ++d) {
            const QList<Mnemonic> keys = mnemonics(*translated[d]);
            // A translation that lost its '&' leaves a control the keyboard cannot reach.
            QVERIFY2(keys.size() == mnemonics(*english[d]).size(), qPrintable(describe(keys)));
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const QString letter = keys[i].key.toString().section(QLatin1Char('+'), -1);
                // A Han character cannot be typed with Alt: Chinese captions carry a Latin one.
                QVERIFY2(letter.size() == 1 && letter[0].isLetterOrNumber() &&
                             letter[0].script() != QChar::Script_Han,
                         qPrintable(keys[i].text));
                for (qsizetype j = 0; j < i; ++j)
                    QVERIFY2(keys[i].key != keys[j].key,
                             qPrintable(keys[j].text + QLatin1String(" / ") + keys[i].text));
            }
        }
    }

    // The dialog grows with its texts; it must still clip none and stay on a small screen.
    void everyTextFits_data() { addLanguageRows(); }
    void everyTextFits() {
        QFETCH(QString, language);
        const Installed installed(language);
        QVERIFY(installed.loaded());
        std::unique_ptr<QWidget> windows[] = {fullDialog(), creditBox()};
        for (const auto& window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            const QRect screen = window->screen()->availableGeometry();
            QVERIFY2(
                window->width() <= screen.width() && window->height() <= screen.height(),
                qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisible() ||
                    !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                    continue;
                const QSize need = w->minimumSizeHint();
                QVERIFY2(w->width() >= need.width() && w->height() >= need.height(),
                         qPrintable(ownTexts(*w, false, {}).join(QLatin1Char('|'))));
            }
        }
    }

    // Each row runs a copy of this program in the given environment and asks what it shows.
    void followsTheDesktopLanguage_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language"); // empty: English
        QTest::newRow("Russian") << QStringList{"LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow("Russian in Ukraine") << QStringList{"LANG=ru_UA.UTF-8"} << "ru";
        QTest::newRow("Ukrainian") << QStringList{"LANG=uk_UA.UTF-8"} << "uk";
        QTest::newRow("German in Austria") << QStringList{"LANG=de_AT.UTF-8"} << "de";
        QTest::newRow("Brazilian Portuguese") << QStringList{"LANG=pt_BR.UTF-8"} << "pt_BR";
        QTest::newRow("Simplified Chinese") << QStringList{"LANG=zh_CN.UTF-8"} << "zh_CN";
        QTest::newRow("LC_ALL over LANG")
            << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=pl_PL.UTF-8"} << "pl";
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << "fr";
        QTest::newRow("LANGUAGE list, first known")
            << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=ja:es:de"} << "es";
        QTest::newRow("C") << QStringList{"LANG=C"} << QString();
        QTest::newRow("nothing set") << QStringList{} << QString();
        QTest::newRow("English") << QStringList{"LANG=en_GB.UTF-8"} << QString();
        QTest::newRow("unknown language") << QStringList{"LANG=ja_JP.UTF-8"} << QString();
        QTest::newRow("Traditional Chinese") << QStringList{"LANG=zh_TW.UTF-8"} << QString();
    }
    void followsTheDesktopLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(name));
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        env.insert(QLatin1String(kProbeVariable), QStringLiteral("1"));
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList shown = QString::fromUtf8(probe.readAllStandardOutput()).split('\n');

        const char* const source = "&Define Custom Colors >>";
        QString expected = QString::fromLatin1(source);
        QString expectedCredit = QString::fromUtf8(kCreditMessage);
        if (!language.isEmpty()) {
            const Installed installed(language);
            QVERIFY(installed.loaded());
            expected = installed.translate(kPickerContext, expected);
            expectedCredit = installed.translate(kCreditContext, expectedCredit);
        }
        QCOMPARE(shown.value(0), expected);
        QCOMPARE(shown.value(1), expectedCredit);
    }
};

// The probe: installs the translations as the program does and prints two of its texts, the
// credit as the main window's close shows it.
int probe(int argc, char** argv) {
    QApplication app(argc, argv);
    vcl::qt::installTranslations();
    std::string credit;
    vcl::setMessageRunner([&](std::string_view text) { credit = text; });
    Form1 = new TForm1(nullptr);
    const bool closes = Form1->closeQuery();
    delete Form1;
    Form1 = nullptr;
    vcl::setMessageRunner({});
    const QString out = QCoreApplication::translate(kPickerContext, "&Define Custom Colors >>") +
                        QLatin1Char('\n') + QString::fromStdString(credit) + QLatin1Char('\n');
    std::fputs(out.toUtf8().constData(), stdout);
    return closes ? 0 : 1;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return probe(argc, argv);
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_translations.moc"
