#include "vcl/qt/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace vcl;
using namespace vcl::qt;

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
    // word-wrapped label left to itself picks a narrow width and breaks a one-line credit in three
    // (on a screen 800 pixels wide, as the tests' screen is, at 96 or 144 pixels per inch).
    void breaksOnlyPastHalfTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits"); // whether its longest line fits in half the screen
        QTest::newRow("a word") << "OK" << true;
        QTest::newRow("a sentence well short of half") << "See the README to reach us." << true;
        QTest::newRow("the credit, wider than half")
            << "Quorvel Color gen, by the Quorvel Color gen developers: see the project's README "
               "to reach us."
            << false;
        QTest::newRow("lines of its own") << "First line.\nSecond line." << true;
    }
    void breaksOnlyPastHalfTheScreen() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        MessageDialog box("t", text);
        box.placeOnScreen();
        const QLabel* label = box.textLabel();
        const int half = box.screen()->geometry().width() / 2;
        const QFontMetrics fm = label->fontMetrics();
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        QVERIFY2(
            (widest <= half) == fits, // what the table assumes of the font
            qPrintable(
                QStringLiteral("widest line %1 px, half the screen %2 px").arg(widest).arg(half)));

        const int lines = qRound(double(label->height()) / fm.lineSpacing());
        if (fits) {
            QCOMPARE(lines, int(text.count(QLatin1Char('\n'))) + 1);
            // As wide as its widest line, and no wider than a letter more.
            QVERIFY2(label->width() >= widest - 1 &&
                         label->width() <= widest + fm.averageCharWidth(),
                     qPrintable(QStringLiteral("%1 px wide").arg(label->width())));
        } else {
            // Filled to near half the screen, and so no more lines than that width needs.
            QVERIFY2(label->width() <= half && label->width() > half * 3 / 4,
                     qPrintable(QStringLiteral("%1 px wide").arg(label->width())));
            QVERIFY2(lines >= 2 && lines <= widest / (half * 3 / 4) + 1,
                     qPrintable(QStringLiteral("%1 lines").arg(lines)));
        }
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
