// The entry field as a screen reader reads and edits it, in-process as the bridge does, and the
// events that tell the reader what changed, caught where the bridge would take them.

#include "vcl/qt/entry/EntryField.h"
#include "vcl/qt/entry/EntryFieldAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

using vcl::qt::EntryField;

namespace {

/// What a reader learns from one event of the field's.
struct Seen {
    // A field keeps its default of -1 or an empty string when the event has no such value, so a
    // caret event leaves position at -1.
    QAccessible::Event type = QAccessible::InvalidEvent;
    int position = -1; // where the text changed
    QString removed{};
    QString inserted{};
    int cursor = -1; // of a caret or selection event
    int selectionStart = -1;
    int selectionEnd = -1;
    // Equality takes in each field, the unset ones too: an expected removal matches only if the
    // event heard carried no inserted text, selection or cursor.
    bool operator==(const Seen&) const = default;
};

// Builds an expected event for comparison with what record() noted. The fields not named keep
// their defaults, which record() must have left alone as well.
Seen inserted(int position, const QString& text) {
    return {.type = QAccessible::TextInserted, .position = position, .inserted = text};
}
Seen removed(int position, const QString& text) {
    return {.type = QAccessible::TextRemoved, .position = position, .removed = text};
}
Seen updated(int position, const QString& was, const QString& is) {
    return {.type = QAccessible::TextUpdated, .position = position, .removed = was, .inserted = is};
}
// A dropped selection is written selected(-1, -1, cursor): both ends at -1, with the cursor still
// told.
Seen selected(int start, int end, int cursor) {
    return {.type = QAccessible::TextSelectionChanged,
            .cursor = cursor,
            .selectionStart = start,
            .selectionEnd = end};
}

// Makes the failure messages of the case tables, where QVERIFY2 would otherwise give only the
// name. Texts are cut to 20 units so that a long one doesn't swamp the message.
QByteArray describe(const QList<Seen>& list) {
    QByteArray out;
    for (const Seen& seen : list)
        out += QByteArray::number(int(seen.type)) + " at " + QByteArray::number(seen.position) +
               " -\"" + seen.removed.left(20).toUtf8() + "\" +\"" +
               seen.inserted.left(20).toUtf8() + "\" cursor " + QByteArray::number(seen.cursor) +
               " selection " + QByteArray::number(seen.selectionStart) + ".." +
               QByteArray::number(seen.selectionEnd) + "; ";
    return out;
}

// In the order heard. record() adds to it, and the tests call forget() just before the act they
// judge, so that the setup's events don't count.
QList<Seen> events;
// The field whose events are kept. It is null outside a test, so nothing the window's building or
// destruction sends for the field is noted.
QObject* watched = nullptr;
// Where the reader last heard the cursor went. The bridge passes on a change of the text as a
// change only, so it comes from the caret events alone.
int caretHeard = -1;
// Counted apart from events because the tests allow one caret event at most per act, a limit that
// caretHeard, which holds just the last, can't show.
int caretEvents = 0;

// Takes each announcement, drops those of other objects, and copies out the values so that nothing
// here holds on to the event. The event's type tells which subclass it is, and each static_cast
// rests on that.
void record(QAccessibleEvent* event) {
    if (event->object() != watched)
        return;
    Seen seen{.type = event->type()};
    // Qt's text change events carry a cursor position too, as subclasses of the cursor event. It
    // isn't read here, or a change would pass for word of the cursor.
    if (event->type() == QAccessible::TextCaretMoved) {
        caretHeard = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        ++caretEvents;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        seen.position = e->changePosition();
        seen.inserted = e->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        seen.position = e->changePosition();
        seen.removed = e->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        seen.position = e->changePosition();
        seen.removed = e->textRemoved();
        seen.inserted = e->textInserted();
        break;
    }
    case QAccessible::TextCaretMoved:
        seen.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
    // Both a selection made and one dropped arrive as this type; the ends tell them apart.
    case QAccessible::TextSelectionChanged: {
        const auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        seen.cursor = e->cursorPosition();
        seen.selectionStart = e->selectionStart();
        seen.selectionEnd = e->selectionEnd();
        break;
    }
    default:
        return; // focus, names, states: not the text's
    }
    events.append(seen);
}

// The text changes alone, in order. Caret and selection events come in between and may vary in
// number, so the tests compare this list exactly and check the others by their last value.
QList<Seen> changes() {
    QList<Seen> out;
    for (const Seen& seen : events)
        if (seen.type == QAccessible::TextInserted || seen.type == QAccessible::TextRemoved ||
            seen.type == QAccessible::TextUpdated)
            out.append(seen);
    return out;
}

// No cursor can stand at -1, so after this caretHeard == -1 means that no caret event has come
// since.
void forget() {
    events.clear();
    caretHeard = -1;
    caretEvents = 0;
}

// The last one counts because an act may pass through several selections on its way. An empty
// result never equals an expected event, so a selection event that didn't come fails the
// comparison.
std::optional<Seen> lastSelection() {
    for (auto it = events.crbegin(); it != events.crend(); ++it)
        if (it->type == QAccessible::TextSelectionChanged)
            return *it;
    return std::nullopt;
}

const QString kSmile = QStringLiteral("\U0001F600"); // two UTF-16 units

} // namespace

// Each test, and each row of a data-driven one, gets a new window from init() with the field
// focused and holding "0x12", and loses it in cleanup(). The tests act through the accessible
// interface or by keys, then compare the field itself with what record() heard.
class TestEntryFieldAccessible : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    // Owned by window as its child, so it is valid only from init() until cleanup() resets the
    // window.
    EntryField* field = nullptr;

    // Asked of Qt at each use, as a bridge would. Qt keeps the interface in its cache and owns it,
    // so callers must not delete it.
    QAccessibleInterface* iface() const { return QAccessible::queryAccessibleInterface(field); }
    QAccessibleTextInterface* textOf() const { return iface()->textInterface(); }
    QAccessibleEditableTextInterface* editOf() const { return iface()->editableTextInterface(); }

private slots:
    // Runs once, before the first init(). The listener then stays for all the tests, and watched
    // decides whose events are kept.
    void initTestCase() {
        // Offscreen no bridge turns Qt's accessibility on, and an update handler hears nothing.
        vcl::qt::setAnnouncementListener(record);
    }

    void init() {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new EntryField(window.get());
        field->setAccessibleName(QStringLiteral("Colour code"));
        layout->addWidget(field);
        window->resize(300, 60);
        window->show();
        window->activateWindow();
        // A widget has focus only in the active window, so without this wait the focused state
        // would depend on timing. If the wait fails, Qt Test doesn't run the test itself.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        // The text leaves the cursor at its end, 4, which the tests that place no cursor of their
        // own start from.
        field->setText(QStringLiteral("0x12"));
        // Set after the setup, so that the events of setText() above are not taken for the test's.
        watched = field;
        forget();
    }
    void cleanup() {
        // Cleared first, so that events sent while the field is being destroyed match nothing.
        watched = nullptr;
        window.reset();
    }

    // What the bridge reads first: an editable line of text named by its label, with the text
    // as its value and the interfaces that read and edit it.
    void readsAsAnEditableLine() {
        field->setText(QStringLiteral("0x000000AA"));
        QAccessibleInterface* a = iface();
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Colour code"));
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("0x000000AA"));
        const QAccessible::State s = a->state();
        QVERIFY(s.editable);
        QVERIFY(s.selectableText);
        QVERIFY(s.focusable);
        QVERIFY(s.focused);
        QVERIFY(!s.multiLine);
        QVERIFY(!s.readOnly);
        QVERIFY(!s.hasPopup);
        QVERIFY(!s.disabled);

        QVERIFY(textOf());
        QVERIFY(editOf());
        QCOMPARE(textOf()->characterCount(), 10);
        // The end is exclusive: 2 to 4 gives the units at 2 and 3.
        QCOMPARE(textOf()->text(2, 4), QStringLiteral("00"));
        // The end as -1, or past the text, is the end of the text.
        QCOMPARE(textOf()->text(8, -1), QStringLiteral("AA"));
        QCOMPARE(textOf()->text(8, 99), QStringLiteral("AA"));
        // A start past the end gives an empty string; the two are not swapped, as setSelection()
        // and deleteText() treat them.
        QCOMPARE(textOf()->text(5, 3), QString());

        // Plain text has no attributes, and is one run of them: asking at offset 3 gives the whole
        // range, 0 to 10.
        int start = 0, end = 0;
        QCOMPARE(textOf()->attributes(3, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, 10);

        field->clearFocus();
        // The state is fetched again after each change, since a State is a value and the earlier
        // copy would still say focused.
        QVERIFY(!iface()->state().focused);
        field->setEnabled(false);
        QVERIFY(iface()->state().disabled);
    }

    void cursorAndSelectionThroughTheInterface() {
        field->setText(QStringLiteral("0x12AB"));
        QAccessibleTextInterface* t = textOf();
        t->setCursorPosition(3);
        QCOMPARE(field->cursorPosition(), 3);
        QCOMPARE(t->cursorPosition(), 3);
        // A position past the text is brought back to its end, here 6.
        t->setCursorPosition(99);
        QCOMPARE(field->cursorPosition(), 6);
        QCOMPARE(t->selectionCount(), 0);

        // -5 is an answer no call gives, so a value left unwritten would show.
        int start = -5, end = -5;
        t->setSelection(0, 2, 5);
        QCOMPARE(field->selectedText(), QStringLiteral("12A"));
        QCOMPARE(field->cursorPosition(), 5);
        QCOMPARE(t->selectionCount(), 1);
        t->selection(0, &start, &end);
        QCOMPARE(start, 2);
        QCOMPARE(end, 5);
        // The field has one selection: there is no second to read or set.
        t->selection(1, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 0);
        // Setting the selection with index 1 must leave the one at index 0 as it was, not replace
        // it.
        t->setSelection(1, 0, 1);
        QCOMPARE(field->selectedText(), QStringLiteral("12A"));

        // An end before the start selects backwards, the cursor at the end given.
        t->setSelection(0, 5, 1);
        QCOMPARE(field->selectedText(), QStringLiteral("x12A"));
        QCOMPARE(field->cursorPosition(), 1);
        // The ends are read in text order whichever way the selection was made: set as 5 to 1,
        // read as 1 to 5.
        t->selection(0, &start, &end);
        QCOMPARE(start, 1);
        QCOMPARE(end, 5);

        // Only the selection goes, not the text: addSelection() below still finds "AB" at 4.
        t->removeSelection(0);
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(t->selectionCount(), 0);
        t->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 0);

        // The end is clamped as the cursor was, so 4 to 99 selects 4 to 6.
        t->addSelection(4, 99);
        QCOMPARE(field->selectedText(), QStringLiteral("AB"));
    }

    // Each edit a reader makes is one change of the field's, one undo step, and one event that
    // says what changed where.
    void editingThroughTheInterface() {
        using Edit = std::function<void(QAccessibleEditableTextInterface*)>;
        struct Case {
            const char* name;
            Edit edit;
            QString text;
            int cursor;
            // An empty list says that the edit does nothing: no event, no textChanged, and no undo
            // step to try.
            QList<Seen> seen;
        };
        // All start from "0x12" with the cursor at 4. An insertion leaves the cursor after the new
        // text, so "FF" at 2 ends at 4; a deletion leaves it at the lower end, in whichever order
        // the ends were given. The edits of nothing leave it where it was.
        const QList<Case> cases = {
            {"insert", [](auto* e) { e->insertText(2, "FF"); }, "0xFF12", 4, {inserted(2, "FF")}},
            {"insert past the end",
             [](auto* e) { e->insertText(99, "!"); },
             "0x12!",
             5,
             {inserted(4, "!")}},
            {"delete", [](auto* e) { e->deleteText(1, 3); }, "02", 1, {removed(1, "x1")}},
            {"delete backwards", [](auto* e) { e->deleteText(3, 1); }, "02", 1, {removed(1, "x1")}},
            {"replace",
             [](auto* e) { e->replaceText(2, 4, "AB"); },
             "0xAB",
             4,
             {updated(2, "12", "AB")}},
            {"replace everything",
             [](auto* e) { e->replaceText(0, -1, "x"); },
             "x",
             1,
             {updated(0, "0x12", "x")}},
            {"insert nothing", [](auto* e) { e->insertText(2, ""); }, "0x12", 4, {}},
            {"delete nothing", [](auto* e) { e->deleteText(3, 3); }, "0x12", 4, {}},
        };
        for (const Case& c : cases) {
            field->setText(QStringLiteral("0x12"));
            forget();
            // Made after setText(), whose own signal would otherwise be counted as the edit's.
            QSignalSpy changed(field, &EntryField::textChanged);
            c.edit(editOf());
            QVERIFY2(field->text() == c.text, c.name);
            QVERIFY2(changed.count() == (c.seen.isEmpty() ? 0 : 1), c.name);
            QVERIFY2(field->cursorPosition() == c.cursor, c.name);
            QVERIFY2(changes() == c.seen,
                     (QByteArray(c.name) + ": " + describe(changes())).constData());
            // A single undo must bring all of the text back. A replacement done as a deletion and
            // an insertion in two steps would stop at "0x" here instead of "0x12".
            if (!c.seen.isEmpty()) {
                field->undo();
                QVERIFY2(field->text() == QStringLiteral("0x12"), c.name);
            }
        }

        // A reader edits only where the user could.
        field->setEnabled(false);
        // The last case changed nothing, so the field still holds "0x12" and any "z" would be this
        // call's.
        editOf()->insertText(0, "z");
        QCOMPARE(field->text(), QStringLiteral("0x12"));
    }

    // Each row becomes a run of boundaries(). An expected range of -1 to -1 means there is no such
    // item; an empty string with a real range, such as 15 to 15, is an empty item at that place.
    void boundaries_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("which"); // 0 at, -1 before, 1 after the offset
        // The Qt enum travels as an int, and boundaries() casts it back.
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");

        // 0x12 ab, cd. Ef
        // 0    5  8 10  14
        const QString t = QStringLiteral("0x12 ab, cd. Ef");
        const int word = QAccessible::WordBoundary, ch = QAccessible::CharBoundary,
                  sentence = QAccessible::SentenceBoundary, line = QAccessible::LineBoundary;
        auto row = [](const char* name, QString text, int which, int boundary, int offset,
                      QString expected, int start, int end) {
            QTest::newRow(name) << text << which << boundary << offset << expected << start << end;
        };
        row("word at its start", t, 0, word, 0, "0x12", 0, 4);
        row("word at its last letter", t, 0, word, 3, "0x12", 0, 4);
        row("space between words", t, 0, word, 4, " ", 4, 5);
        row("punctuation and space as one", t, 0, word, 8, ", ", 7, 9);
        // The end of the text, 15, still belongs to the last word, while as a character it is an
        // empty item, as a row further down shows.
        row("word at the end of the text", t, 0, word, 15, "Ef", 13, 15);
        row("before a word's start", t, -1, word, 5, " ", 4, 5);
        // "Before" counts from the start of the item that holds the offset, not from the offset. 6
        // lies in "ab", which starts at 5, so the answer is the space at 4 and not the "a".
        row("before inside a word", t, -1, word, 6, " ", 4, 5);
        row("before the first word", t, -1, word, 2, "", -1, -1);
        // The end itself holds no item, so what comes before it is the last word, the same one
        // that "at" gives there.
        row("before the end", t, -1, word, 15, "Ef", 13, 15);
        row("after a word", t, 1, word, 5, ", ", 7, 9);
        row("after the last word", t, 1, word, 13, "", -1, -1);
        row("after the end", t, 1, word, 15, "", -1, -1);

        row("character", t, 0, ch, 1, "x", 1, 2);
        row("character at the end", t, 0, ch, 15, "", 15, 15);
        row("character before", t, -1, ch, 1, "0", 0, 1);
        row("character before the start", t, -1, ch, 0, "", -1, -1);
        row("character before the end", t, -1, ch, 15, "f", 14, 15);
        row("character after", t, 1, ch, 13, "f", 14, 15);
        row("character after the last", t, 1, ch, 14, "", -1, -1);

        // A sentence takes its trailing space with it: the full stop is at 11, the space at 12,
        // and the next sentence starts at 13.
        row("sentence", t, 0, sentence, 3, "0x12 ab, cd. ", 0, 13);
        row("sentence after", t, 1, sentence, 3, "Ef", 13, 15);
        row("sentence before", t, -1, sentence, 14, "0x12 ab, cd. ", 0, 13);

        // One line: the line is the whole text, with nothing before it or after.
        row("line", t, 0, line, 7, t, 0, 15);
        row("paragraph", t, 0, QAccessible::ParagraphBoundary, 0, t, 0, 15);
        row("whole text", t, 0, QAccessible::NoBoundary, 15, t, 0, 15);
        row("line before", t, -1, line, 7, "", -1, -1);
        row("line after", t, 1, line, 7, "", -1, -1);
        // With no text, offset 0 is both start and end, and so valid: the item is empty at 0 to 0,
        // not missing.
        row("line of no text", "", 0, line, 0, "", 0, 0);
        row("word of no text", "", 0, word, 0, "", 0, 0);

        // The text has 15 units, so 15 is the last offset allowed and 16 is the first that isn't.
        row("offset past the text", t, 0, ch, 16, "", -1, -1);
        row("negative offset", t, 0, word, -1, "", -1, -1);

        // A character is what a user sees as one, however many units it takes.
        const QString s = QStringLiteral("a") + kSmile + QStringLiteral("b");
        // In units the "a" is at 0, the pair at 1 and 2, and the "b" at 3.
        row("surrogate pair", s, 0, ch, 1, kSmile, 1, 3);
        // An offset inside the pair goes back to its start, so half a character is never returned.
        row("second half of a pair", s, 0, ch, 2, kSmile, 1, 3);
        row("after a character before a pair", s, 1, ch, 0, kSmile, 1, 3);
        row("before a character after a pair", s, -1, ch, 3, kSmile, 1, 3);
        // The letter and the combining accent are two code points, and neither is a surrogate, so
        // keeping pairs together isn't enough to pass this row.
        row("accent on its letter", QStringLiteral("e\u0301x"), 0, ch, 0, "e\u0301", 0, 2);
    }
    void boundaries() {
        QFETCH(QString, text);
        QFETCH(int, which);
        QFETCH(int, boundary);
        QFETCH(int, offset);
        QFETCH(QString, expected);
        QFETCH(int, start);
        QFETCH(int, end);
        field->setText(text);
        const auto type = QAccessible::TextBoundaryType(boundary);
        // Neither -1 nor a real offset, so a call that leaves the range unwritten fails even where
        // nothing is expected.
        int s = -5, e = -5;
        const QString got = which < 0   ? textOf()->textBeforeOffset(offset, type, &s, &e)
                            : which > 0 ? textOf()->textAfterOffset(offset, type, &s, &e)
                                        : textOf()->textAtOffset(offset, type, &s, &e);
        QCOMPARE(got, expected);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }

    // In a long text the items come out where they are in the whole text, however far from its
    // start, and an item longer than the stretch first looked at comes out whole.
    void boundariesInALongText() {
        // Makes 300,000 units in which each "ab" starts at a multiple of 3, so up to the first
        // insertion the expected offsets follow by arithmetic.
        QString text;
        for (int i = 0; i < 100'000; ++i)
            text += QStringLiteral("ab ");
        const int longWord = 150'000; // a multiple of 3: the start of an "ab"
        const QString w(5000, QLatin1Char('w'));
        text.insert(longWord, w + QLatin1Char(' '));
        // The insertion above moved what follows by 5001 units. 250,002 less 5001 is 245,001,
        // again a multiple of 3, so the pair lands just before an "ab" and splits none.
        const int pair = 250'002;
        text.insert(pair, kSmile);
        // A word whose apostrophe comes just where the stretch first looked at ends: cut there, its
        // start would read as a word of its own.
        const int apostrophe = int(text.size());
        // The name apostrophe holds the word's start; the mark itself is 256 units further on. The
        // word has 259 units, and the 1200 added after it keep it away from the end of the text.
        const QString elided = QString(256, QLatin1Char('a')) + QStringLiteral("'bc");
        text += elided + QStringLiteral(" ab").repeated(400);
        field->setText(text);
        QAccessibleTextInterface* t = textOf();
        int s = 0, e = 0;

        // 90,001 is the "b" of the word that starts at 90,000.
        QCOMPARE(t->textAtOffset(90'001, QAccessible::WordBoundary, &s, &e), QStringLiteral("ab"));
        QCOMPARE(s, 90'000);
        QCOMPARE(e, 90'002);
        QCOMPARE(t->textAfterOffset(90'001, QAccessible::WordBoundary, &s, &e),
                 QStringLiteral(" "));
        QCOMPARE(s, 90'002);
        QCOMPARE(t->textBeforeOffset(90'000, QAccessible::WordBoundary, &s, &e),
                 QStringLiteral(" "));
        QCOMPARE(s, 89'999);

        // The first, a middle and the last unit of the long word must each give the whole of it,
        // so the search has to reach far to the right, to both sides, and far to the left.
        for (int offset : {longWord, longWord + 2500, longWord + 4999}) {
            QCOMPARE(t->textAtOffset(offset, QAccessible::WordBoundary, &s, &e), w);
            QCOMPARE(s, longWord);
            QCOMPARE(e, longWord + 5000);
        }
        // Here the offset is on the space before the long word; below it is on the "ab" after it,
        // with the space at 5000 between them.
        QCOMPARE(t->textAfterOffset(longWord - 1, QAccessible::WordBoundary, &s, &e), w);
        QCOMPARE(t->textBeforeOffset(longWord + 5001, QAccessible::WordBoundary, &s, &e),
                 QStringLiteral(" "));
        QCOMPARE(s, longWord + 5000);

        // A pair far into the text, reached from either side.
        QCOMPARE(t->textAtOffset(pair + 1, QAccessible::CharBoundary, &s, &e), kSmile);
        QCOMPARE(s, pair);
        QCOMPARE(t->textAfterOffset(pair - 1, QAccessible::CharBoundary, &s, &e), kSmile);
        QCOMPARE(t->textBeforeOffset(pair + 2, QAccessible::CharBoundary, &s, &e), kSmile);

        QCOMPARE(t->textAtOffset(apostrophe, QAccessible::WordBoundary, &s, &e), elided);
        QCOMPARE(s, apostrophe);

        // With no full stop in it the text is one sentence, the whole of it.
        QCOMPARE(t->textAtOffset(200'000, QAccessible::SentenceBoundary, &s, &e), text);
        QCOMPARE(s, 0);
        QCOMPARE(e, t->characterCount());
    }

    // On the screen: each character's cell where the field draws it, and back.
    void charactersOnTheScreen() {
        field->setText(QStringLiteral("0x12AB"));
        window->move(40, 30);
        QAccessibleTextInterface* t = textOf();
        for (int i = 0; i < 6; ++i) {
            const QRect local = field->characterRect(i);
            QVERIFY(!local.isEmpty());
            const QRect cell = t->characterRect(i);
            // The field answers in its own coordinates and the interface in those of the screen,
            // so only the corner is mapped and the size stays.
            QCOMPARE(cell, QRect(field->mapToGlobal(local.topLeft()), local.size()));
            // Either half of a character is that character's.
            const QPoint left(cell.left() + 1, cell.center().y());
            // One pixel in from the edge, so as not to touch the neighbour. Hit testing for a
            // cursor would round the right half up to i + 1; a character's offset must not.
            const QPoint right(cell.right() - 1, cell.center().y());
            QCOMPARE(t->offsetAtPoint(left), i);
            QCOMPARE(t->offsetAtPoint(right), i);
        }
        const QRect first = t->characterRect(0);
        window->move(140, 80);
        // The window moved from 40, 30 to 140, 80, and the cell must follow by 100 and 50. A
        // position remembered from before the move would fail.
        QCOMPARE(t->characterRect(0), first.translated(100, 50));
        const QRect onScreen = QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
        // A point outside the field is on no character, and must not be taken for the nearest one.
        QCOMPARE(t->offsetAtPoint(onScreen.topLeft() - QPoint(5, 5)), -1);
        QCOMPARE(t->offsetAtPoint(onScreen.bottomRight() + QPoint(5, 5)), -1);
    }

    // A reader that asks to see a stretch of a long text finds it drawn.
    void scrollsToASubstring() {
        field->setText(QString(2000, QLatin1Char('a')));
        // Puts the start in view, so 1500 is far outside a window 300 pixels wide until the call
        // scrolls to it.
        field->setCursorPosition(0);
        textOf()->scrollToSubstring(1500, 1505);
        // The cursor moves to the start of the stretch as well, not to its end.
        QCOMPARE(field->cursorPosition(), 1500);
        const QRect cell = field->characterRect(1500);
        QVERIFY(!cell.isEmpty());
        QVERIFY(field->rect().contains(cell));
    }

    // What the user's keys change, the reader hears: the change with its place and its text,
    // and where the cursor ended.
    void userEditsAreAnnounced() {
        struct Case {
            const char* name;
            QString text;
            // Runs before forget(), so what it announces isn't counted; only act is judged.
            std::function<void(EntryField*)> prepare;
            std::function<void(EntryField*)> act;
            QList<Seen> seen;
            int cursor;
        };
        auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            // Captures by value, because the function returned is called long after k and m are
            // gone.
            return [k, m](EntryField* f) { QTest::keyClick(f, k, m); };
        };
        auto cursorAt = [](int p) { return [p](EntryField* f) { f->setCursorPosition(p); }; };
        // A negative length selects backwards: 2 and -2 select 0 to 2 with the cursor at 0.
        auto selecting = [](int from, int length) {
            return [from, length](EntryField* f) { f->setSelection(from, length); };
        };
        const QString smile = QStringLiteral("a") + kSmile;
        // A change that both takes and puts text is one update, not a removal and an insertion. It
        // gives the whole of what was replaced: "0x12" set to "0xFF" is an update at 0 of all four
        // units, though the first two are the same.
        const QList<Case> cases = {
            {"type at the end",
             "0x12",
             cursorAt(4),
             [](EntryField* f) { QTest::keyClicks(f, "3"); },
             {inserted(4, "3")},
             5},
            {"type inside",
             "0x12",
             cursorAt(2),
             [](EntryField* f) { QTest::keyClicks(f, "F"); },
             {inserted(2, "F")},
             3},
            {"backspace", "0x12", cursorAt(4), key(Qt::Key_Backspace), {removed(3, "2")}, 3},
            {"delete", "0x12", cursorAt(0), key(Qt::Key_Delete), {removed(0, "0")}, 0},
            {"backspace a pair",
             smile,
             cursorAt(3),
             key(Qt::Key_Backspace),
             {removed(1, kSmile)},
             1},
            {"type over a selection",
             "0x12",
             selecting(2, 2),
             [](EntryField* f) { QTest::keyClicks(f, "F"); },
             {updated(2, "12", "F")},
             3},
            {"delete a selection",
             "0x12",
             selecting(2, -2),
             key(Qt::Key_Backspace),
             {removed(0, "0x")},
             0},
            {"paste over a selection",
             "0x12",
             selecting(1, 2),
             [](EntryField* f) {
                 QApplication::clipboard()->setText("AB");
                 QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
             },
             {updated(1, "x1", "AB")},
             3},
            {"cut",
             "0x12",
             selecting(0, 2),
             key(Qt::Key_X, Qt::ControlModifier),
             {removed(0, "0x")},
             0},
            {"undo",
             "0x12",
             [](EntryField* f) { QTest::keyClicks(f, "3"); },
             key(Qt::Key_Z, Qt::ControlModifier),
             {removed(4, "3")},
             4},
            {"set by the program",
             "0x12",
             cursorAt(1),
             [](EntryField* f) { f->setText("0xFF"); },
             {updated(0, "0x12", "0xFF")},
             4},
            {"cleared",
             "0x12",
             cursorAt(1),
             [](EntryField* f) { f->clear(); },
             {removed(0, "0x12")},
             0},
        };
        for (const Case& c : cases) {
            field->setText(c.text);
            c.prepare(field);
            // Noted before the act, since the edit itself drops the selection.
            const bool wasSelected = field->hasSelectedText();
            const int before = field->cursorPosition();
            forget();
            c.act(field);
            QVERIFY2(changes() == c.seen,
                     (QByteArray(c.name) + ": " + describe(changes())).constData());
            QVERIFY2(field->cursorPosition() == c.cursor, c.name);
            // Silence is allowed only if the cursor ended where it began. Pasting "AB" over 1 to 3
            // starts and ends at 3, so no caret event is needed; typing at the end goes from 4 to
            // 5 and must be heard.
            QVERIFY2(caretHeard == c.cursor || (caretHeard == -1 && c.cursor == before), c.name);
            // A stop on the way, such as the one between deleting a selection and putting the new
            // text, must not be announced.
            QVERIFY2(caretEvents <= 1, c.name);
            // A reader that heard of a selection hears that it went with the text.
            if (wasSelected)
                QVERIFY2(lastSelection() == selected(-1, -1, c.cursor),
                         (QByteArray(c.name) + ": " + describe(events)).constData());
        }
    }

    // A move of the cursor is heard where it ends; a selection, by its ends and the cursor; and
    // neither is taken for a change of the text.
    void cursorAndSelectionAreAnnounced() {
        struct Case {
            const char* name;
            std::function<void(EntryField*)> act;
            // Where the cursor must end, both in the field and in the last caret event.
            int cursor;
            std::optional<Seen> selection; // the last selection event, if one must come
        };
        auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            return [k, m](EntryField* f) { QTest::keyClick(f, k, m); };
        };
        // Each case starts from "0x12" with the cursor at 4 and nothing selected, so shift+left
        // selects 3 to 4 with the cursor at 3.
        const QList<Case> cases = {
            {"left", key(Qt::Key_Left), 3, std::nullopt},
            {"home", key(Qt::Key_Home), 0, std::nullopt},
            {"shift+left", key(Qt::Key_Left, Qt::ShiftModifier), 3, selected(3, 4, 3)},
            {"shift+home", key(Qt::Key_Home, Qt::ShiftModifier), 0, selected(0, 4, 0)},
            {"select all", key(Qt::Key_A, Qt::ControlModifier), 4, selected(0, 4, 4)},
            {"selection dropped",
             [](EntryField* f) {
                 // Leaves the cursor at 4, so the only move to announce is the one to 1, while the
                 // selection is heard twice: made, then dropped.
                 f->selectAll();
                 f->setCursorPosition(1);
             },
             1, selected(-1, -1, 1)},
            {"cursor set by a reader", [this](EntryField*) { textOf()->setCursorPosition(2); }, 2,
             std::nullopt},
            {"selection set by a reader", [this](EntryField*) { textOf()->setSelection(0, 1, 3); },
             3, selected(1, 3, 3)},
        };
        for (const Case& c : cases) {
            field->setText(QStringLiteral("0x12"));
            forget();
            const int before = field->cursorPosition();
            c.act(field);
            QVERIFY2(changes().isEmpty(), c.name);
            QVERIFY2(field->cursorPosition() == c.cursor, c.name);
            // A cursor that stayed needs no word of it.
            QVERIFY2(caretHeard == c.cursor || (caretHeard == -1 && c.cursor == before), c.name);
            QVERIFY2(caretEvents <= 1, c.name);
            // Where no selection is expected this isn't checked, so a stray selection event in
            // such a case passes.
            if (c.selection)
                QVERIFY2(lastSelection() == c.selection,
                         (QByteArray(c.name) + ": " + describe(events)).constData());
            // Told once: a second word of the same cursor or selection is chatter.
            const qsizetype heard = events.size();
            // Calls the announcers by hand with nothing changed since the act. They have to know
            // what was last told and stay silent, so the count must not grow.
            vcl::qt::announceCursor(field);
            vcl::qt::announceSelection(field);
            QVERIFY2(events.size() == heard, c.name);
        }
    }

    // A paste of megabytes reaches the reader as it is, once, and the field stays readable.
    void aBigPasteIsAnnouncedOnce() {
        // 4 << 20 is 4,194,304 units.
        const QString big(4 << 20, QLatin1Char('7'));
        // Between "0x" and "12", so the paste has text on both sides and its position can be told
        // from either end.
        field->setCursorPosition(2);
        QApplication::clipboard()->setText(big);
        forget();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const QList<Seen> seen = changes();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].type, QAccessible::TextInserted);
        QCOMPARE(seen[0].position, 2);
        // A plain comparison, because QCOMPARE would try to print both texts on a failure.
        QVERIFY(seen[0].inserted == big);
        // The 4 are the units of "0x12", which the paste must leave in place around it.
        QCOMPARE(textOf()->characterCount(), int(big.size()) + 4);
        int s = 0, e = 0;
        // 3 << 20 is 3,145,728, well inside the pasted text, which runs from 2 to 4,194,306.
        QCOMPARE(textOf()->textAtOffset(3 << 20, QAccessible::CharBoundary, &s, &e),
                 QStringLiteral("7"));
        QCOMPARE(s, 3 << 20);
    }
};

// Supplies main() with the application object and runs the slots. The class is declared in a .cpp,
// so the code moc generates for it has to be included here, after the class.
QTEST_MAIN(TestEntryFieldAccessible)
#include "test_EntryFieldAccessible.moc"
