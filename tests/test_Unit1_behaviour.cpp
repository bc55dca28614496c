// What picking, typing and the background button do to the main window.
#include "FormFixture.h"
#include "vcl/qt/Native.h"

#include <optional>

using namespace vcl;

namespace {

// The user's answer to the next colour dialog: a colour to confirm, or nothing to cancel.
struct ScriptedDialog {
    std::optional<std::uint32_t> answer;
    std::vector<ColorChoice> opened; // what each run was opened with

    // The runner captures this object's address, so a ScriptedDialog must stay in place while the
    // dialog can run. Each run is recorded before the answer is applied, so opened also holds
    // cancelled runs and shows the state they started from.
    void attach(TColorDialog& dialog) {
        dialog.setRunner([this](ColorChoice& working) {
            opened.push_back(working);
            if (!answer) {
                working.color = 0x123456; // whatever the user did before cancelling is lost
                working.customColors[0] = 0x654321;
                return false;
            }
            working.color = *answer;
            return true;
        });
    }
};

// Runs one step of a script: "pick RRGGBB-value", "cancel", "bg value", "clear", "type text",
// "backspace". Values are colour values as the dialog returns them (red in the low byte).
void run(ScriptedDialog& dialog, const QString& step) {
    const QString verb = step.section(' ', 0, 0);
    // Takes everything after the first blank, so a typed text keeps its own blanks: "type 0x
    // F8000AA" gives "0x F8000AA".
    const QString arg = step.section(' ', 1);
    if (verb == "pick" || verb == "cancel") {
        // "pick 0080FF" is red FF, green 80, blue 00 and ends up as the code 0xFF8000AA. The
        // answer has to be set before the click, because the click runs the dialog.
        dialog.answer = verb == "pick" ? std::optional(arg.toUInt(nullptr, 16)) : std::nullopt;
        Form1->SpeedButton1->click();
    } else if (verb == "bg" || verb == "cancelbg") {
        dialog.answer = verb == "bg" ? std::optional(arg.toUInt(nullptr, 16)) : std::nullopt;
        Form1->SpeedButton2->click();
    } else if (verb == "clear") {
        entry()->selectAll();
        QTest::keyClick(entry(), Qt::Key_Delete);
    } else if (verb == "type") {
        QTest::keyClicks(entry(), arg);
    } else if (verb == "backspace") {
        // false moves the cursor without selecting, so Backspace takes just the last character
        // wherever the cursor stood.
        entry()->end(false);
        QTest::keyClick(entry(), Qt::Key_Backspace);
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

// The six lines and the caption always agree with each other.
void verifyLinesAgree() {
    for (int i = 1; i < 6; ++i) {
        QCOMPARE(line(i)->caption(), line(0)->caption());
        QCOMPARE(line(i)->font().color, line(0)->font().color);
    }
    QCOMPARE(Form1->caption(), line(0)->caption());
}

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so a script
// starts from a window showing 0x000000AA in the system colours, whatever the one before did.
class TestUnit1Behaviour : public QObject {
    Q_OBJECT
    ScriptedDialog dialog;

private slots:
    void init() {
        createForm1();
        // Assigns into the same object, which drops the previous test's answer and runs while the
        // address the runner captures stays the same. The form has to be made first, since
        // attach() is given its CD1.
        dialog = {};
        dialog.attach(*Form1->CD1);
    }
    void cleanup() { destroyForm1(); }

    // Each row is a list of steps for run() and the state after the last one. -1 can stand for the
    // system's colour because the colours used here fit in 24 bits and are never negative as an
    // int.
    void scripts_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("code");   // the lines and the title bar
        QTest::addColumn<QString>("entry");  // the entry field
        QTest::addColumn<int>("color");      // the lines' colour; -1: still the system's
        QTest::addColumn<int>("background"); // -1: still the system's button face

        QTest::newRow("a pick") << QStringList{"pick 0080FF"} << "0xFF8000AA"
                                << "0xFF8000AA" << 0x0080FF << -1;
        QTest::newRow("the same pick twice")
            << QStringList{"pick 0080FF", "pick 0080FF"} << "0xFF8000AA"
            << "0xFF8000AA" << 0x0080FF << -1;
        // Black has the same code as a new window, so only the colour column tells this pick from
        // no pick: 0 here, -1 before.
        QTest::newRow("a pick of black") << QStringList{"pick 0"} << "0x000000AA"
                                         << "0x000000AA" << 0 << -1;
        QTest::newRow("a lower-case code stays as typed")
            << QStringList{"clear", "type 0xff8000AA"} << "0xff8000AA"
            << "0xff8000AA" << 0x0080FF << -1;
        QTest::newRow("a partial code changes only the field")
            << QStringList{"clear", "type 0xff80"} << "0x000000AA"
            << "0xff80" << -1 << -1;
        QTest::newRow("an upper-case X is no code")
            << QStringList{"clear", "type 0XFF8000AA"} << "0x000000AA"
            << "0XFF8000AA" << -1 << -1;
        QTest::newRow("a lower-case tail is no code")
            << QStringList{"clear", "type 0xFF8000aa"} << "0x000000AA"
            << "0xFF8000aa" << -1 << -1;
        QTest::newRow("an FF tail is no code")
            << QStringList{"clear", "type 0xFF8000FF"} << "0x000000AA"
            << "0xFF8000FF" << -1 << -1;
        QTest::newRow("a letter beyond F is no code")
            << QStringList{"clear", "type 0xGG8000AA"} << "0x000000AA"
            << "0xGG8000AA" << -1 << -1;
        QTest::newRow("a blank inside is no code")
            << QStringList{"clear", "type 0x F8000AA"} << "0x000000AA"
            << "0x F8000AA" << -1 << -1;
        QTest::newRow("an eleventh character keeps the last valid code")
            << QStringList{"clear", "type 0xFF8000AA", "type A"} << "0xFF8000AA"
            << "0xFF8000AAA" << 0x0080FF << -1;
        QTest::newRow("deleting a character keeps the last valid code")
            << QStringList{"clear", "type 0x00FF00AA", "backspace"} << "0x00FF00AA"
            << "0x00FF00A" << 0x00FF00 << -1;
        // The colour already matches when the dialog confirms, yet the text does not. A shortcut
        // that compares colours alone would leave 0xff8000AA in the field and fail this row.
        QTest::newRow("a picked colour replaces its lower-case code")
            << QStringList{"clear", "type 0xff8000AA", "pick 0080FF"} << "0xFF8000AA"
            << "0xFF8000AA" << 0x0080FF << -1;
        QTest::newRow("a background pick changes no code")
            << QStringList{"pick 0080FF", "bg 202020"} << "0xFF8000AA"
            << "0xFF8000AA" << 0x0080FF << 0x202020;
        QTest::newRow("a cancelled text pick changes nothing")
            << QStringList{"pick 0080FF", "cancel"} << "0xFF8000AA"
            << "0xFF8000AA" << 0x0080FF << -1;
        QTest::newRow("a cancelled background pick changes nothing")
            << QStringList{"bg 202020", "cancelbg"} << "0x000000AA"
            << "0x000000AA" << -1 << 0x202020;
        QTest::newRow("a cancel at start changes nothing") << QStringList{"cancel"} << "0x000000AA"
                                                           << "0x000000AA" << -1 << -1;
    }
    void scripts() {
        QFETCH(QStringList, steps);
        QFETCH(QString, code);
        QFETCH(QString, entry);
        QFETCH(int, color);
        QFETCH(int, background);
        for (const QString& step : steps)
            run(dialog, step);
        verifyLinesAgree();
        QCOMPARE(QString::fromStdString(Form1->Label1->caption()), code);
        QCOMPARE(QString::fromStdString(Form1->Edit1->text()), entry);
        // The wrapper's text and the native widget's text are checked separately, so a value stuck
        // on one side shows up. The :: is needed because the fetched variable hides the function
        // entry().
        QCOMPARE(::entry()->text(), entry);
        QCOMPARE(qt::nativeWindow(*Form1)->windowTitle(), code);
        QCOMPARE(Form1->Label1->font().color,
                 color < 0 ? clWindowText : TColor(std::uint32_t(color)));
        QCOMPARE(Form1->color(), background < 0 ? clBtnFace : TColor(std::uint32_t(background)));
    }

    void onlyTheTenthCharacterUpdates() {
        run(dialog, "clear");
        const QString code = "0x00FF00AA";
        // The first nine characters leave the starting code in place; i == 9 completes the ten.
        // 00FF00 reads the same in both byte orders, so the expected colour is 0x00FF00 as well.
        for (int i = 0; i < code.size(); ++i) {
            QTest::keyClick(entry(), code[i].toLatin1());
            const bool complete = i == code.size() - 1;
            QCOMPARE(QString::fromStdString(Form1->caption()),
                     complete ? code : QString("0x000000AA"));
            QCOMPARE(Form1->Label3->font().color, complete ? TColor(0x00FF00) : clWindowText);
        }
    }

    // One pick sets each property once, in this order; the nested pass sets nothing.
    void aPickChangesEachPropertyOnce() {
        ChangeTrace trace;
        run(dialog, "pick 0080FF");
        // The entry field comes last: its change starts the nested pass, which then finds the
        // lines and the caption already set. Written earlier, it would have the nested pass set
        // them instead.
        const std::vector<std::string> expected = {
            "CD1.Description",   "CD1.Color",         "Label1.Font.Color", "Label2.Font.Color",
            "Label3.Font.Color", "Label4.Font.Color", "Label5.Font.Color", "Label6.Font.Color",
            "Label1.Caption",    "Label2.Caption",    "Label3.Caption",    "Label4.Caption",
            "Label5.Caption",    "Label6.Caption",    "Form1.Caption",     "Edit1.Text"};
        QCOMPARE(trace.entries, expected);

        // Repeating the pick must add no entry at all, not even for the dialog, since each
        // property already holds its value.
        trace.entries.clear();
        run(dialog, "pick 0080FF");
        QCOMPARE(trace.entries, std::vector<std::string>{});
    }

    void aTypedCodeIsNotWrittenBack() {
        run(dialog, "clear");
        // Nine characters go in before the trace starts, so it covers the tenth alone. The
        // lower-case digits matter: writing back the upper-case form would differ from the typed
        // text and add a second Edit1.Text entry.
        QTest::keyClicks(entry(), "0xff8000A");
        ChangeTrace trace;
        QTest::keyClick(entry(), 'A');
        const std::vector<std::string> expected = {
            "Edit1.Text",        "Label1.Font.Color", "Label2.Font.Color", "Label3.Font.Color",
            "Label4.Font.Color", "Label5.Font.Color", "Label6.Font.Color", "Label1.Caption",
            "Label2.Caption",    "Label3.Caption",    "Label4.Caption",    "Label5.Caption",
            "Label6.Caption",    "Form1.Caption"};
        QCOMPARE(trace.entries, expected);
    }

    void bothButtonsShareOneDialog() {
        // Each run opens with the colour the last confirmed one left, whichever button asked: 0 at
        // first, then the background's 0x202020, then the text's 0x0080FF. The cancelled third run
        // leaves that value in CD1.
        run(dialog, "bg 202020");
        run(dialog, "pick 0080FF");
        run(dialog, "cancelbg");
        QCOMPARE(dialog.opened.size(), 3u);
        QCOMPARE(dialog.opened[0].color, 0u);
        QCOMPARE(dialog.opened[1].color, 0x202020u);
        QCOMPARE(dialog.opened[2].color, 0x0080FFu);
        QCOMPARE(Form1->CD1->color(), 0x0080FFu);
    }

    void aCancelledRunLeavesTheDialogAsItWas() {
        run(dialog, "pick 0080FF");
        const auto customBefore = Form1->CD1->customColors();
        run(dialog, "cancel");
        QCOMPARE(Form1->CD1->color(), 0x0080FFu);
        QVERIFY(Form1->CD1->customColors() == customBefore);
        QCOMPARE(Form1->CD1->customColors()[0], ColorChoice::kEmptySlot);
        // The first cancelled run wrote 0x123456 and 0x654321 into its working choice. It takes a
        // second run to see that neither comes back when the dialog opens again.
        run(dialog, "cancel");
        QCOMPARE(dialog.opened.back().color, 0x0080FFu);
        QCOMPARE(dialog.opened.back().customColors[0], ColorChoice::kEmptySlot);
    }

    void aPickTakesOnlyTheLowThreeBytes() {
        // The top byte 7F has to be dropped: 0x7F0080FF gives the same code and colour as
        // 0x0080FF.
        dialog.answer = 0x7F0080FF;
        Form1->SpeedButton1->click();
        QCOMPARE(Form1->Label1->caption(), "0xFF8000AA");
        QCOMPARE(Form1->Label1->font().color, TColor(0x0080FF));
    }

    void labelsStandOnTheBackground() {
        run(dialog, "bg 202020");
        for (int i = 0; i < 6; ++i)
            QCOMPARE(qt::nativeWidget(*line(i))->palette().color(QPalette::Window),
                     QColor(0x20, 0x20, 0x20));
        QCOMPARE(qt::nativeWindow(*Form1)->palette().color(QPalette::Window),
                 QColor(0x20, 0x20, 0x20));
        // The entry field and the buttons keep their own colours.
        QCOMPARE(entry()->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        // Compared with the application's palette instead of a fixed colour, so the check does not
        // depend on the desktop's theme.
        QCOMPARE(qt::nativeWidget(*Form1->SpeedButton1)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Button));
    }
};

QCG_TEST_MAIN(TestUnit1Behaviour)
#include "test_Unit1_behaviour.moc"
