/*
 * Checks that the Qt widget behind a TLabel follows the label's caption, font, colours and place,
 * and that only real changes are reported. Each test gets a fresh form and label, with an observer
 * that gathers the names of the label's changed properties. The tests alter the label, its form or
 * the application's palette, then read the native widget.
 */
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/qt/Native.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

using namespace vcl;

class TestLabel : public QObject {
    Q_OBJECT
    std::unique_ptr<TForm> form;
    TLabel* label = nullptr;
    std::vector<std::string> changes;

    // Measured with the font the widget has at the time of the call, so the expected size moves
    // with caption and font alike.
    QSize textSize() const {
        const QFontMetrics m(qt::nativeWidget(*label)->font());
        return {m.horizontalAdvance(QString::fromStdString(label->caption())), m.height()};
    }

private slots:
    void init() {
        form = std::make_unique<TForm>(nullptr);
        label = new TLabel(form.get());
        label->setName("L");
        label->load({.left = 5, .top = 48, .width = 61, .height = 13, .text = "0x000000AA"});
        changes.clear();
        // Installed after the load, whose changes are therefore not gathered. The observer is set
        // on the class and not on one object, hence the test for this label.
        TComponent::setChangeObserver([this](const TComponent& who, std::string_view p) {
            if (&who == label)
                changes.emplace_back(p);
        });
    }
    void cleanup() {
        // Removed before the form goes, so that nothing reported during its destruction reaches
        // the list.
        TComponent::setChangeObserver({});
        form.reset();
    }

    void sizesItselfToItsCaption() {
        QCOMPARE(qt::nativeWidget(*label)->pos(), QPoint(5, 48));
        // The loaded 61 by 13 gives way to the size of the text.
        QCOMPARE(qt::nativeWidget(*label)->size(), textSize());
        label->setCaption("a much longer caption");
        QCOMPARE(qt::nativeWidget(*label)->size(), textSize());
        label->setFont({.height = -16, .bold = true});
        // A negative height is the font's size in pixels without its sign: -16 gives 16.
        QCOMPARE(qt::nativeWidget(*label)->font().pixelSize(), 16);
        QCOMPARE(qt::nativeWidget(*label)->size(), textSize());
        QCOMPARE(qt::nativeWidget(*label)->pos(), QPoint(5, 48));
    }

    void settingWhatItHasDoesNothing() {
        label->setCaption("0x000000AA");
        label->setFontColor(label->font().color);
        QCOMPARE(changes, std::vector<std::string>{});
        label->setFontColor(TColor(0x0080FF));
        label->setFontColor(TColor(0x0080FF));
        label->setCaption("0xFF8000AA");
        label->setCaption("0xFF8000AA");
        // Each repeated call adds nothing. Bounds follows Caption because the label resizes to its
        // new text.
        QCOMPARE(changes, (std::vector<std::string>{"Font.Color", "Caption", "Bounds"}));
    }

    void showsItsCaptionAsPlainText() {
        label->setCaption("<b>not bold</b>");
        // Left to itself, a QLabel would guess that such a caption is rich text and show it in
        // bold.
        QCOMPARE(static_cast<QLabel*>(qt::nativeWidget(*label))->textFormat(), Qt::PlainText);
    }

    void drawsInItsFontColour() {
        label->setFontColor(TColor(0x0080FF));
        // TColor keeps red in its low byte: 0x0080FF is red 0xFF, green 0x80 and blue 0, so 255,
        // 128, 0.
        QCOMPARE(qt::nativeWidget(*label)->palette().color(QPalette::WindowText),
                 QColor(255, 128, 0));
    }

    void followsItsFormsColour() {
        QCOMPARE(qt::nativeWidget(*label)->palette().color(QPalette::Window),
                 qt::nativeWindow(*form)->palette().color(QPalette::Window));
        // Without it the label would not paint the palette's Window colour behind its text.
        QVERIFY(qt::nativeWidget(*label)->autoFillBackground());
        form->setColor(TColor(0x202020));
        QCOMPARE(qt::nativeWidget(*label)->palette().color(QPalette::Window),
                 QColor(0x20, 0x20, 0x20));
        form->setColor(clBtnFace);
        QCOMPARE(qt::nativeWidget(*label)->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    }

    void systemColoursFollowTheDesktopsPalette() {
        const QPalette original = QApplication::palette();
        QPalette changed = original;
        // A scheme like KDE's Breeze Dark: the button a shade lighter than the window, whose
        // colour the form takes, as every other window has it.
        changed.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
        changed.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
        changed.setColor(QPalette::WindowText, QColor(40, 50, 60));
        QApplication::setPalette(changed);
        QCoreApplication::processEvents();
        // Both palettes are copied and the original is put back before anything is compared, as a
        // failed QCOMPARE returns at once and would leave the changed palette to later tests.
        const QPalette now = qt::nativeWidget(*label)->palette();
        const QPalette formNow = qt::nativeWindow(*form)->palette();
        QApplication::setPalette(original);
        QCOMPARE(now.color(QPalette::Window), QColor(0x2a, 0x2e, 0x32));
        QCOMPARE(formNow.color(QPalette::Window), QColor(0x2a, 0x2e, 0x32));
        QCOMPARE(now.color(QPalette::WindowText), QColor(40, 50, 60));
    }

    void usesItsFormsFontUntilGivenOne() {
        QVERIFY(label->parentFont());
        form->setFont({.height = -13});
        QCOMPARE(qt::nativeWidget(*label)->font().pixelSize(), 13);
        label->setFont({.height = -16});
        QVERIFY(!label->parentFont());
        // Once the label has a font of its own, the form's no longer reaches it: it stays at 16,
        // not 11.
        form->setFont({.height = -11});
        QCOMPARE(qt::nativeWidget(*label)->font().pixelSize(), 16);
    }
};

QTEST_MAIN(TestLabel)
#include "test_label.moc"
