/*
 * Drives a speed button through its native Qt widget and through its own click(), checking that
 * both fire onClick once, that the button takes no focus, and that its face ignores the form's
 * colour.
 */
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"
#include "vcl/qt/Native.h"

#include <QPushButton>
#include <QTest>

using namespace vcl;

class TestSpeedButton : public QObject {
    Q_OBJECT
private slots:
    void clickFiresOnceAndNeverTakesTheFocus() {
        TForm form(nullptr);
        auto* button = new TSpeedButton(&form);
        button->load({.left = 3, .width = 78, .height = 22, .text = "Выбрать цвет"});
        int clicks = 0;
        button->onClick = [&](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(button));
            ++clicks;
        };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(qt::nativeWindow(form)));
        // The cast is unchecked and holds only while a speed button's native widget is a
        // QPushButton.
        auto* widget = static_cast<QPushButton*>(qt::nativeWidget(*button));
        QTest::mouseClick(widget, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(!widget->hasFocus());
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        QVERIFY(!widget->isFlat());
        QCOMPARE(widget->text(), "Выбрать цвет");
        // A click from code must reach the same handler, bringing the count to 2.
        button->click();
        QCOMPARE(clicks, 2);
    }

    void keepsTheButtonFaceWhateverTheFormsColour() {
        TForm form(nullptr);
        auto* button = new TSpeedButton(&form);
        // Set once the button exists, so the change must not reach it.
        form.setColor(TColor(0x202020));
        QCOMPARE(qt::nativeWidget(*button)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Button));
    }
};

QTEST_MAIN(TestSpeedButton)
#include "test_speedbutton.moc"
