/*
 * Checks that a colour dialog takes over a colour and custom colours only from a run that ends
 * confirmed. Some tests put a runner in place of the real window: Execute hands it a working
 * ColorChoice to edit, and its bool answer decides whether the edits are kept. Others run the real
 * modal window; since Execute blocks there, a zero timer queued beforehand acts from inside the
 * dialog's event loop and leaves what it saw in locals, compared after Execute returns. ChangeLog
 * listens for property changes throughout its own lifetime.
 */
#include "vcl/ColorDialog.h"
#include "vcl/qt/colordialog/ColorPickerDialog.h"
#include "vcl/qt/colordialog/ColorSwatchGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

using vcl::ColorChoice;
using vcl::TColorDialog;
using vcl::TComponent;
using vcl::qt::ColorPickerDialog;
using vcl::qt::ColorSwatchGrid;

namespace {

// A plain number, so that it fits the quint32 columns of the data tables as well as comparisons
// with a slot.
constexpr quint32 kEmpty = ColorChoice::kEmptySlot.value();

// Records every reported property change, so that a test sees what a run really changed.
class ChangeLog {
public:
    // The observer is set on the class, not on one component, so changes of every component land
    // here. Tests that set a starting colour build the log after that call, or it would be counted
    // as a change of the run.
    ChangeLog() {
        TComponent::setChangeObserver([this](const TComponent&, std::string_view property) {
            entries.emplace_back(property);
        });
    }
    // Clears the observer, which holds a pointer to this log, before the entries go. It does not
    // put back an earlier observer, so two logs must not overlap in time.
    ~ChangeLog() { TComponent::setChangeObserver(nullptr); }
    // A copy would share the one observer, and the first of the two to be destroyed would end the
    // recording for both.
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    std::vector<std::string> entries;
};

using Changes = std::vector<std::string>;

// Sends the click to the native window, so that Qt applies modal blocking before it picks the
// widget under the point. A click sent to the widget itself would skip that check and reach a
// button behind a modal dialog. The window must have been shown, since it needs a window handle.
void clickThroughWindow(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

} // namespace

class TestColorDialog : public QObject {
    Q_OBJECT
private slots:
    void createsNoWidget() {
        TComponent owner(nullptr);
        auto* dialog = new TColorDialog(&owner);
        // The list covers hidden widgets too, so a widget left alive by anything run earlier would
        // also fail this.
        QVERIFY(QApplication::allWidgets().isEmpty());
        QCOMPARE(dialog->color(), 0u);
        for (vcl::Rgb slot : dialog->customColors())
            QCOMPARE(slot, kEmpty);
    }

    void setColorReportsOnlyAChange() {
        TColorDialog dialog(nullptr);
        ChangeLog log;
        dialog.setColor(0x123456);
        QCOMPARE(dialog.color(), 0x123456u);
        QCOMPARE(log.entries, Changes{"Color"});
        // Setting the same value again must leave the log at its one entry.
        dialog.setColor(0x123456);
        QCOMPARE(log.entries, Changes{"Color"});
    }

    void keepsWhatIsConfirmedOnly_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<quint32>("picked");
        QTest::addColumn<quint32>("expectedColor");
        QTest::addColumn<quint32>("expectedSlot3");
        QTest::addColumn<int>("colorChanges");
        QTest::newRow("confirmed") << true << 0x00FF00u << 0x00FF00u << 0xABCDEFu << 1;
        // The runner edits the working choice in this row too; the old colour 0x0000FF and an
        // empty slot 3 show that a false answer discards both edits.
        QTest::newRow("cancelled") << false << 0x00FF00u << 0x0000FFu << kEmpty << 0;
        QTest::newRow("confirmed, same colour: custom colours kept, nothing reported")
            << true << 0x0000FFu << 0x0000FFu << 0xABCDEFu << 0;
    }
    void keepsWhatIsConfirmedOnly() {
        QFETCH(bool, confirm);
        QFETCH(quint32, picked);
        QFETCH(quint32, expectedColor);
        QFETCH(quint32, expectedSlot3);
        QFETCH(int, colorChanges);
        TColorDialog dialog(nullptr);
        dialog.setColor(0x0000FF);
        ChangeLog log;
        dialog.setRunner([&](ColorChoice& working) {
            working.color = picked;
            working.customColors[3] = 0xABCDEF;
            return confirm;
        });

        QCOMPARE(dialog.Execute(), confirm);
        QCOMPARE(dialog.color(), expectedColor);
        QCOMPARE(dialog.customColors()[3], expectedSlot3);
        QCOMPARE(dialog.customColors()[4], kEmpty);
        QCOMPARE(log.entries.size(), std::size_t(colorChanges));
        if (colorChanges)
            QCOMPARE(log.entries.front(), std::string("Color"));
    }

    // Run one gets 0x111111 and confirms 0x111112, stored in slot 1 because the slot index is the
    // number of runs so far. Run two gets that, makes 0x111113 in slot 2 and is cancelled. Run
    // three must therefore start from 0x111112 with slot 2 still empty.
    void eachRunStartsFromWhatWasKept() {
        TColorDialog dialog(nullptr);
        dialog.setColor(0x111111);
        std::vector<ColorChoice> seen;
        bool confirm = true;
        dialog.setRunner([&](ColorChoice& working) {
            seen.push_back(working);
            working.color = working.color.value() + 1;
            working.customColors[seen.size()] = working.color;
            return confirm;
        });
        QVERIFY(dialog.Execute());
        // The runner captured this flag by reference, so the change turns the following runs into
        // cancelled ones without a new runner.
        confirm = false;
        QVERIFY(!dialog.Execute());
        QVERIFY(!dialog.Execute());

        QCOMPARE(seen.size(), std::size_t(3));
        QCOMPARE(seen[0].color, 0x111111u);
        QCOMPARE(seen[1].color, 0x111112u);
        QCOMPARE(seen[1].customColors[1], 0x111112u);
        // The second run was cancelled: the third sees nothing of it.
        QCOMPARE(seen[2].color, 0x111112u);
        QCOMPARE(seen[2].customColors[2], kEmpty);
        QCOMPARE(dialog.customColors()[2], kEmpty);
    }

    // The real dialog, run modally on the active window and scripted from inside its own loop.
    void theRealDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Enter keeps the colour and the custom colour")
            << int(Qt::Key_Return) << true;
        QTest::newRow("Esc rolls both back") << int(Qt::Key_Escape) << false;
    }
    void theRealDialog() {
        QFETCH(int, key);
        QFETCH(bool, confirmed);
        QWidget mainWindow;
        auto* button = new QPushButton(QStringLiteral("Press"), &mainWindow);
        mainWindow.resize(200, 100);
        mainWindow.show();
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        int presses = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++presses; });

        TColorDialog dialog(nullptr);
        dialog.setColor(0x0000FF);
        const vcl::Rgb basic5 = ColorPickerDialog::basicColors()[5];
        // These start at values the checks below reject, so a callback that never got to the
        // dialog cannot pass unnoticed.
        QWidget* parent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        vcl::Rgb openedWith = 0;
        QTimer::singleShot(0, this, [&] {
            auto* shown = qobject_cast<ColorPickerDialog*>(QApplication::activeModalWidget());
            if (!shown || !QTest::qWaitForWindowActive(shown))
                return;
            parent = shown->parentWidget();
            modality = shown->windowModality();
            openedWith = shown->color();
            // Blocked while the dialog runs: sent as the window system would send it.
            clickThroughWindow(button);
            auto* basic = shown->findChild<ColorSwatchGrid*>(QStringLiteral("basicColors"));
            QTest::mouseClick(basic, Qt::LeftButton, {}, basic->boxRect(5).center());
            shown->addToCustomColors();
            QWidget* focus = QApplication::focusWidget();
            // The key goes to the focused widget, as a user's would, and has to work its way from
            // there to the dialog.
            QTest::keyClick(focus ? focus : shown, Qt::Key(key));
            // If the key did not close the dialog, this ends its loop, so the Enter row fails on
            // the answer instead of hanging.
            if (shown->isVisible())
                shown->reject();
        });
        ChangeLog log;

        QCOMPARE(dialog.Execute(), confirmed);
        QCOMPARE(parent, &mainWindow);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(openedWith, 0x0000FFu);
        QCOMPARE(presses, 0);
        QCOMPARE(dialog.color(), confirmed ? basic5 : 0x0000FFu);
        QCOMPARE(dialog.customColors()[0], confirmed ? basic5 : kEmpty);
        // The confirmed run also fills custom slot 0, yet the colour is the one change reported.
        QCOMPARE(log.entries, confirmed ? Changes{"Color"} : Changes{});
        // Hidden once the caller has had the answer, on the next pass of the event loop; kept,
        // hidden, until the next run, for a screen reader still reading this one.
        QCoreApplication::sendPostedEvents();
        const auto kept = mainWindow.findChildren<ColorPickerDialog*>();
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept[0]->isHidden());
        // The same click that was blocked during the run now arrives, which shows that the hidden
        // dialog no longer holds the window modal.
        clickThroughWindow(button);
        QCOMPARE(presses, 1);
    }

    // The dialog names a colour as the program asks, by its channels where the program does not,
    // and says the channels as the layer does.
    void theRealDialogSpeaksInTheComponentsWords_data() {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("name");
        // The number is the value of pure red: red sits in the lowest byte, so 0x0000FF is 255.
        QTest::newRow("named by the program") << true << "colour 255";
        QTest::newRow("not named: by its channels") << false << "red 255, green 0, blue 0";
    }
    void theRealDialogSpeaksInTheComponentsWords() {
        QFETCH(bool, named);
        QFETCH(QString, name);
        TColorDialog dialog(nullptr);
        if (named)
            dialog.onNameColor = [](vcl::Rgb c) { return "colour " + std::to_string(c.value()); };
        dialog.setColor(0x0000FF);
        QString heardName, heardDescription;
        QTimer::singleShot(0, this, [&] {
            auto* shown = qobject_cast<ColorPickerDialog*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            auto* basic = shown->findChild<ColorSwatchGrid*>(QStringLiteral("basicColors"));
            const auto& colors = ColorPickerDialog::basicColors();
            // A box's place among the grid's accessible children is its index in basicColors, so
            // the position found here picks the child to ask.
            const auto red = std::find(colors.begin(), colors.end(), vcl::Rgb(255, 0, 0));
            QAccessibleInterface* box =
                QAccessible::queryAccessibleInterface(basic)->child(int(red - colors.begin()));
            heardName = box->text(QAccessible::Name);
            heardDescription = box->text(QAccessible::Description);
            shown->reject();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(heardName, name);
        QCOMPARE(heardDescription, QStringLiteral("red 255, green 0, blue 0; row 3, column 1"));
    }
};

QTEST_MAIN(TestColorDialog)
#include "test_colordialog.moc"
