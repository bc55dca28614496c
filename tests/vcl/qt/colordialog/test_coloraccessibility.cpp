// The colour dialog as assistive technology sees it: the accessible interfaces of its boxes,
// pickers and sample, read in-process as a screen reader's bridge reads them. The events they
// raise reach only a live bridge, so the end-to-end test over AT-SPI checks those.

#include "DialogParts.h"
#include "colorcode.h"
#include "vcl/Translate.h"
#include "vcl/qt/colordialog/ColorPickerDialog.h"
#include "vcl/qt/colordialog/ColorSpectrum.h"
#include "vcl/qt/colordialog/ColorSwatchGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using vcl::ColorChoice;
using vcl::qt::ColorPickerDialog;
using vcl::qt::ColorSample;
using vcl::qt::ColorSpectrum;
using vcl::qt::ColorSwatchGrid;
using vcl::qt::LuminanceBar;

namespace {

constexpr int kBlackBox = 47;

// As the program's dialog hears them: colours named by their codes, channels in the layer's words.
const vcl::ColorWords kProgramWords{
    .name = colorcode::ColorToCode, .channels = vcl::spokenChannels, .pick = {}};

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface* cell(ColorSwatchGrid* grid, int index) {
    return accessible(grid)->child(index);
}

void press(QWidget& dialog, int key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &dialog, Qt::Key(key));
}

bool selectedAndFocused(QAccessibleInterface* iface, bool selected, bool focused) {
    const QAccessible::State s = iface->state();
    return s.selectable && s.selected == selected && s.focused == focused;
}

} // namespace

class TestColorAccessibility : public QObject {
    Q_OBJECT
private slots:

    // Each box is a table cell named by its colour; the bridge finds it again by the same
    // interface however it asks, by index, by row and column, or by a point on the screen.
    void boxesAreCellsOfATable() {
        ColorPickerDialog dialog(choiceOf(0, {{0, rgb(1, 2, 3)}, {9, 0x00FFFFFF}}));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        ColorSwatchGrid* basic = basicGrid(dialog);
        QAccessibleInterface* table = accessible(basic);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), ColorPickerDialog::kBasicCount);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 6);
        QCOMPARE(t->columnCount(), 8);

        const auto& colors = ColorPickerDialog::basicColors();
        for (int i = 0; i < ColorPickerDialog::kBasicCount; ++i) {
            QAccessibleInterface* c = table->child(i);
            QVERIFY(c);
            QCOMPARE(table->child(i), c);
            QCOMPARE(table->indexOfChild(c), i);
            QCOMPARE(c->parent(), table);
            // A radio button, which a reader reads alone, where a cell moves it to read its row.
            QCOMPARE(c->role(), QAccessible::RadioButton);
            const vcl::Rgb color = colors[std::size_t(i)];
            const QColor drawn = QColor::fromRgb(color.red(), color.green(), color.blue());
            QCOMPARE(c->text(QAccessible::Name),
                     QStringLiteral("0x") + drawn.name().mid(1).toUpper() + QStringLiteral("AA"));
            QAccessibleTableCellInterface* ci = c->tableCellInterface();
            QVERIFY(ci);
            QCOMPARE(ci->rowIndex() * 8 + ci->columnIndex(), i);
            QCOMPARE(t->cellAt(ci->rowIndex(), ci->columnIndex()), c);
            QCOMPARE(table->childAt(c->rect().center().x(), c->rect().center().y()), c);
        }
        QVERIFY(!table->child(ColorPickerDialog::kBasicCount));
        QVERIFY(!t->cellAt(6, 0));
        QVERIFY(!t->cellAt(0, 8));
        // Between two boxes there is no box to name.
        const QRect first = table->child(0)->rect();
        QVERIFY(!table->childAt(first.right() + 3, first.center().y()));

        QAccessibleInterface* custom = accessible(customGrid(dialog));
        QCOMPARE(custom->childCount(), ColorPickerDialog::kCustomCount);
        // A custom box is heard by its number first, and every box tells its row and column.
        QCOMPARE(custom->child(0)->text(QAccessible::Name),
                 QStringLiteral("custom colour 1, 0x010203AA"));
        QCOMPARE(custom->child(0)->text(QAccessible::Description),
                 QStringLiteral("red 1, green 2, blue 3; row 1, column 1"));
        QCOMPARE(table->child(11)->text(QAccessible::Description).section(QLatin1Char(';'), 1),
                 QStringLiteral(" row 2, column 4"));
        // White is a colour; only the value with every bit set is an unused box.
        QCOMPARE(custom->child(9)->text(QAccessible::Name),
                 QStringLiteral("custom colour 10, 0xFFFFFFAA"));
        QCOMPARE(custom->child(1)->text(QAccessible::Name),
                 QStringLiteral("custom colour 2, empty"));
        // Heard after "empty": what choosing it does, since an unused box gives white.
        QCOMPARE(custom->child(1)->text(QAccessible::Description),
                 QStringLiteral("no colour yet; choosing it gives white; row 1, column 2"));
    }

    // A colour in no box is told with the basic boxes, where the focus starts; once a box holds
    // the colour, that box tells it.
    void colorInNoBoxIsTold() {
        ColorPickerDialog dialog(choiceOf(rgb(1, 2, 3)));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        QAccessibleInterface* basic = accessible(basicGrid(dialog));
        QCOMPARE(basic->text(QAccessible::Description),
                 QStringLiteral("The colour now, 0x010203AA, is in no box"));
        basicGrid(dialog)->setSelectedIndex(0);
        dialog.setColor(ColorPickerDialog::basicColors()[0]);
        QCOMPARE(basic->text(QAccessible::Description), QString());
        ColorPickerDialog boxed(choiceOf(0));
        boxed.setColorWords(kProgramWords);
        QCOMPARE(accessible(basicGrid(boxed))->text(QAccessible::Description), QString());
    }

    // The arrows move the selection and the focus from box to box; the grid points the reader at
    // the box it is on.
    void arrowsMoveSelectionAndFocus() {
        ColorPickerDialog dialog(choiceOf(0));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        ColorSwatchGrid* basic = basicGrid(dialog);
        QVERIFY(basic->hasFocus());
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox), true, true));
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox - 1), false, false));

        press(dialog, Qt::Key_Left);
        QCOMPARE(basic->selectedIndex(), kBlackBox - 1);
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox), false, false));
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox - 1), true, true));
        press(dialog, Qt::Key_Up);
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox - 1), false, false));
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox - 1 - 8), true, true));
        QCOMPARE(accessible(basic)->focusChild(), cell(basic, kBlackBox - 1 - 8));
        QCOMPARE(accessible(basic)->tableInterface()->selectedCells(),
                 QList<QAccessibleInterface*>{cell(basic, kBlackBox - 1 - 8)});
    }

    // A click in the other grid moves the one selection of the dialog there.
    void oneSelectionInTheWholeDialog() {
        ColorPickerDialog dialog(choiceOf(0));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        ColorSwatchGrid* basic = basicGrid(dialog);
        ColorSwatchGrid* custom = customGrid(dialog);
        QTest::mouseClick(custom, Qt::LeftButton, {}, custom->boxRect(5).center());
        QVERIFY(selectedAndFocused(cell(custom, 5), true, true));
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox), false, false));
        QCOMPARE(accessible(basic)->tableInterface()->selectedCellCount(), 0);
        QCOMPARE(accessible(custom)->tableInterface()->selectedCellCount(), 1);
        QCOMPARE(accessible(custom)->focusChild(), cell(custom, 5));
    }

    // A box selected while its grid does not have the focus is selected, not focused.
    void selectedWithoutTheFocusIsNoFocus() {
        ColorPickerDialog dialog(choiceOf(0));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        ColorSwatchGrid* custom = customGrid(dialog);
        QVERIFY(!custom->hasFocus());
        custom->setSelectedIndex(3);
        QVERIFY(selectedAndFocused(cell(custom, 3), true, false));
        QVERIFY(accessible(custom)->focusChild() != cell(custom, 3));
    }

    // The chosen box reads checked, and no other, whether or not the focus is in its grid: Tab
    // out of the grid and back leaves it so.
    void theChosenBoxStaysCheckedOutOfTheGrid() {
        ColorPickerDialog dialog(choiceOf(0));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        ColorSwatchGrid* basic = basicGrid(dialog);
        ColorSwatchGrid* custom = customGrid(dialog);
        const auto checkedBoxes = [&] {
            QStringList checked;
            for (ColorSwatchGrid* grid : {basic, custom})
                for (int i = 0; i < grid->count(); ++i)
                    if (cell(grid, i)->state().checked)
                        checked << QStringLiteral("%1 %2")
                                       .arg(grid == basic ? "basic" : "custom")
                                       .arg(i);
            return checked;
        };
        const QStringList chosen{QStringLiteral("basic %1").arg(kBlackBox)};
        QVERIFY(basic->hasFocus());
        QCOMPARE(checkedBoxes(), chosen);
        press(dialog, Qt::Key_Tab);
        QVERIFY(!basic->hasFocus());
        QCOMPARE(checkedBoxes(), chosen);
        QVERIFY(selectedAndFocused(cell(basic, kBlackBox), true, false));
        press(dialog, Qt::Key_Tab);
        QCOMPARE(checkedBoxes(), chosen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(basic->hasFocus());
        QCOMPARE(checkedBoxes(), chosen);
    }

    // A colour stored in a custom box renames it; its name is read live, never kept from before.
    void storedColorRenamesItsBox() {
        ColorPickerDialog dialog(choiceOf(rgb(255, 128, 0)));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        ColorSwatchGrid* custom = customGrid(dialog);
        QCOMPARE(cell(custom, 0)->text(QAccessible::Name),
                 QStringLiteral("custom colour 1, empty"));
        QCOMPARE(dialog.addToCustomColors(), 0);
        QCOMPARE(cell(custom, 0)->text(QAccessible::Name),
                 QStringLiteral("custom colour 1, 0xFF8000AA"));
        QCOMPARE(cell(custom, 0)->text(QAccessible::Description),
                 QStringLiteral("red 255, green 128, blue 0; row 1, column 1"));
        QCOMPARE(cell(custom, 1)->text(QAccessible::Name),
                 QStringLiteral("custom colour 2, empty"));
    }

    // The editor's parts tell the current colour, and follow it. The HSL told is the dialog's
    // own: with the luminance taken to 0 the colour is black, and still has orange's hue.
    void editorTellsTheColor() {
        ColorPickerDialog dialog(choiceOf(rgb(255, 128, 0)));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        dialog.openEditor();
        auto* spectrum = part<ColorSpectrum>(dialog, "spectrum");
        auto* bar = part<LuminanceBar>(dialog, "luminance");
        auto* sample = part<ColorSample>(dialog, "sample");

        QAccessibleInterface* field = accessible(spectrum);
        QCOMPARE(field->role(), QAccessible::ColorChooser);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Hue and saturation"));
        // Its name leads its description: Orca reads a colour chooser's label, never its name.
        QCOMPARE(field->text(QAccessible::Description),
                 QStringLiteral("Hue and saturation: hue 20, saturation 240"));

        QAccessibleInterface* slider = accessible(bar);
        QCOMPARE(slider->role(), QAccessible::Slider);
        QCOMPARE(slider->text(QAccessible::Name), QStringLiteral("Luminance"));
        QAccessibleValueInterface* value = slider->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 120);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 240);
        QCOMPARE(value->minimumStepSize().toInt(), 1);

        QAccessibleInterface* picture = accessible(sample);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Color and solid color sample"));
        QCOMPARE(picture->text(QAccessible::Description),
                 QStringLiteral("0xFF8000AA: red 255, green 128, blue 0; "
                                "hue 20, saturation 240, luminance 120"));
        QLabel* caption = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Color|Solid"))
                caption = label;
        QVERIFY(caption);
        QCOMPARE(accessible(caption)->text(QAccessible::Name),
                 QStringLiteral("Color and solid color"));

        auto* lum = part<QSpinBox>(dialog, "lum");
        lum->setFocus();
        QTest::keyClick(lum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lum, QStringLiteral("0"));
        QCOMPARE(dialog.color(), rgb(0, 0, 0));
        QCOMPARE(picture->text(QAccessible::Description),
                 QStringLiteral("0x000000AA: red 0, green 0, blue 0; "
                                "hue 20, saturation 240, luminance 0"));
        QCOMPARE(field->text(QAccessible::Description),
                 QStringLiteral("Hue and saturation: hue 20, saturation 240"));
        QCOMPARE(value->currentValue().toInt(), 0);
        QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("0"));

        dialog.setColor(rgb(0, 0, 255));
        QCOMPARE(field->text(QAccessible::Description),
                 QStringLiteral("Hue and saturation: hue 160, saturation 240"));
    }

    // A luminance set through the value interface counts as the user's: the whole dialog follows.
    void luminanceSetFromOutside() {
        ColorPickerDialog dialog(choiceOf(rgb(255, 128, 0)));
        dialog.setColorWords(kProgramWords);
        QVERIFY(open(dialog));
        dialog.openEditor();
        QAccessibleValueInterface* value =
            accessible(part<LuminanceBar>(dialog, "luminance"))->valueInterface();
        value->setCurrentValue(60);
        QCOMPARE(dialog.hsl().luminance, 60);
        QCOMPARE(part<QSpinBox>(dialog, "lum")->value(), 60);
        QCOMPARE(dialog.hsl().hue, 20);
        value->setCurrentValue(1000);
        QCOMPARE(dialog.hsl().luminance, 240);
        QCOMPARE(dialog.color(), rgb(255, 255, 255));
    }

    // The cells live as long as their grid and no longer; the bridge asking for one afterwards
    // gets nothing rather than a dangling interface.
    void cellsGoWithTheirGrid() {
        auto dialog = std::make_unique<ColorPickerDialog>(choiceOf(0));
        dialog->setColorWords(kProgramWords);
        QAccessibleInterface* c = cell(customGrid(*dialog), 4);
        QVERIFY(c && c->isValid());
        const QAccessible::Id id = QAccessible::uniqueId(c);
        QCOMPARE(QAccessible::accessibleInterface(id), c);
        dialog.reset();
        QVERIFY(!QAccessible::accessibleInterface(id));
    }
};

QTEST_MAIN(TestColorAccessibility)
#include "test_coloraccessibility.moc"
