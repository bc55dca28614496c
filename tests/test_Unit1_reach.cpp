// What the main window offers beyond the mouse and the eye: keys for both dialogs, a copy of a
// line's code by double-click, and what each line tells of itself, its contrast among it.
#include "FormFixture.h"
#include "vcl/Screen.h"
#include "vcl/qt/Native.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>

#include <optional>

using namespace vcl;

namespace {

QString tip(int i) {
    return qt::nativeWidget(*line(i))->toolTip();
}

QString accessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(which) : QString();
}

} // namespace

class TestUnit1Reach : public QObject {
    Q_OBJECT
    std::vector<std::string> runs; // which button's dialog each run belonged to
    std::optional<std::uint32_t> answer;

private slots:
    void init() {
        createForm1();
        runs.clear();
        answer.reset();
        Form1->CD1->setRunner([this](ColorChoice& working) {
            if (!answer)
                return false;
            working.color = *answer;
            return true;
        });
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(qt::nativeWindow(*Form1)));
    }
    void cleanup() { destroyForm1(); }

    // The keys reach the same handlers as a click, while the entry field has the focus, and
    // leave the field's own editing alone.
    void ctrlTAndCtrlBOpenTheDialogs() {
        QTRY_VERIFY(entry()->hasFocus());
        answer = 0x0080FF;
        QTest::keyClick(entry(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(Form1->Label1->caption(), "0xFF8000AA");
        QCOMPARE(Form1->Edit1->text(), "0xFF8000AA");
        QCOMPARE(Form1->color(), clBtnFace);

        answer = 0x202020;
        QTest::keyClick(entry(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(Form1->color(), TColor(0x202020));
        QCOMPARE(Form1->Label1->caption(), "0xFF8000AA");

        answer.reset(); // a cancelled run through a key changes nothing either
        QTest::keyClick(entry(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(Form1->Label1->caption(), "0xFF8000AA");

        entry()->selectAll();
        QTest::keyClicks(entry(), "0x00ff00AA");
        QCOMPARE(Form1->caption(), "0x00ff00AA");
        QVERIFY(entry()->hasFocus());
    }

    void buttonsNameTheirKeys() {
        QVERIFY(qt::nativeWidget(*Form1->SpeedButton1)->toolTip().contains("Ctrl+T"));
        QVERIFY(qt::nativeWidget(*Form1->SpeedButton2)->toolTip().contains("Ctrl+B"));
        // The caption a speech-input user says, then what it means in the program's language.
        QCOMPARE(accessibleText(qt::nativeWidget(*Form1->SpeedButton1), QAccessible::Name),
                 QString::fromUtf8("Выбрать цвет: choose the text colour"));
        QCOMPARE(accessibleText(qt::nativeWidget(*Form1->SpeedButton2), QAccessible::Name),
                 QString::fromUtf8("Фон: choose the background"));
        QVERIFY(!accessibleText(qt::nativeWidget(*Form1->SpeedButton2), QAccessible::Description)
                     .isEmpty());
        QCOMPARE(accessibleText(entry(), QAccessible::Name), "Colour code");
    }

    // A reader names the window by the program, as it becomes active and on a request for its
    // title; the title bar keeps the code, which the focused field says already.
    void theWindowReadsAsTheProgram() {
        QWidget* window = qt::nativeWindow(*Form1);
        QCOMPARE(accessibleText(window, QAccessible::Name), "Quorvel Color gen");
        QCOMPARE(window->windowTitle(), "0x000000AA");
    }

    // The code as the line shows it, a typed lower-case one included, and nothing else moves:
    // not the entry field's text, which a further key has left incomplete.
    void aDoubleClickCopiesTheLinesCode() {
        entry()->selectAll();
        QTest::keyClicks(entry(), "0xff8000AA");
        QTest::keyClick(entry(), Qt::Key_Backspace);
        QCOMPARE(Form1->Edit1->text(), "0xff8000A");
        for (int i = 0; i < 6; ++i) {
            QGuiApplication::clipboard()->clear();
            ChangeTrace trace;
            QTest::mouseDClick(qt::nativeWidget(*line(i)), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), "0xff8000AA");
            QCOMPARE(trace.entries, std::vector<std::string>{});
            QVERIFY(entry()->hasFocus());
        }
        QVERIFY(tip(3).contains("Double-click"));
    }

    void linesNameTheirSizeAndWeight() {
        // A reader drops a label's description: the channels and the contrast are in the name.
        const QString black = QStringLiteral(": red 0, green 0, blue 0. Contrast ");
        const QString expected[] = {
            "0x000000AA, 8 pt" + black,       "0x000000AA, 10 pt" + black,
            "0x000000AA, 12 pt" + black,      "0x000000AA, 8 pt bold" + black,
            "0x000000AA, 10 pt bold" + black, "0x000000AA, 12 pt bold" + black};
        if (screenPixelsPerInch() != 96)
            QSKIP("the point sizes are those of 96 pixels per inch");
        for (int i = 0; i < 6; ++i) {
            const QString name = accessibleText(qt::nativeWidget(*line(i)), QAccessible::Name);
            QVERIFY2(name.startsWith(expected[i]), qPrintable(name));
            QCOMPARE(name.mid(expected[i].size()), tip(i).section('\n', 0, 0).mid(9));
        }
        answer = 0x0080FF;
        Form1->SpeedButton1->click();
        QCOMPARE(accessibleText(qt::nativeWidget(*line(5)), QAccessible::Name),
                 "0xFF8000AA, 12 pt bold: red 255, green 128, blue 0. " +
                     tip(5).section('\n', 0, 0));
        // The entry field's description gives the channels of the code it holds, and follows it.
        QVERIFY(accessibleText(entry(), QAccessible::Description)
                    .startsWith("red 255, green 128, blue 0. A code"));
        entry()->selectAll();
        QTest::keyClicks(entry(), "0x00ff0");
        QVERIFY(accessibleText(entry(), QAccessible::Description).startsWith("A code"));
        QTest::keyClicks(entry(), "0AA");
        QVERIFY(accessibleText(entry(), QAccessible::Description)
                    .startsWith("red 0, green 255, blue 0. A code"));
    }

    // The figure follows a pick, a typed code and a background, from the system colours on.
    void theContrastFollowsTheColours() {
        const QString atStart = tip(0);
        QVERIFY2(atStart.startsWith("Contrast "), qPrintable(atStart));

        answer = 0xFFFFFF; // white on the button face
        Form1->SpeedButton1->click();
        answer = 0xFFFFFF; // white on white
        Form1->SpeedButton2->click();
        QVERIFY2(tip(0).startsWith("Contrast 1.0:1, fails AA and AAA"), qPrintable(tip(0)));

        entry()->selectAll();
        QTest::keyClicks(entry(), "0x000000AA"); // black on white
        for (int i = 0; i < 6; ++i)
            QVERIFY2(tip(i).startsWith("Contrast 21.0:1, passes AA and AAA"), qPrintable(tip(i)));

        entry()->selectAll(); // grey on white: 4.48

        QTest::keyClicks(entry(), "0x777777AA");
        QVERIFY2(tip(2).startsWith("Contrast 4.4:1, fails AA and AAA"), qPrintable(tip(2)));
        const QString description =
            accessibleText(qt::nativeWidget(*line(2)), QAccessible::Description);
        QVERIFY2(description.contains("0x777777AA") && description.contains("0xFFFFFFAA") &&
                     description.contains("4.4:1"),
                 qPrintable(description));
    }
};

QCG_TEST_MAIN(TestUnit1Reach)
#include "test_Unit1_reach.moc"
