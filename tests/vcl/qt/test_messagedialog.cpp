#include "vcl/qt/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vcl;

class TestMessageDialog : public QObject {
    Q_OBJECT
private slots:
    void plainBoxWithOneOk() {
        MessageDialog box("Quorvel Color gen", "<b>credit</b>");
        QCOMPARE(box.windowTitle(), "Quorvel Color gen");
        QCOMPARE(box.textLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(box.textLabel()->text(), "<b>credit</b>");
        const auto buttons = box.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), "OK");
        QVERIFY(buttons.front()->isDefault());
        // No picture beside the text: the label is the only one.
        QCOMPARE(box.findChildren<QLabel*>().size(), 1);
        QVERIFY(box.isModal());
    }

    void everyWayOutDismissesIt_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Enter") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close button") << 2;
        QTest::newRow("OK clicked") << 3;
    }
    void everyWayOutDismissesIt() {
        QFETCH(int, way);
        MessageDialog box("t", "text");
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        switch (way) {
        case 0:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case 2:
            box.close();
            break;
        default:
            QTest::mouseClick(box.okButton(), Qt::LeftButton);
            break;
        }
        QVERIFY(!box.isVisible());
    }

    void wrapsAtHalfTheScreenAndIsCentred() {
        MessageDialog box("t", QString("word ").repeated(400));
        box.placeOnScreen();
        const QRect screen = box.screen()->geometry();
        QVERIFY(box.textLabel()->width() <= screen.width() / 2);
        QVERIFY(box.height() > box.textLabel()->fontMetrics().height() * 3);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint centre = box.frameGeometry().center();
        QVERIFY(qAbs(centre.x() - screen.center().x()) <= 2);
        QVERIFY(qAbs(centre.y() - screen.center().y()) <= 2);
    }
};

QTEST_MAIN(TestMessageDialog)
#include "test_messagedialog.moc"
