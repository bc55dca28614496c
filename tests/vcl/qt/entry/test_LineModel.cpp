// The entry field's line on its own: its undo history's memory budget, which no key sequence on a
// field reaches in a test's time, and long random runs of edits and steps held against
// QLineEdit's, which the field's tables of cases, each a few keys long, do not make.
#include "vcl/qt/entry/LineModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <random>

using vcl::qt::LineModel;
using Typing = LineModel::Typing;

namespace {

// The characters a random text is made of: letters, blanks, the marks that end a word, controls
// (shown as blanks), and graphemes of more than one UTF-16 unit or code point.
const QString kPieces[] = {
    u"a"_qs,  u"b"_qs,          u"Z"_qs,       u"ж"_qs,      u" "_qs,
    u"  "_qs, u"."_qs,          u","_qs,       u"-"_qs,      u"\t"_qs,
    u"\n"_qs, u"\U0001F600"_qs, u"e\u0301"_qs, u"\u0301"_qs, u"\U0001F1E9\U0001F1EA"_qs,
};

// Counts the steps an undo can take back, and leaves them undone.
int undoable(LineModel& line) {
    int steps = 0;
    for (; line.isUndoAvailable(); ++steps)
        line.undo();
    return steps;
}

// A text of `length` characters, each three bytes in UTF-8 and two in UTF-16.
QString wide(qsizetype length, int which) {
    return QString(length, QChar(char16_t(u'\u4E00' + which)));
}

// How the line differs from the line edit after the same actions; empty where it does not.
QString difference(const QLineEdit& edit, const LineModel& line) {
    const QString was = u"\"%1\" cursor %2 selection %3+%4 undo %5 redo %6"_qs;
    const QString lineEdit = was.arg(edit.text())
                                 .arg(edit.cursorPosition())
                                 .arg(edit.selectionStart())
                                 .arg(edit.selectionLength())
                                 .arg(edit.isUndoAvailable())
                                 .arg(edit.isRedoAvailable());
    const QString model = was.arg(line.text())
                              .arg(line.cursor())
                              .arg(line.hasSelection() ? line.selectionStart() : -1)
                              .arg(line.selectionEnd() - line.selectionStart())
                              .arg(line.isUndoAvailable())
                              .arg(line.isRedoAvailable());
    return lineEdit == model ? QString()
                             : u"\n  line edit: "_qs + lineEdit + u"\n  line:      "_qs + model;
}

} // namespace

class TestLineModel : public QObject {
    Q_OBJECT

private slots:
    // Each step costs what it keeps: past the budget the oldest go, and the count that stays
    // follows the steps' size both ways, so that the history neither forgets too soon nor grows.
    void budgetKeepsTheNewestSteps_data() {
        QTest::addColumn<int>("length"); // of the text each step replaces
        QTest::addColumn<bool>("undoFirst");
        QTest::newRow("small steps") << 500 << false;
        QTest::newRow("small steps, some undone and dropped") << 500 << true;
        QTest::newRow("big steps, kept in UTF-8") << int(LineModel::kBigEdit) << false;
        QTest::newRow("big steps, some undone and dropped") << int(LineModel::kBigEdit) << true;
    }
    void budgetKeepsTheNewestSteps() {
        QFETCH(int, length);
        QFETCH(bool, undoFirst);
        // Big steps keep three bytes a character, in UTF-8; the rest two.
        const qsizetype cost = length >= LineModel::kBigEdit ? 3 * length : 2 * length;
        const qsizetype budget = 20 * cost;
        LineModel line(budget);
        int made = 0;
        const auto fill = [&](int steps) {
            for (int i = 0; i < steps; ++i, ++made)
                line.replace(0, line.size(), wide(length, made % 20), Typing::None);
        };
        fill(60);
        if (undoFirst) {
            // The undone steps go when an edit follows, and so does what they cost.
            for (int i = 0; i < 15; ++i)
                line.undo();
            fill(60);
        }
        QVERIFY(line.historyBytes() <= budget);
        const QString last = line.text();
        const int kept = undoable(line);
        QVERIFY2(kept >= 17 && kept <= 20, qPrintable(QString::number(kept)));
        // What the oldest step kept that is still there comes back whole.
        QCOMPARE(line.text(), wide(length, (made - 1 - kept) % 20));
        QVERIFY(line.historyBytes() <= budget);
        while (line.isRedoAvailable())
            line.redo();
        QCOMPARE(line.text(), last);
    }

    // One step over the whole budget stays while it is the newest, and goes as soon as it is not.
    void stepOverTheBudget() {
        LineModel line(1000);
        line.replace(0, 0, wide(5000, 0), Typing::None);
        line.replace(0, line.size(), u"x"_qs, Typing::None);
        QVERIFY(line.isUndoAvailable());
        line.undo();
        QCOMPARE(line.text(), wide(5000, 0));
        line.redo();
        line.replace(1, 1, u"y"_qs, Typing::None);
        QCOMPARE(undoable(line), 1);
        QCOMPARE(line.text(), u"x"_qs);
    }

    // What the history keeps of a big removal in UTF-8 is handed on, for the primary selection to
    // offer: exactly the removed text, and only from the change that made the step.
    void bigRemovalInUtf8() {
        LineModel line;
        const QString big =
            u"ab\U0001F600e\u0301"_qs.repeated(LineModel::kBigEdit / 5 + 1) + u"end"_qs;
        line.replace(0, 0, big, Typing::None);
        LineModel::Change change = line.replace(0, line.size(), u"x"_qs, Typing::Insert);
        QCOMPARE(change.removed, big);
        QCOMPARE(change.removedUtf8, big.toUtf8());
        change = line.undo();
        QCOMPARE(line.text(), big);
        QVERIFY(change.removedUtf8.isEmpty());
        change = line.replace(0, 2, QString(), Typing::Insert);
        QVERIFY(change.removedUtf8.isEmpty()); // small: kept as it is
        line.undo();
        line.undo();
        line.redo();
        QCOMPARE(line.text(), big);
    }

    // Random runs of typing, erasing, moves and steps held against a QLineEdit's: the text, the
    // cursor, the selection and whether there is anything to undo, after each. A run that parts
    // says how to replay it. (How a QLineEdit groups its undo steps when typing, erasing and
    // undoing interleave is its own; the field's tables hold the rules the field keeps.)
    void randomRunsAgainstALineEdit() {
        std::mt19937 random(20250105);
        QLineEdit edit;
        for (int run = 0; run < 500; ++run) {
            LineModel line;
            const QString start = startLine(random, line);
            edit.setText(start);
            QString log = u"run %1 from \"%2\":"_qs.arg(run).arg(start);
            for (int step = 0; step < 40; ++step) {
                log += u' ' + play(random, line, &edit);
                const QString differs = difference(edit, line);
                QVERIFY2(differs.isEmpty(), qPrintable(log + differs));
            }
        }
    }

    // However edits, undos and redos interleave, the history is one line of texts: undoing all
    // of it passes through them back to the text it began from, and redoing all of it passes
    // through the same ones again.
    void randomRunsUndoneAndRedone() {
        std::mt19937 random(20250106);
        for (int run = 0; run < 500; ++run) {
            LineModel line;
            const QString start = startLine(random, line);
            QString log = u"run %1 from \"%2\":"_qs.arg(run).arg(start);
            for (int step = 0; step < 40; ++step)
                log += u' ' + play(random, line, nullptr);
            while (line.isRedoAvailable())
                line.redo();
            QStringList texts{line.text()};
            while (line.isUndoAvailable()) {
                line.undo();
                texts.prepend(line.text());
            }
            QVERIFY2(texts.first() == start, qPrintable(log + u"\n  undone: "_qs + texts.first()));
            for (qsizetype i = 1; i < texts.size(); ++i) {
                line.redo();
                QVERIFY2(line.text() == texts[i],
                         qPrintable(log + u"\n  redo %1: "_qs.arg(i) + line.text()));
            }
            QVERIFY(!line.isRedoAvailable());
        }
    }

private:
    static QString startLine(std::mt19937& random, LineModel& line) {
        QString start;
        for (int i = int(random() % 8); i > 0; --i)
            start += kPieces[random() % std::size(kPieces)];
        line.replace(0, 0, start, Typing::None);
        line.clearHistory();
        return start;
    }

    // A position to move to, never between the halves of a surrogate pair: a QLineEdit stops
    // there, where the field never does.
    static int somewhere(std::mt19937& random, const LineModel& line) {
        int at = int(random() % (line.size() + 1));
        return line.splitsPair(at) ? at - 1 : at;
    }

    static void removeSelection(LineModel& line) {
        line.replace(line.selectionStart(), line.selectionEnd(), {}, Typing::Insert);
    }

    // One action on the line, as the field's keys take it, and on `edit` if there is one, by its
    // API; without one, an undo or a redo may be among them.
    static QString play(std::mt19937& random, LineModel& line, QLineEdit* edit) {
        const bool mark = random() % 2, forward = random() % 2;
        const auto action = random() % (edit ? 8 : 10);
        switch (action) {
        case 0:
        case 1: {
            const QString typed = kPieces[random() % std::size(kPieces)];
            if (edit)
                edit->insert(typed);
            line.replace(line.selectionStart(), line.selectionEnd(), typed, Typing::Insert);
            return u"type(\"%1\")"_qs.arg(typed);
        }
        case 2:
            if (edit)
                edit->backspace();
            if (line.hasSelection())
                removeSelection(line);
            else if (line.cursor() > 0)
                line.replace(line.codePointBefore(line.cursor()), line.cursor(), {},
                             Typing::Backspace);
            return u"backspace"_qs;
        case 3: {
            if (edit)
                edit->del();
            const int next = line.neighbour(line.cursor(), true, false);
            if (line.hasSelection())
                removeSelection(line);
            else if (next != line.cursor())
                line.replace(line.cursor(), next, {}, Typing::Delete);
            return u"delete"_qs;
        }
        case 4: {
            const int at = somewhere(random, line);
            if (edit)
                edit->setCursorPosition(at);
            line.select(at, at);
            return u"move(%1)"_qs.arg(at);
        }
        case 5: {
            const int from = somewhere(random, line), to = somewhere(random, line);
            if (edit)
                edit->setSelection(from, to - from);
            line.select(from, to);
            return u"select(%1, %2)"_qs.arg(from).arg(to);
        }
        case 6:
        case 7: {
            const bool byWords = action == 7;
            if (edit && byWords)
                forward ? edit->cursorWordForward(mark) : edit->cursorWordBackward(mark);
            else if (edit)
                forward ? edit->cursorForward(mark) : edit->cursorBackward(mark);
            const int to = line.neighbour(line.cursor(), forward, byWords);
            line.select(mark ? line.anchor() : to, to);
            return u"%1%2(%3)"_qs.arg(byWords ? u"word" : u"", forward ? u"right" : u"left")
                .arg(mark);
        }
        case 8:
            if (line.isUndoAvailable())
                line.undo();
            return u"undo"_qs;
        default:
            if (line.isRedoAvailable())
                line.redo();
            return u"redo"_qs;
        }
    }
};

QTEST_MAIN(TestLineModel)
#include "test_LineModel.moc"
