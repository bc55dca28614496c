/*
 * Drives a TEdit on a TForm and the Qt EntryField behind it from either side, and checks that the
 * other side follows. Before each test a fresh form and edit are built and a handler is attached
 * that gathers the text at every change. The tests then set text through the edit or send keys to
 * the widget, and compare the gathered texts with what the widget holds. A handler or list altered
 * by one test is set anew for the next.
 */
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/qt/Native.h"

#include "vcl/qt/entry/EntryField.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace vcl;

class TestEdit : public QObject {
    Q_OBJECT
    std::unique_ptr<TForm> form;
    // Nothing here deletes it: it is made on the form, and the pointer must not be used once
    // cleanup has reset the form.
    TEdit* edit = nullptr;
    std::vector<std::string> seen; // the text at each change event

    // The cast is unchecked, so it holds only while the edit's native widget is an EntryField.
    vcl::qt::EntryField* widget() const {
        return static_cast<vcl::qt::EntryField*>(qt::nativeWidget(*edit));
    }

private slots:
    void init() {
        form = std::make_unique<TForm>(nullptr);
        edit = new TEdit(form.get());
        edit->load({.left = 5, .top = 26, .width = 121, .height = 21, .text = "start"});
        // One object runs all the tests, so texts from the previous one are dropped. The load
        // above comes before the handler is attached, so "start" is not recorded.
        seen.clear();
        edit->onChange = [this](TObject* sender) {
            // A mismatch returns from this lambda only: the text goes unrecorded and the test
            // itself runs on.
            QCOMPARE(sender, static_cast<TObject*>(edit));
            seen.push_back(edit->text());
        };
    }
    void cleanup() { form.reset(); }

    void settingFiresOnceInsideTheCall() {
        edit->setText("0xFF8000AA");
        // No events are processed in between, so a change delivered later through the event loop
        // would fail here.
        QCOMPARE(seen, std::vector<std::string>{"0xFF8000AA"});
        QCOMPARE(widget()->text(), "0xFF8000AA");
        edit->setText("0xFF8000AA");
        QCOMPARE(seen.size(), 1u);
        // Case counts: a different text.
        edit->setText("0xff8000AA");
        QCOMPARE(seen.size(), 2u);
    }

    void userEditsFireOnceEach() {
        // With everything selected the typed letter replaces "start", so the first event is "a"
        // and not "starta".
        widget()->selectAll();
        QTest::keyClick(widget(), 'a');
        QTest::keyClick(widget(), Qt::Key_Backspace);
        QApplication::clipboard()->setText("pasted");
        widget()->paste();
        widget()->undo();
        // The undo takes back the paste alone, which brings back the empty text that Backspace
        // left.
        QCOMPARE(seen, (std::vector<std::string>{"a", "", "pasted", ""}));
    }

    void aChangeHandlerMaySetTheText() {
        // The handler runs again inside its own setText: "startx" is recorded, then "fixed", and
        // the inner setText("fixed") changes nothing, which ends the recursion.
        edit->onChange = [this](TObject*) {
            seen.push_back(edit->text());
            edit->setText("fixed");
        };
        // Typed after the text, which the field holds selected until it first has the focus.
        QTest::keyClick(widget(), Qt::Key_End);
        QTest::keyClick(widget(), 'x');
        QCOMPARE(seen, (std::vector<std::string>{"startx", "fixed"}));
        QCOMPARE(widget()->text(), "fixed");
    }

    void noLengthLimit() {
        const std::string longText(100000, 'x');
        edit->setText(longText);
        QCOMPARE(widget()->text().size(), qsizetype(longText.size()));
        // Moves the cursor without selecting, so the 'y' is added to the text, making 100001
        // characters, and replaces none of it.
        widget()->end(false);
        QTest::keyClick(widget(), 'y');
        QCOMPARE(edit->text().size(), longText.size() + 1);
    }

    // Edits of many characters, by the keys that make them: each leaves the text and the cursor
    // where the field's own edit would, fires one change with the whole text, and is undone by
    // Ctrl+Z with one change more.
    void bigEditsByKey() {
        const QString big(100000, QLatin1Char('p'));
        struct Case {
            const char* about;
            QString start;
            int selectFrom, selectLength; // no selection: the cursor at selectFrom
            int key;
            Qt::KeyboardModifiers modifiers;
            QString clipboard;
            QString expected;
            int cursor;
        };
        // The cursor belongs after whatever was inserted: a paste at 2 in "abcd" ends at 2 +
        // 100000, and "hi" pasted over a selection from 1 ends at 3.
        const Case cases[] = {
            {"paste at the cursor", "abcd", 2, 0, Qt::Key_V, Qt::ControlModifier, big,
             "ab" + big + "cd", 2 + int(big.size())},
            {"paste over a selection", "abcdef", 1, 3, Qt::Key_V, Qt::ControlModifier, big,
             "a" + big + "ef", 1 + int(big.size())},
            {"paste by Shift+Insert", "", 0, 0, Qt::Key_Insert, Qt::ShiftModifier, big, big,
             int(big.size())},
            {"a short paste over a big selection", "<" + big + ">", 1, int(big.size()), Qt::Key_V,
             Qt::ControlModifier, "hi", "<hi>", 3},
            {"delete a big selection",
             "<" + big + ">",
             1,
             int(big.size()),
             Qt::Key_Delete,
             {},
             {},
             "<>",
             1},
            {"backspace over a big selection",
             big,
             0,
             int(big.size()),
             Qt::Key_Backspace,
             {},
             {},
             "",
             0},
            {"type over a big selection",
             big + "!",
             0,
             int(big.size()),
             Qt::Key_Z,
             {},
             {},
             "z!",
             1},
            {"cut a big selection",
             "<" + big + ">",
             1,
             int(big.size()),
             Qt::Key_X,
             Qt::ControlModifier,
             {},
             "<>",
             1},
        };
        for (const Case& c : cases) {
            const QByteArray about = c.about;
            edit->setText(c.start.toStdString());
            // Set in every case, even to nothing, so that no case pastes an earlier one's text and
            // the big text found after a cut can only come from that cut.
            QApplication::clipboard()->setText(c.clipboard);
            if (c.selectLength)
                widget()->setSelection(c.selectFrom, c.selectLength);
            else
                widget()->setCursorPosition(c.selectFrom);
            // Cleared after the setup, whose setText fires a change of its own.
            seen.clear();
            // A simulated key carries its text separately; only the plain letter types one, the
            // others being commands.
            const QString typed = c.key == Qt::Key_Z ? QStringLiteral("z") : QString();
            QTest::sendKeyEvent(QTest::Click, widget(), Qt::Key(c.key), typed, c.modifiers);
            QVERIFY2(widget()->text() == c.expected, about);
            QVERIFY2(seen == std::vector<std::string>{c.expected.toStdString()}, about);
            QVERIFY2(widget()->cursorPosition() == c.cursor, about);
            if (c.key == Qt::Key_X)
                QVERIFY2(QApplication::clipboard()->text() == big, about);
            QTest::keyClick(widget(), Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(widget()->text() == c.start, about);
            QVERIFY2(seen.size() == 2 && seen.back() == c.start.toStdString(), about);
        }
    }

    void malformedUtf8IsStoredAsTheFieldHoldsIt() {
        // The literal is split because a 'b' straight after \xff would be read as another hex
        // digit.
        edit->setText("a\xff"
                      "b");
        QCOMPARE(edit->text(), widget()->text().toStdString());
        const auto events = seen.size();
        edit->setText("a\xff"
                      "b");
        // The same malformed bytes again are no change, though they differ from the text now
        // stored.
        QCOMPARE(seen.size(), events);
    }

    void wholeTextSelectedOnTheFirstFocusOnly() {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(qt::nativeWindow(*form)));
        widget()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(widget()->hasFocus());
        QCOMPARE(widget()->selectedText(), "start");
        // Dropped so that a selection found at the end could only come from the second focus.
        widget()->deselect();
        widget()->clearFocus();
        widget()->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(!widget()->hasSelectedText());
    }
};

QTEST_MAIN(TestEdit)
#include "test_edit.moc"
