/*
 * Drives the colour picker dialog as a user would, with mouse clicks and keystrokes, and then
 * reads back its grids, number fields, sample patch and returned choice. Most tests build a dialog
 * from a starting choice, open it, find its controls by object name and compare what the controls
 * show with what the dialog reports. Table-driven tests take their rows from the slot of the same
 * name ending in _data, whose column names have to match the QFETCH names. The tests share no
 * state, so they can run singly or in another order. The entry point has to set up Qt's scaling
 * before it creates the application object.
 */
#include "DialogParts.h"
#include "vcl/qt/Screen.h"
#include "vcl/qt/colordialog/ColorPickerDialog.h"
#include "vcl/qt/colordialog/ColorSpectrum.h"
#include "vcl/qt/colordialog/ColorSwatchGrid.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <set>

using vcl::ColorChoice;
using vcl::qt::ColorPickerDialog;
using vcl::qt::ColorSpectrum;
using vcl::qt::ColorSwatchGrid;
using vcl::qt::LuminanceBar;

namespace {

// Kept as a plain quint32 so that it compares directly with stored custom colours and fits the
// quint32 test columns. An empty slot is not the same as a slot holding white, although both are
// drawn white.
constexpr quint32 kEmpty = ColorChoice::kEmptySlot.value();

// The names are the controls' object names: "hue", "sat", "lum", "red", "green" and "blue".
// Renaming a control in the dialog breaks these lookups.
QSpinBox* field(const QWidget& d, const char* name) {
    return part<QSpinBox>(d, name);
}

// Sends a real click to the middle of the box, so the grid's own hit testing and the dialog's
// reaction to it both run, which setting the index directly would not show.
void clickBox(ColorSwatchGrid* grid, int index) {
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(index).center());
}

// Keys go where the user's keys would: to the focused control, and from there up to the dialog.
void press(QWidget& dialog, int key, Qt::KeyboardModifiers modifiers = {}) {
    // The focus is looked up again for each key, because an earlier key may have moved it: after a
    // shortcut that jumps to a field, the next digit has to land in that field.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &dialog, Qt::Key(key), modifiers);
}

// Replaces what a field shows by `text`, keystroke by keystroke, as a user would type it.
void type(QSpinBox* box, const QString& text) {
    // Ctrl+A selects the old value so that the first digit replaces it. Without that step the new
    // digits would be added to the number already in the field.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Reads the Window role of the frame's palette rather than painted pixels, so it also works while
// the editor part is closed, as preselectsTheCurrentColorsBox needs.
QColor sampleColor(const QWidget& dialog) {
    return part<QFrame>(dialog, "sample")->palette().color(QPalette::Window);
}

// The order is fixed as hue, saturation, luminance, red, green, blue. Callers rely on it: mid(3)
// takes the RGB half, mid(0, 3) the HSL half, and expected lists are written in this order.
QList<int> fieldValues(const QWidget& d) {
    QList<int> values;
    for (const char* name : {"hue", "sat", "lum", "red", "green", "blue"})
        values << field(d, name)->value();
    return values;
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data is not a test
// itself: it fills the table, and the slot it is named after then runs once for each row.
class TestColorPickerDialog : public QObject {
    Q_OBJECT
private slots:
    void opensInShortForm() {
        ColorPickerDialog dialog(choiceOf(0));
        QVERIFY(open(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Color"));
        QVERIFY(!dialog.editorOpen());
        QVERIFY(!part<ColorSpectrum>(dialog, "spectrum")->isVisible());
        QVERIFY(!field(dialog, "red")->isVisible());

        // 8 by 6 gives 48 basic boxes, indices 0 to 47, and 8 by 2 gives 16 custom boxes, indices
        // 0 to 15. Other tests use these numbers for the last box and for the row step of 8.
        QCOMPARE(basicGrid(dialog)->columns(), 8);
        QCOMPARE(basicGrid(dialog)->rows(), 6);
        QCOMPARE(customGrid(dialog)->columns(), 8);
        QCOMPARE(customGrid(dialog)->rows(), 2);
        QStringList labels;
        // Hidden labels are skipped because the editor's controls may already exist in short form.
        // The ampersands that mark keyboard shortcuts are removed so that only the wording is
        // compared.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible())
                labels << label->text().remove(QLatin1Char('&'));
        QVERIFY2(labels.contains(QStringLiteral("Custom colors:")), qPrintable(labels.join('|')));

        auto* define = part<QPushButton>(dialog, "defineCustomColors");
        QCOMPARE(define->text().remove(QLatin1Char('&')),
                 QStringLiteral("Define Custom Colors >>"));
        QVERIFY(define->isEnabled());
        QVERIFY(part<QPushButton>(dialog, "ok")->isDefault());
        QCOMPARE(part<QPushButton>(dialog, "cancel")->text(), QStringLiteral("Cancel"));
        // Equal minimum, maximum and actual size mean that the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.size());
        QCOMPARE(dialog.maximumSize(), dialog.size());
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    }

    void basicColorsAreDistinctAndSpread() {
        const auto& colors = ColorPickerDialog::basicColors();
        std::set<quint32> distinct;
        for (vcl::Rgb c : colors)
            distinct.insert(c.value());
        // A set drops duplicates, so the sizes agree only if no colour occurs twice. A repeated
        // colour would make it ambiguous which basic box to preselect.
        QCOMPARE(distinct.size(), colors.size());
        // These are the eight corners of the RGB cube: black, white, the three primaries and their
        // three mixtures. Other tests look up red and white in the table and count on finding
        // them.
        for (quint32 c : {rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 0), rgb(0, 255, 0),
                          rgb(0, 0, 255), rgb(255, 255, 0), rgb(0, 255, 255), rgb(255, 0, 255)})
            QVERIFY2(distinct.count(c), qPrintable(QString::number(c, 16)));
        // The top byte must be zero because the dialog reports colours cut down to 24 bits. A
        // table entry with a stray top byte would never equal the colour reported for it.
        for (vcl::Rgb c : colors)
            QCOMPARE(c.value() >> 24, 0u);
    }

    void editorOpensOnRequestAndWidens() {
        ColorPickerDialog dialog(choiceOf(rgb(0, 128, 255)));
        QVERIFY(open(dialog));
        const QSize shortSize = dialog.size();
        auto* define = part<QPushButton>(dialog, "defineCustomColors");
        QTest::mouseClick(define, Qt::LeftButton);

        QVERIFY(dialog.editorOpen());
        // The button works one way: once the editor is open it is disabled. That is why it is
        // absent from the tab order expected in tabReachesEveryControl.
        QVERIFY(!define->isEnabled());
        QVERIFY(part<ColorSpectrum>(dialog, "spectrum")->isVisible());
        QVERIFY(part<LuminanceBar>(dialog, "luminance")->isVisible());
        QVERIFY(part<QFrame>(dialog, "sample")->isVisible());
        QVERIFY(part<QPushButton>(dialog, "addToCustomColors")->isVisible());
        // The width has to grow, while the height may stay the same. The checks below require the
        // new size to be fixed again, so the size limits must be moved along with the size.
        QVERIFY(dialog.width() > shortSize.width());
        QVERIFY(dialog.height() >= shortSize.height());
        QCOMPARE(dialog.minimumSize(), dialog.size());
        QCOMPARE(dialog.maximumSize(), dialog.size());

        // Hue stops at 239 because it runs round a circle in 240 steps, where 240 would be 0
        // again. Saturation and luminance are not circular and include both ends, 0 and 240.
        const std::pair<const char*, int> ranges[] = {{"hue", 239}, {"sat", 240},   {"lum", 240},
                                                      {"red", 255}, {"green", 255}, {"blue", 255}};
        for (const auto& [name, maximum] : ranges) {
            QCOMPARE(field(dialog, name)->minimum(), 0);
            QCOMPARE(field(dialog, name)->maximum(), maximum);
        }
        // It shows the colour the dialog opened with.
        QCOMPARE(fieldValues(dialog), (QList<int>{140, 240, 120, 0, 128, 255}));
    }

    // An index of -1 means that no box in that grid is selected. No row expects a selection in
    // both grids at once.
    void preselectsTheCurrentColorsBox_data() {
        QTest::addColumn<ColorChoice>("initial");
        QTest::addColumn<int>("basic");
        QTest::addColumn<int>("custom");
        const auto& basic = ColorPickerDialog::basicColors();
        QTest::newRow("a basic colour") << choiceOf(basic[10]) << 10 << -1;
        QTest::newRow("the last basic colour") << choiceOf(basic[47]) << 47 << -1;
        // Box 2 holds a different colour, so the answer 5 shows that the boxes are compared by
        // colour and not simply taken at the first filled one.
        QTest::newRow("a custom colour")
            << choiceOf(0x123456, {{2, 0x654321}, {5, 0x123456}}) << -1 << 5;
        QTest::newRow("in both: the basic box") << choiceOf(basic[3], {{0, basic[3]}}) << 3 << -1;
        // 0x010204 differs from the current colour by one step in one channel. The match has to be
        // exact; a near colour is not selected.
        QTest::newRow("in neither") << choiceOf(0x010203, {{0, 0x010204}}) << -1 << -1;
        QTest::newRow("top byte ignored") << choiceOf(0xFF000000 | basic[20].value()) << 20 << -1;
        // Here the custom boxes are empty and look white, yet none of them may be selected. The
        // index is searched for, so the table can be reordered without touching this row.
        QTest::newRow("white is the basic white, not an empty box")
            << choiceOf(0xFFFFFF)
            << int(std::find(basic.begin(), basic.end(), 0xFFFFFFu) - basic.begin()) << -1;
    }
    void preselectsTheCurrentColorsBox() {
        QFETCH(ColorChoice, initial);
        QFETCH(int, basic);
        QFETCH(int, custom);
        ColorPickerDialog dialog(initial);
        QVERIFY(open(dialog));
        QCOMPARE(basicGrid(dialog)->selectedIndex(), basic);
        QCOMPARE(customGrid(dialog)->selectedIndex(), custom);
        // The reported colour is the starting one with its top byte cleared: a start of 0xFF000000
        // combined with a basic colour comes back as that basic colour alone.
        QCOMPARE(dialog.choice().color, initial.color.value() & 0xFFFFFF);
        QCOMPARE(sampleColor(dialog),
                 QColor(initial.color.red(), initial.color.green(), initial.color.blue()));
    }

    void emptyBoxesAreWhiteAndStayEmpty() {
        ColorPickerDialog dialog(choiceOf(0, {{1, 0x0000FF}}));
        QVERIFY(open(dialog));
        ColorSwatchGrid* custom = customGrid(dialog);
        const QImage drawn = custom->grab().toImage();
        // The image is measured in device pixels and boxRect() in widget coordinates, so the point
        // has to be multiplied by the ratio. At a ratio of 2, a centre at (10, 8) is read at (20,
        // 16).
        const qreal ratio = drawn.devicePixelRatio();
        QCOMPARE(drawn.pixelColor((QPointF(custom->boxRect(0).center()) * ratio).toPoint()),
                 QColor(Qt::white));
        // The stored value 0x0000FF has to appear as red, not blue: red is the lowest byte of a
        // colour value here.
        QCOMPARE(drawn.pixelColor((QPointF(custom->boxRect(1).center()) * ratio).toPoint()),
                 QColor(Qt::red));

        // Clicking an empty box picks white as the current colour and selects the box, but does
        // not fill it. The whole array is compared below, so a white written into slot 4 would be
        // noticed.
        clickBox(custom, 4);
        QCOMPARE(dialog.color(), 0xFFFFFFu);
        QCOMPARE(custom->selectedIndex(), 4);
        ColorChoice expected = choiceOf(0xFFFFFF, {{1, 0x0000FF}});
        QCOMPARE(dialog.choice().customColors, expected.customColors);
    }

    void addToCustomColors_data() {
        QTest::addColumn<ColorChoice>("initial");
        QTest::addColumn<int>("selectBox");
        QTest::addColumn<QList<int>>("boxesUsed");
        // The filling colours 0x100 to 0x10F differ from one another, so a write to the wrong box
        // shows up in the comparison. The second table opens gaps at 6 and 11.
        ColorChoice full;
        for (std::size_t i = 0; i < 16; ++i)
            full.customColors[i] = quint32(0x100 + i);
        ColorChoice holes = full;
        holes.customColors[6] = kEmpty;
        holes.customColors[11] = kEmpty;

        // The boxes go 0, 1, 2 although nothing is clicked between the adds. So a box filled
        // automatically must not become the selected one, or the second add would overwrite box 0.
        QTest::newRow("all empty: from box 0 on") << ColorChoice() << -1 << QList<int>{0, 1, 2};
        // Once gaps 6 and 11 are used up, the turn starts at box 0, not after the last gap filled.
        QTest::newRow("empty boxes first, lowest first") << holes << -1 << QList<int>{6, 11, 0, 1};
        // Eighteen adds for sixteen boxes: the seventeenth goes back to box 0 and the eighteenth
        // to box 1.
        QTest::newRow("all full: in turn from box 0, wrapping")
            << full << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1};
        // A selected box wins over the gaps at 6 and 11, and it stays selected through setColor()
        // and the add itself, so the second add goes to box 9 again.
        QTest::newRow("the selected box, again and again") << holes << 9 << QList<int>{9, 9};
        QTest::newRow("a selected empty box") << ColorChoice() << 3 << QList<int>{3};
    }
    void addToCustomColors() {
        QFETCH(ColorChoice, initial);
        QFETCH(int, selectBox);
        QFETCH(QList<int>, boxesUsed);
        ColorPickerDialog dialog(initial);
        QVERIFY(open(dialog));
        if (selectBox >= 0)
            clickBox(customGrid(dialog), selectBox);

        ColorChoice expected = initial;
        for (int i = 0; i < boxesUsed.size(); ++i) {
            // Blue changes with each round, 30, 31, 32 and so on, so one add can be told from the
            // next even when both go to the same box.
            const quint32 color = rgb(10, 20, 30 + i);
            dialog.setColor(color);
            QCOMPARE(dialog.addToCustomColors(), boxesUsed[i]);
            expected.customColors[std::size_t(boxesUsed[i])] = color;
            // The choice and the grid are checked separately, since the stored colours and the
            // boxes on show both have to follow each add.
            QCOMPARE(dialog.choice().customColors, expected.customColors);
            QCOMPARE(customGrid(dialog)->colorAt(boxesUsed[i]), color);
        }
    }

    void addButtonStoresTheEditedColor() {
        ColorPickerDialog dialog(choiceOf(0));
        QVERIFY(open(dialog));
        dialog.openEditor();
        // Goes through the typed field and the real button, unlike addToCustomColors, which calls
        // the dialog directly. The colour has to be taken over from the field without Enter being
        // pressed first.
        type(field(dialog, "green"), QStringLiteral("200"));
        QTest::mouseClick(part<QPushButton>(dialog, "addToCustomColors"), Qt::LeftButton);
        QCOMPARE(dialog.choice().customColors[0], rgb(0, 200, 0));
        QCOMPARE(dialog.choice().customColors[1], kEmpty);
        QCOMPARE(dialog.choice().color, rgb(0, 200, 0));
    }

    void keysEndTheDialog_data() {
        QTest::addColumn<bool>("withEditor");
        QTest::addColumn<QByteArray>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter on a box grid")
            << false << QByteArray("basicColors") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter")
            << false << QByteArray("customColors") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Enter in a field")
            << true << QByteArray("red") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Enter on the spectrum")
            << true << QByteArray("spectrum") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Esc on a box grid")
            << false << QByteArray("basicColors") << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Esc in a field")
            << true << QByteArray("lum") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void keysEndTheDialog() {
        QFETCH(bool, withEditor);
        QFETCH(QByteArray, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        ColorPickerDialog dialog(choiceOf(0));
        QVERIFY(open(dialog));
        if (withEditor)
            dialog.openEditor();
        part<QWidget>(dialog, focus.constData())->setFocus();
        // Makes sure that the focus really arrived. Otherwise the key would go to another control
        // and the row would test something other than its name says.
        QCOMPARE(QApplication::focusWidget()->objectName().toUtf8(), focus);
        // A new QDialog already has the result 0, which equals Rejected. Starting from -1 means
        // the Esc rows pass only if the key really set the result.
        dialog.setResult(-1);

        // A real keypad Enter carries the keypad modifier, and QDialog handles that combination
        // separately from the plain Return key, so the test sends it the same way.
        press(dialog, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
    }

    void arrowsMoveTheSelection_data() {
        QTest::addColumn<QByteArray>("grid");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const QByteArray basic("basicColors");
        const QByteArray custom("customColors");
        // With eight columns, box 9 is the second box of the second row. Right and left go to 10
        // and 8, down and up to 9 + 8 = 17 and 9 - 8 = 1.
        QTest::newRow("right") << basic << 9 << int(Qt::Key_Right) << 10;
        QTest::newRow("left") << basic << 9 << int(Qt::Key_Left) << 8;
        QTest::newRow("down a row") << basic << 9 << int(Qt::Key_Down) << 17;
        QTest::newRow("up a row") << basic << 9 << int(Qt::Key_Up) << 1;
        // Box 8 begins the second row and box 15 ends it. The selection stays there and does not
        // run on to box 7 or 16 in the neighbouring row.
        QTest::newRow("left edge stops") << basic << 8 << int(Qt::Key_Left) << 8;
        QTest::newRow("right edge stops") << basic << 15 << int(Qt::Key_Right) << 15;
        QTest::newRow("top stops") << basic << 3 << int(Qt::Key_Up) << 3;
        // Box 44 lies in the last row, 40 to 47. Moving down does not wrap to the top and does not
        // cross into the custom grid.
        QTest::newRow("bottom stops") << basic << 44 << int(Qt::Key_Down) << 44;
        QTest::newRow("custom: down") << custom << 2 << int(Qt::Key_Down) << 10;
        QTest::newRow("custom: bottom stops") << custom << 10 << int(Qt::Key_Down) << 10;
        QTest::newRow("nothing selected: first arrow takes box 0")
            << custom << -1 << int(Qt::Key_Right) << 0;
    }
    void arrowsMoveTheSelection() {
        QFETCH(QByteArray, grid);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        // The starting colour is in neither grid, so no box is selected at first. The row that
        // starts from -1 depends on this.
        ColorChoice initial = choiceOf(0x010203);
        for (std::size_t i = 0; i < 16; ++i)
            initial.customColors[i] = rgb(int(i) * 16, 0, 0);
        ColorPickerDialog dialog(initial);
        QVERIFY(open(dialog));
        auto* boxes = part<ColorSwatchGrid>(dialog, grid.constData());
        auto* other = boxes == basicGrid(dialog) ? customGrid(dialog) : basicGrid(dialog);
        // Gives the other grid a selection, so that the final check for -1 proves it was cleared.
        // When a row starts without a click, the arrow key alone has to clear it.
        other->setSelectedIndex(0);
        if (from >= 0)
            clickBox(boxes, from);
        boxes->setFocus();

        press(dialog, key);
        QCOMPARE(boxes->selectedIndex(), to);
        QCOMPARE(dialog.color(), boxes->colorAt(to));
        QCOMPARE(other->selectedIndex(), -1);
        // The arrow must be used up by the grid and leave the dialog open, also at an edge where
        // the selection does not move.
        QVERIFY(dialog.isVisible());
    }

    void clickingABoxShowsItInTheEditor() {
        ColorPickerDialog dialog(choiceOf(0, {{7, rgb(1, 2, 3)}}));
        QVERIFY(open(dialog));
        dialog.openEditor();
        clickBox(customGrid(dialog), 7);
        // Only the RGB half is compared, which shows the box's colour without depending on how
        // such a dark colour rounds in hue, saturation and luminance.
        QCOMPARE(fieldValues(dialog).mid(3), (QList<int>{1, 2, 3}));
        QCOMPARE(sampleColor(dialog), QColor(1, 2, 3));

        const int red = int(std::find(ColorPickerDialog::basicColors().begin(),
                                      ColorPickerDialog::basicColors().end(), rgb(255, 0, 0)) -
                            ColorPickerDialog::basicColors().begin());
        clickBox(basicGrid(dialog), red);
        QCOMPARE(fieldValues(dialog), (QList<int>{0, 240, 120, 255, 0, 0}));
        // The two grids share one selection: choosing a basic box takes it away from custom box 7.
        QCOMPARE(customGrid(dialog)->selectedIndex(), -1);
        QCOMPARE(basicGrid(dialog)->selectedIndex(), red);
    }

    void editingOneFieldUpdatesTheOthers_data() {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("fields"); // hue, sat, lum, red, green, blue
        QTest::newRow("red on black")
            << rgb(0, 0, 0) << QByteArray("red") << "255" << QList<int>{0, 240, 120, 255, 0, 0};
        // Red with full blue is magenta at 300 degrees. With 240 steps to the circle that is 300 *
        // 240 / 360 = 200.
        QTest::newRow("blue on red") << rgb(255, 0, 0) << QByteArray("blue") << "255"
                                     << QList<int>{200, 240, 120, 255, 0, 255};
        QTest::newRow("green on grey") << rgb(128, 128, 128) << QByteArray("green") << "0"
                                       << QList<int>{200, 240, 60, 128, 0, 128};
        QTest::newRow("hue on red")
            << rgb(255, 0, 0) << QByteArray("hue") << "80" << QList<int>{80, 240, 120, 0, 255, 0};
        // At half saturation and half luminance the channels spread from 0.25 to 0.75, and 255
        // times these values rounds to 64 and 191.
        QTest::newRow("sat on red")
            << rgb(255, 0, 0) << QByteArray("sat") << "120" << QList<int>{0, 120, 120, 191, 64, 64};
        // Luminance 60 of 240 is a quarter, so at full saturation the strongest channel is one
        // half: 127.5, rounded up to 128.
        QTest::newRow("lum on red")
            << rgb(255, 0, 0) << QByteArray("lum") << "60" << QList<int>{0, 240, 60, 128, 0, 0};
        // Black and white: the fields keep the hue and saturation the user set, not a grey's.
        QTest::newRow("lum 0 keeps the hue")
            << rgb(0, 255, 0) << QByteArray("lum") << "0" << QList<int>{80, 240, 0, 0, 0, 0};
        // A grey has no hue of its own, and the dialog gives it 160. Raising the saturation to 240
        // therefore yields blue, which lies at 160 * 360 / 240 = 240 degrees.
        QTest::newRow("sat on a grey keeps its hue")
            << rgb(128, 128, 128) << QByteArray("sat") << "240"
            << QList<int>{160, 240, 120, 0, 0, 255};
    }
    void editingOneFieldUpdatesTheOthers() {
        QFETCH(quint32, start);
        QFETCH(QByteArray, edited);
        QFETCH(QString, typed);
        QFETCH(QList<int>, fields);
        ColorPickerDialog dialog(choiceOf(start));
        QVERIFY(open(dialog));
        dialog.openEditor();
        type(field(dialog, edited.constData()), typed);

        QCOMPARE(fieldValues(dialog), fields);
        const QColor shown(fields[3], fields[4], fields[5]);
        QCOMPARE(sampleColor(dialog), shown);
        QCOMPARE(dialog.color(), rgb(fields[3], fields[4], fields[5]));
        // The spectrum and the bar must follow the fields' values, not values worked out again
        // from the RGB colour. In the row with luminance 0, black alone could not give back hue 80
        // and saturation 240.
        QCOMPARE(part<ColorSpectrum>(dialog, "spectrum")->hue(), fields[0]);
        QCOMPARE(part<ColorSpectrum>(dialog, "spectrum")->saturation(), fields[1]);
        QCOMPARE(part<LuminanceBar>(dialog, "luminance")->luminance(), fields[2]);
    }

    void darkAndBackAgainKeepsTheColor() {
        ColorPickerDialog dialog(choiceOf(rgb(0, 0, 255)));
        QVERIFY(open(dialog));
        dialog.openEditor();
        // At luminance 0 the colour is black whatever the hue, so blue can return only if hue 160
        // and saturation 240 are remembered apart from the RGB value.
        type(field(dialog, "lum"), QStringLiteral("0"));
        QCOMPARE(dialog.color(), rgb(0, 0, 0));
        type(field(dialog, "lum"), QStringLiteral("120"));
        QCOMPARE(dialog.color(), rgb(0, 0, 255));
    }

    void spectrumAndLuminanceBarPick() {
        ColorPickerDialog dialog(choiceOf(rgb(255, 0, 0)));
        QVERIFY(open(dialog));
        dialog.openEditor();
        auto* spectrum = part<ColorSpectrum>(dialog, "spectrum");
        auto* bar = part<LuminanceBar>(dialog, "luminance");

        // Hue 80 at full saturation is pure green, and the luminance stays at 120, since the
        // spectrum changes the other two values only. The bar takes over the new hue for its own
        // colours.
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, spectrum->pointOf(80, 240));
        QCOMPARE(fieldValues(dialog), (QList<int>{80, 240, 120, 0, 255, 0}));
        QCOMPARE(bar->color().hue, 80);

        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->yOf(60)));
        QCOMPARE(fieldValues(dialog), (QList<int>{80, 240, 60, 0, 128, 0}));

        spectrum->setFocus();
        // Down lowers the saturation by one and Left lowers the hue by one: 80, 240 becomes 79,
        // 239. The luminance stays at 60.
        press(dialog, Qt::Key_Down);
        press(dialog, Qt::Key_Left);
        QCOMPARE(fieldValues(dialog).mid(0, 3), (QList<int>{79, 239, 60}));
        bar->setFocus();
        press(dialog, Qt::Key_Up);
        QCOMPARE(field(dialog, "lum")->value(), 61);
        // The expected colour is computed from the exact triple. Going through rounded RGB values
        // and back could shift a step this small.
        QCOMPARE(dialog.color(), vcl::qt::hslToRgb({79, 239, 61}));
    }

    void spectrumPointsMapBothWays_data() {
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("sat");
        QTest::newRow("bottom left") << 0 << 0;
        QTest::newRow("top right") << 239 << 240;
        QTest::newRow("middle") << 120 << 120;
        QTest::newRow("odd values") << 37 << 199;
    }
    void spectrumPointsMapBothWays() {
        QFETCH(int, hue);
        QFETCH(int, sat);
        ColorSpectrum spectrum;
        const auto [h, s] = spectrum.hueSaturationAt(spectrum.pointOf(hue, sat));
        QCOMPARE(h, hue);
        // At the design size the field has about 180 rows for 241 saturation values, so neighbours
        // can share a row and one step of error is allowed. Its 240 columns give each hue its own,
        // so the hue has to be exact.
        QVERIFY2(std::abs(s - sat) <= 1, qPrintable(QString::number(s)));
        QVERIFY(spectrum.rect().contains(spectrum.pointOf(hue, sat)));
    }

    void tabReachesEveryControl_data() {
        QTest::addColumn<bool>("withEditor");
        QTest::addColumn<QStringList>("controls");
        const QStringList shortForm{"basicColors", "customColors", "defineCustomColors", "ok",
                                    "cancel"};
        QTest::newRow("short form") << false << shortForm;
        // "defineCustomColors" is missing here because the button is disabled once the editor is
        // open, and Tab passes over disabled controls.
        QTest::newRow("with the editor") << true << QStringList{"basicColors",
                                                                "customColors",
                                                                "ok",
                                                                "cancel",
                                                                "spectrum",
                                                                "luminance",
                                                                "hue",
                                                                "sat",
                                                                "lum",
                                                                "red",
                                                                "green",
                                                                "blue",
                                                                "addToCustomColors"};
    }
    void tabReachesEveryControl() {
        QFETCH(bool, withEditor);
        QFETCH(QStringList, controls);
        // The screen pick button exists only on some platforms, so it is expected only where the
        // dialog says it can pick.
        if (withEditor && ColorPickerDialog::canPickFromScreen())
            controls << QStringLiteral("pickFromScreen");
        ColorPickerDialog dialog(choiceOf(0));
        QVERIFY(open(dialog));
        if (withEditor)
            dialog.openEditor();
        basicGrid(dialog)->setFocus();

        QStringList reached;
        // Forty presses are more than two full rounds of the longest list, 14 controls, so the
        // loop needs no test for having come back to the start.
        for (int i = 0; i < 40; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // A field's inner line edit stands for the field.
            if (qobject_cast<QSpinBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            if (!reached.contains(focus->objectName()))
                reached << focus->objectName();
            press(dialog, Qt::Key_Tab);
        }
        // Compared as sets: a missing or an additional control fails the test, but the order in
        // which Tab visits them is not checked.
        QCOMPARE(QSet<QString>(reached.begin(), reached.end()),
                 QSet<QString>(controls.begin(), controls.end()));
    }

    void placement_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        // The dialog is centred across and has a third of the free height above it: (1920 - 500) /
        // 2 = 710 and (1080 - 300) / 3 = 260.
        QTest::newRow("primary") << QRect(0, 0, 1920, 1080) << QSize(500, 300) << QPoint(710, 260);
        QTest::newRow("right of it")
            << QRect(1920, 0, 1280, 1024) << QSize(230, 290) << QPoint(1920 + 525, 244);
        // The screen's own origin has to be added, also when it is negative, as for a screen to
        // the left of or above the primary one.
        QTest::newRow("above and left")
            << QRect(-800, -600, 800, 600) << QSize(200, 150) << QPoint(-800 + 300, -600 + 150);
        // Remainders are dropped: (801 - 100) / 2 = 350.5 gives 350, while (601 - 100) / 3 is
        // exactly 167.
        QTest::newRow("odd remainder")
            << QRect(0, 0, 801, 601) << QSize(100, 100) << QPoint(350, 167);
    }
    void placement() {
        QFETCH(QRect, screen);
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QCOMPARE(ColorPickerDialog::placement(screen, size), at);
    }

    void placedOnTheScreenEachTimeItOpens() {
        QWidget owner;
        owner.resize(100, 100);
        QVERIFY(open(owner));
        ColorPickerDialog dialog(choiceOf(0), &owner);
        // The whole screen area counts, not the part left free by panels, and the dialog's size is
        // taken with its window frame, because pos() refers to the frame's corner too.
        const QRect screen = owner.screen()->geometry();
        QVERIFY(open(dialog));
        QCOMPARE(dialog.pos(), ColorPickerDialog::placement(screen, dialog.frameGeometry().size()));

        // The dialog is moved off its place and made wider by the editor while hidden. Reopening
        // must compute the position again from the new size, rather than keep the old or the moved
        // one.
        dialog.move(dialog.pos() + QPoint(37, 41));
        dialog.hide();
        dialog.openEditor();
        QVERIFY(open(dialog));
        QCOMPARE(dialog.pos(), ColorPickerDialog::placement(screen, dialog.frameGeometry().size()));
    }

    void pickFromScreenOnlyWhereThePlatformAllows() {
        const QString platform = QGuiApplication::platformName();
        const bool readable = platform == "xcb" || platform == "windows" || platform == "cocoa";
        QCOMPARE(ColorPickerDialog::canPickFromScreen(), readable);
        ColorPickerDialog dialog(choiceOf(0));
        QVERIFY(open(dialog));
        dialog.openEditor();
        // Where the screen cannot be read, the button must not exist as a child at all; a hidden
        // or disabled one would fail here.
        QCOMPARE(dialog.findChild<QWidget*>("pickFromScreen") != nullptr, readable);
    }

    void escapeEndsAPickNotTheDialog() {
        ColorPickerDialog dialog(choiceOf(rgb(1, 2, 3)));
        QVERIFY(open(dialog));
        dialog.openEditor();
        // Called directly, because the button for it is not there on every platform the test may
        // run on.
        dialog.startPickFromScreen();
        QVERIFY(dialog.pickingFromScreen());
        // Return would normally accept the dialog. During a pick it must do nothing: the dialog
        // stays open and the pick goes on.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.pickingFromScreen());

        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.pickingFromScreen());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.color(), rgb(1, 2, 3));
        // A mouse grab left behind would keep sending clicks to the dialog after the pick has
        // ended.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);

        // With the pick over, Esc has its usual meaning again and closes the dialog.
        press(dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // Keys sent back to back, with no pause for the event loop between them, as a quick typist or
    // a macro tool sends them: each must have acted before the next one is read.
    void keysTakeEffectInTheOrderPressed_data() {
        QTest::addColumn<bool>("withEditor");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<int>("result");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QList<quint32>>("customs"); // boxes 0 and 1
        const quint32 start = rgb(10, 20, 30);
        const auto alt = [](Qt::Key k) { return QKeyCombination(Qt::AltModifier, k); };
        const auto key = [](Qt::Key k) { return QKeyCombination(k); };
        // Qt's push buttons normally answer a shortcut through animateClick(), which delivers the
        // click later from a timer. With that delay, Enter would close the dialog before the
        // colour had been added.
        QTest::newRow("add, then Enter")
            << true << QList{alt(Qt::Key_A), key(Qt::Key_Return)} << int(QDialog::Accepted) << start
            << QList<quint32>{start, kEmpty};
        // Both presses have to count, filling boxes 0 and 1. The custom colours stay in choice()
        // even though Esc rejects the dialog.
        QTest::newRow("add twice, then Esc")
            << true << QList{alt(Qt::Key_A), alt(Qt::Key_A), key(Qt::Key_Escape)}
            << int(QDialog::Rejected) << start << QList<quint32>{start, start};
        // Alt+D opens the editor, Alt+G moves to the green field, Ctrl+A selects its 20 and the
        // digits make it 255. Each step needs the one before it: a field that is still hidden
        // cannot take the focus.
        QTest::newRow("define, a field's shortcut, a value, Enter")
            << false << QList{alt(Qt::Key_D),
                              alt(Qt::Key_G),
                              QKeyCombination(Qt::ControlModifier, Qt::Key_A),
                              key(Qt::Key_2),
                              key(Qt::Key_5),
                              key(Qt::Key_5),
                              key(Qt::Key_Return)}
            << int(QDialog::Accepted) << rgb(10, 255, 30) << QList<quint32>{kEmpty, kEmpty};
        QTest::newRow("define, add, Enter")
            << false << QList{alt(Qt::Key_D), alt(Qt::Key_A), key(Qt::Key_Return)}
            << int(QDialog::Accepted) << start << QList<quint32>{start, kEmpty};
    }
    void keysTakeEffectInTheOrderPressed() {
        QFETCH(bool, withEditor);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, result);
        QFETCH(quint32, color);
        QFETCH(QList<quint32>, customs);
        ColorPickerDialog dialog(choiceOf(rgb(10, 20, 30)));
        QVERIFY(open(dialog));
        if (withEditor)
            dialog.openEditor();
        dialog.setResult(-1);

        for (const QKeyCombination k : keys)
            press(dialog, k.key(), k.keyboardModifiers());
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.color(), color);
        QCOMPARE(dialog.choice().customColors[0], customs[0]);
        QCOMPARE(dialog.choice().customColors[1], customs[1]);
    }

    // What the dialog draws beside its text is designed for 96 pixels per inch and grows with the
    // text on a denser screen: run under QT_FONT_DPI=144 too, where it is half as large again.
    void geometryGrowsWithTheText() {
        ColorPickerDialog dialog(choiceOf(0));
        QVERIFY(open(dialog));
        dialog.openEditor();
        // The scale comes from the height of the dialog's own font, so boxes and fields grow in
        // step with the text beside them.
        const vcl::qt::TextScale scale = vcl::qt::textScaleOf(dialog.font());
        if (vcl::screenPixelsPerInch() == 96)
            QCOMPARE(scale(1000), 1000);
        else
            QVERIFY2(std::abs(scale(96) - vcl::screenPixelsPerInch()) <= 10,
                     qPrintable(QStringLiteral("text grows %1/%2 for %3 dpi")
                                    .arg(scale.textHeight)
                                    .arg(scale.designTextHeight)
                                    .arg(vcl::screenPixelsPerInch())));

        for (ColorSwatchGrid* grid : {basicGrid(dialog), customGrid(dialog)}) {
            QCOMPARE(grid->boxRect(0).size(), QSize(scale(20), scale(16)));
            const QRect last = grid->boxRect(grid->count() - 1);
            // Box and gap are scaled and rounded first and multiplied afterwards, which keeps the
            // boxes evenly spaced. Unscaled, a step is 26 by 22, so the last basic box starts at
            // (7 * 26, 5 * 22) = (182, 110) from the first.
            QCOMPARE(last.topLeft() - grid->boxRect(0).topLeft(),
                     QPoint((grid->columns() - 1) * (scale(20) + scale(6)),
                            (grid->rows() - 1) * (scale(16) + scale(6))));
            QVERIFY(grid->rect().contains(last));
        }
        auto* spectrum = part<ColorSpectrum>(dialog, "spectrum");
        // The 2 extra pixels are added after scaling and do not grow with the text: unscaled, the
        // widget is 242 by 182.
        QCOMPARE(spectrum->size(), QSize(scale(240) + 2, scale(180) + 2));
        QCOMPARE(part<LuminanceBar>(dialog, "luminance")->height(), spectrum->height());
        QCOMPARE(part<QFrame>(dialog, "sample")->size(), QSize(scale(64), scale(44)));
        // The picks still land where they are drawn, on the larger field too.
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, spectrum->pointOf(37, 199));
        QCOMPARE(spectrum->hue(), 37);
        QVERIFY(std::abs(spectrum->saturation() - 199) <= 1);
        clickBox(basicGrid(dialog), 47);
        QCOMPARE(basicGrid(dialog)->selectedIndex(), 47);
    }

    void choiceIsThisRunsWork() {
        ColorPickerDialog dialog(choiceOf(0, {{0, 0x111111}}));
        QVERIFY(open(dialog));
        // No custom box is selected at this point, so the add goes to the first empty one, box 1,
        // and leaves the colour in box 0 alone.
        clickBox(basicGrid(dialog), 5);
        dialog.addToCustomColors();
        // Selecting box 0 makes it the target of the next add, which replaces 0x111111. The top
        // byte of 0xFF222222 is dropped from both the current colour and the stored one.
        clickBox(customGrid(dialog), 0);
        dialog.setColor(0xFF222222);
        dialog.addToCustomColors();

        const ColorChoice c = dialog.choice();
        QCOMPARE(c.color, 0x222222u);
        QCOMPARE(c.customColors[0], 0x222222u);
        QCOMPARE(c.customColors[1], ColorPickerDialog::basicColors()[5]);
        QCOMPARE(c.customColors[2], kEmpty);
    }
};

int main(int argc, char** argv) {
    // As the program runs it: the layer fits its windows to the screen's density, Qt does not.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt reads the scaling variable while the application object is being set up, so it has to be
    // in the environment before this line.
    QApplication app(argc, argv);
    TestColorPickerDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_colorpickerdialog.moc"
