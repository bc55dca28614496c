/*
 * Checks a form mostly through its native window: values go in by load, the setters or close, and
 * the tests read back visibility, size, flags and title. Other tests cover which property changes
 * are reported, how a form owns its components, and the rounding of mulDiv, which needs no form.
 * Each test makes its own form, but the change observer is shared by all components, so a test
 * that sets it has to remove it.
 */
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/Screen.h"
#include "vcl/WidgetSet.h"
#include "vcl/qt/Native.h"

#include <QTest>
#include <QWidget>

using namespace vcl;

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void closeActionNoneKeepsTheFormOpen() {
        TForm form(nullptr);
        int closes = 0;
        form.onClose = [&](TObject*, TCloseAction& action) {
            ++closes;
            action = TCloseAction::caNone;
        };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(qt::nativeWindow(form)));
        form.close();
        QVERIFY(qt::nativeWindow(form)->isVisible());
        // This handler leaves the action as it arrives, and the same close call then hides the
        // window. The count of 2 shows that the handler ran for the refused close too.
        form.onClose = [&](TObject*, TCloseAction&) { ++closes; };
        form.close();
        QVERIFY(!qt::nativeWindow(form)->isVisible());
        QCOMPARE(closes, 2);
    }

    void fixedBorderAndIcons() {
        TForm form(nullptr);
        form.load({.left = 786,
                   .top = 696,
                   .clientWidth = 133,
                   .clientHeight = 156,
                   .caption = "c",
                   .borderStyle = TFormBorderStyle::bsSingle,
                   .borderIcons = {.systemMenu = true, .minimize = false, .maximize = false}});
        // Equal minimum and maximum sizes are what keep the user from resizing the window; both
        // are the client size given to load.
        QCOMPARE(qt::nativeWindow(form)->minimumSize(), QSize(133, 156));
        QCOMPARE(qt::nativeWindow(form)->maximumSize(), QSize(133, 156));
        QCOMPARE(qt::nativeWindow(form)->pos(), QPoint(786, 696));
        const auto flags = qt::nativeWindow(form)->windowFlags();
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }

    void captionChangesOnlyWhenDifferent() {
        TForm form(nullptr);
        form.setName("F");
        std::vector<std::string> changes;
        TComponent::setChangeObserver(
            [&](const TComponent&, std::string_view p) { changes.emplace_back(p); });
        form.setCaption("0xFF8000AA");
        form.setCaption("0xFF8000AA");
        form.setColor(TColor(1));
        form.setColor(TColor(1));
        // Removed before the comparisons because a failed QCOMPARE returns at once, and the
        // observer would then outlive the local vector it refers to.
        TComponent::setChangeObserver({});
        QCOMPARE(changes, (std::vector<std::string>{"Caption", "Color"}));
        QCOMPARE(qt::nativeWindow(form)->windowTitle(), "0xFF8000AA");
    }

    void ownsItsComponentsInOrder() {
        auto* form = new TForm(nullptr);
        auto* a = new TLabel(form);
        a->setName("A");
        auto* b = new TLabel(form);
        b->setName("B");
        QCOMPARE(form->components(), (std::vector<TComponent*>{a, b}));
        QCOMPARE(form->findComponent("B"), static_cast<TComponent*>(b));
        QCOMPARE(form->findComponent("C"), nullptr);
        // Deleting a component directly must also take it off its owner's list, or the form would
        // release it a second time.
        delete b;
        QCOMPARE(form->components(), std::vector<TComponent*>{a});
        delete form; // releases A with itself; the sanitizer build sees any double release
    }

    void mulDivRoundsHalvesAwayFromZero_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("result");
        // -11 * 144 / 96 is -16.5, which goes to -17 and not to -16; the positive row mirrors it.
        // Further down, 133 * 19 / 13 is about 194.4 and falls to 194.
        QTest::newRow("font at 144 dpi") << -11 << 144 << 96 << -17;
        QTest::newRow("positive half") << 11 << 144 << 96 << 17;
        QTest::newRow("exact") << 133 << 26 << 13 << 266;
        QTest::newRow("below half") << 133 << 19 << 13 << 194;
        QTest::newRow("same density") << 156 << 96 << 96 << 156;
        QTest::newRow("zero denominator leaves the value") << 5 << 1 << 0 << 5;
    }
    void mulDivRoundsHalvesAwayFromZero() {
        QFETCH(int, value);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, result);
        QCOMPARE(mulDiv(value, numerator, denominator), result);
    }
};

QTEST_MAIN(TestForm)
#include "test_form.moc"
