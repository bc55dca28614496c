#include "vcl/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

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

    // The text breaks only where a line would pass half the screen's width, never sooner: a
    // word-wrapped label left to itself picks a narrow width and breaks a one-line credit in three.
    void breaksOnlyPastHalfTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines"); // on a screen 800 pixels wide, as the tests' screen is
        QTest::newRow("a word") << "OK" << 1;
        QTest::newRow("a sentence well short of half")
            << "Quorvel Color gen, by its developers: see the README." << 1;
        QTest::newRow("the credit, wider than half")
            << "Quorvel Color gen, by the Quorvel Color gen developers: see the project's README "
               "to reach us."
            << 2;
        QTest::newRow("lines of its own") << "First line.\nSecond line." << 2;
    }
    void breaksOnlyPastHalfTheScreen() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        MessageDialog box("t", text);
        box.placeOnScreen();
        const QLabel* label = box.textLabel();
        const int half = box.screen()->geometry().width() / 2;
        QCOMPARE(box.screen()->geometry().width(), 800);
        const QFontMetrics fm = label->fontMetrics();
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        // What the table assumes of the font: each row fits in or passes half the screen.
        QVERIFY2(
            (widest <= half) == (lines == text.count(QLatin1Char('\n')) + 1),
            qPrintable(
                QStringLiteral("widest line %1 px, half the screen %2 px").arg(widest).arg(half)));

        QCOMPARE(qRound(double(label->height()) / fm.lineSpacing()), lines);
        // As wide as its widest line, and no wider than a letter more.
        const int expected = std::min(widest, half);
        QVERIFY2(label->width() >= expected * 3 / 4 &&
                     label->width() <= expected + fm.averageCharWidth(),
                 qPrintable(QStringLiteral("%1 px wide").arg(label->width())));
        QVERIFY(box.width() >= label->width());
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
