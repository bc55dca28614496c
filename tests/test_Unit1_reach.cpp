// The main window reached from Qt's side: the keys for both dialogs, as Qt delivers them to the
// focused entry field, and the window a reader names by the program.
#include "FormFixture.h"
#include "vcl/qt/Native.h"

#include <QAccessible>

#include <optional>

using namespace vcl;

namespace {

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

    // A reader names the window by the program, as it becomes active and on a request for its
    // title; the title bar keeps the code, which the focused field says already.
    void theWindowReadsAsTheProgram() {
        QWidget* window = qt::nativeWindow(*Form1);
        QCOMPARE(accessibleText(window, QAccessible::Name), "Quorvel Color gen");
        QCOMPARE(window->windowTitle(), "0x000000AA");
    }
};

QCG_TEST_MAIN(TestUnit1Reach)
#include "test_Unit1_reach.moc"
