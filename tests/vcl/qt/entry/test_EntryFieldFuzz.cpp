// The entry field against QLineEdit on random sequences: what no table of cases thought of. A seed
// gives a start text and a sequence of keys, clicks, drags, drops, pastes, input-method events and
// API calls; the sequence is played on a QLineEdit and on the field, set up alike, and what each
// step leaves is compared as the case table compares it. A sequence that makes them differ is cut
// down to the fewest steps that still do, and reported with its seed.
//
// A short fixed range of seeds runs with the tests. More on demand, by the environment:
//   QCG_FUZZ_SEED     the first seed (1)
//   QCG_FUZZ_COUNT    how many sequences (200)
//   QCG_FUZZ_STEPS    the most steps in a sequence (24)
//   QCG_FUZZ_ALL=1    reports every sequence that differs, not only the first
//   QCG_FUZZ_VERBOSE=1 prints what each step left in either field
// A reported seed with QCG_FUZZ_COUNT=1 plays that sequence again, step by step the same.
#include "FieldPair.h"

#include <QTextBoundaryFinder>

#include <random>

using namespace entrytest;

namespace {

// Where the field means to differ from a QLineEdit, each with the test that holds the field to
// what it does instead. A step of one of these kinds, from a state the rule names, ends the
// comparison of its sequence: what follows may follow from it.
enum class Kind {
    Other,
    WordRemoval,         // Ctrl+Backspace, Ctrl+Delete
    Redo,                // Ctrl+Shift+Z, redo()
    Undo,                // Ctrl+Z, undo(), and offscreen Alt+Backspace
    PlainArrow,          // Left or Right without Shift
    InputSelection,      // an input method's selection
    Replacement,         // an input method's text in place of some of the text
    ClickComposing,      // a click while an input method composes
    EditComposing,       // a key that edits while an input method composes, but Delete
    DeleteComposing,     // Delete while an input method composes a character of one code unit
    DeleteComposingLong, // ... of more
    MoveComposing,       // a key that moves while an input method composes
    WordMoveComposing,   // ... by a word
};
struct Deliberate {
    Kind kind;
    const char* why;
    bool (*applies)(const State& before);
};
bool always(const State&) {
    return true;
}
bool selected(const State& s) {
    return !s.selected.isEmpty();
}
bool offscreenSelected(const State& s) {
    return selected(s) && (QGuiApplication::platformName() == QLatin1String("offscreen") ||
                           s.text.isRightToLeft());
}
bool hasPair(const State& s) {
    return std::any_of(s.text.begin(), s.text.end(), [](QChar c) { return c.isSurrogate(); });
}
// Within two characters of either end, where the replacements drawn can reach past it.
bool nearAnEnd(const State& s) {
    return s.cursor < 2 || s.cursor + 2 >= s.text.size() || selected(s);
}
// A character after the cursor of more than one code unit, or with a mark on it.
bool longCharacterNext(const State& s) {
    if (s.cursor >= s.text.size())
        return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, s.text);
    graphemes.setPosition(s.cursor);
    return graphemes.toNextBoundary() > s.cursor + 1;
}
const Deliberate kDeliberate[] = {
    {Kind::WordRemoval,
     "over a selection, word removal takes the selection; a QLineEdit removes from the "
     "selection's far end a word on (test_EntryField: wordRemovalTakesTheSelection)",
     selected},
    {Kind::Redo,
     "a redo leaves the cursor after what it redid; a QLineEdit's can end past its text's end or "
     "where a cut selection ended (test_EntryField: redoKeepsTheCursorInTheText)",
     always},
    {Kind::InputSelection,
     "an input method's selection between the halves of a surrogate pair: a QLineEdit splits "
     "the pair; the field keeps to whole characters",
     hasPair},
    {Kind::Replacement,
     "an input method's text in place of a stretch that reaches either end of the text, or with "
     "a selection: a QLineEdit leaves part of what it put in selected, or puts it in at another "
     "place after taking the selection out; the field replaces the stretch, or the selection, "
     "and selects nothing",
     nearAnEnd},
    {Kind::Undo,
     "an undo after runs of typing, erasing and deleting interleaved: how a QLineEdit groups "
     "them into steps is its own (test_LineModel: randomRunsAgainstALineEdit; the case table "
     "holds the field's rules)",
     always},
    {Kind::ClickComposing,
     "a click while an input method composes lands where it was in the text; a QLineEdit "
     "reckons it with the composed text in (test_EntryField: aClickWhileComposingLandsInTheText)",
     always},
    {Kind::EditComposing,
     "typing, Backspace, undo or a cut while composing: a QLineEdit leaves what is composed "
     "where it was, away from the cursor, and the typed text after it; the field ends composing "
     "first",
     always},
    {Kind::DeleteComposing,
     "Delete while composing before a character of more code units than one: a QLineEdit "
     "removes as many code units as what is composed begins with, and can split a pair",
     longCharacterNext},
    {Kind::DeleteComposingLong,
     "Delete while composing a character of more code units than one: a QLineEdit removes that "
     "many code units of the text after the cursor, not one character",
     always},
    {Kind::MoveComposing,
     "a move while composing: a QLineEdit steps through what is composed as if it were text "
     "(past its text's end, or as many characters on as what is composed holds); the field "
     "ends the composing and moves in the text (the case table holds the plain ones alike)",
     always},
    {Kind::WordMoveComposing,
     "a move by a word while composing: a QLineEdit steps through what is composed as if it "
     "were text, and lands as many characters off",
     always},
    {Kind::PlainArrow,
     "offscreen, a QLineEdit takes an arrow over a selection as on Windows; the field ends the "
     "selection at its edge, as on the Linux desktops (test_EntryField: "
     "arrowsEndASelectionAtItsEdge, and the case table on an X server). In right-to-left text, "
     "a QLineEdit ends it at its logical start for Left and end for Right; the field at the edge "
     "the arrow points to on the screen",
     offscreenSelected},
};
const Deliberate* deliberate(Kind kind, const State& before) {
    for (const Deliberate& d : kDeliberate)
        if (d.kind == kind && d.applies(before))
            return &d;
    return nullptr;
}

struct Sequence {
    quint64 seed = 0;
    QString start;
    std::vector<Step> steps;
    std::vector<Kind> kinds;
};

// Pieces of text: scripts, marks, pairs, joined emoji, controls and blanks.
const QStringList& pieces() {
    static const QStringList list = {"a",
                                     "hello",
                                     " ",
                                     "  ",
                                     ",",
                                     "-",
                                     "x.y",
                                     "0xFF8000AA",
                                     emoji,
                                     party,
                                     flag,
                                     eAcute,
                                     u"ЖЩ"_qs,
                                     u"привет"_qs,
                                     u"日本語"_qs,
                                     u"שלום"_qs,
                                     u"مرحبا"_qs,
                                     u"👩‍💻"_qs,
                                     u"co\u00ADop"_qs,
                                     u"\u2067שלום\u2069"_qs,
                                     "\t",
                                     "12345",
                                     u"é"_qs};
    return list;
}

class Draw {
public:
    explicit Draw(quint64 seed) : rng_(seed) {}
    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(int percent) { return below(100) < percent; }
    QString piece() { return pieces().at(below(int(pieces().size()))); }
    QString text(int most) {
        if (chance(15))
            return words(1 + below(300));
        QString t;
        const int n = below(most + 1);
        for (int i = 0; i < n; ++i)
            t += piece();
        return t;
    }

private:
    std::mt19937_64 rng_;
};

// A position a call names: a share of the text's length, onto the nearest code point.
int positionIn(const QString& text, int permille) {
    int p = int(qint64(text.size() + 1) * permille / 1000);
    if (p > 0 && p < text.size() && text.at(p).isLowSurrogate() && text.at(p - 1).isHighSurrogate())
        --p;
    return p;
}

Step mouseAtX(int x, int clicks, Qt::KeyboardModifiers modifiers = {}) {
    static const char* names[] = {"", "click", "double click", "triple click"};
    return {QStringLiteral("%1 at x %2%3")
                .arg(names[clicks])
                .arg(x)
                .arg(modifiers ? QStringLiteral(" with Shift") : QString()),
            [=](Field& f) {
                const QPoint p = inWindow(f, {x, f.widget()->height() / 2});
                if (clicks >= 2)
                    QTest::mouseDClick(windowOf(f), Qt::LeftButton, modifiers, p);
                if (clicks != 2)
                    QTest::mouseClick(windowOf(f), Qt::LeftButton, modifiers, p);
            }};
}

Step dragX(int from, int to, bool afterDoubleClick) {
    return {QStringLiteral("%1drag from x %2 to x %3")
                .arg(afterDoubleClick ? "double click and " : "")
                .arg(from)
                .arg(to),
            [=](Field& f) {
                const int y = f.widget()->height() / 2;
                const QPoint start = inWindow(f, {from, y}), stop = inWindow(f, {to, y});
                if (afterDoubleClick)
                    QTest::mouseDClick(windowOf(f), Qt::LeftButton, {}, start);
                QTest::mousePress(windowOf(f), Qt::LeftButton, {}, start);
                QTest::mouseMove(windowOf(f), (start + stop) / 2);
                QTest::mouseMove(windowOf(f), stop);
                QTest::mouseRelease(windowOf(f), Qt::LeftButton, {}, stop);
            }};
}

Step dropAtX(int x, const QString& text) {
    return {QStringLiteral("drop %1 at x %2").arg(quoted(text)).arg(x), [=](Field& f) {
                const QPoint at(x, f.widget()->height() / 2);
                QMimeData data;
                data.setText(text);
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(f.widget(), &enter);
                QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(f.widget(), &move);
                QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(f.widget(), &dropped);
            }};
}

Step pasting(const QString& clip, int code = Qt::Key_V) {
    return {QStringLiteral("clipboard %1, then paste").arg(quoted(clip)), [=](Field& f) {
                QApplication::clipboard()->setText(clip);
                if (code == Qt::Key_Insert)
                    QTest::sendKeyEvent(QTest::Click, f.widget(), Qt::Key_Insert, QString(),
                                        Qt::ShiftModifier);
                else
                    ctrl(code).act(f);
            }};
}

// A key that moves or edits, with the modifiers that give it a meaning.
std::pair<Step, Kind> drawKey(Draw& d) {
    using M = Qt::KeyboardModifier;
    const Qt::KeyboardModifiers mods[] = {
        {}, M::ShiftModifier, M::ControlModifier, M::ControlModifier | M::ShiftModifier};
    const int moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
    switch (d.below(6)) {
    case 0:
    case 1: {
        const int code = moves[d.below(4)];
        const Qt::KeyboardModifiers m = mods[d.below(4)];
        const bool arrow = code == Qt::Key_Left || code == Qt::Key_Right;
        return {m & M::ControlModifier ? ctrl(code, m & M::ShiftModifier) : key(code, m),
                arrow && m == Qt::NoModifier ? Kind::PlainArrow : Kind::Other};
    }
    case 2:
        return {key(d.chance(50) ? Qt::Key_Backspace : Qt::Key_Delete), Kind::Other};
    case 3: {
        const int code = d.chance(50) ? Qt::Key_Backspace : Qt::Key_Delete;
        return {ctrl(code), Kind::WordRemoval};
    }
    case 4: {
        const int letters[] = {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_Z, Qt::Key_K, Qt::Key_U};
        const int letter = letters[d.below(6)];
        return {ctrl(letter), letter == Qt::Key_Z ? Kind::Undo : Kind::Other};
    }
    default: {
        const std::pair<Step, Kind> others[] = {
            {key(Qt::Key_Backspace, M::AltModifier), Kind::Undo},
            {key(Qt::Key_Delete, M::ShiftModifier), Kind::Other},
            {ctrl(Qt::Key_Insert), Kind::Other},
            {ctrl(Qt::Key_Z, M::ShiftModifier), Kind::Redo},
            {key(Qt::Key_Up), Kind::Other},
            {key(Qt::Key_Return, {}, "\r"), Kind::Other},
        };
        return others[d.below(6)];
    }
    }
}

std::pair<Step, Kind> drawCall(Draw& d) {
    const int a = d.below(1001), b = d.below(1001);
    switch (d.below(10)) {
    case 0: {
        const QString t = d.text(4);
        return {call("setText(" + quoted(t) + ")", [=](Field& f) { f.setText(t); }), Kind::Other};
    }
    case 1:
        return {call(QStringLiteral("setCursorPosition(%1‰)").arg(a),
                     [=](Field& f) { f.setCursorPosition(positionIn(f.text(), a)); }),
                Kind::Other};
    case 2:
        return {call(QStringLiteral("setSelection(%1‰, to %2‰)").arg(a).arg(b),
                     [=](Field& f) {
                         const int from = positionIn(f.text(), a);
                         f.setSelection(from, positionIn(f.text(), b) - from);
                     }),
                Kind::Other};
    case 3: {
        const QString t = d.piece();
        return {call("insert(" + quoted(t) + ")", [=](Field& f) { f.insert(t); }), Kind::Other};
    }
    case 4:
        return {call("selectAll()", [](Field& f) { f.selectAll(); }), Kind::Other};
    case 5: {
        const bool mark = d.chance(50);
        return {call(QStringLiteral("home(%1)").arg(mark), [=](Field& f) { f.home(mark); }),
                Kind::Other};
    }
    case 6: {
        const bool mark = d.chance(50);
        return {call(QStringLiteral("end(%1)").arg(mark), [=](Field& f) { f.end(mark); }),
                Kind::Other};
    }
    case 7:
        return {call("undo()", [](Field& f) { f.undo(); }), Kind::Undo};
    case 8:
        return {call("redo()", [](Field& f) { f.redo(); }), Kind::Redo};
    default:
        return d.chance(50)
                   ? std::pair{call("deselect()", [](Field& f) { f.deselect(); }), Kind::Other}
                   : std::pair{call("clear()", [](Field& f) { f.clear(); }), Kind::Other};
    }
}

// What an input method composes, then what comes while it does, then the method letting go.
void drawComposing(Draw& d, Sequence& s) {
    const QString preedit = d.chance(50) ? u"にほ"_qs : d.piece();
    const int cursor = d.below(int(preedit.size()) + 1);
    s.steps.push_back(composing(preedit, cursor, d.chance(85)));
    s.kinds.push_back(Kind::Other);
    const auto follow = [&](Step step, Kind kind) {
        s.steps.push_back(std::move(step));
        s.kinds.push_back(kind);
    };
    using M = Qt::KeyboardModifier;
    switch (d.below(8)) {
    case 0:
        follow(inputMethod(d.piece()), Kind::Other);
        break;
    case 1:
        follow(key(Qt::Key_Backspace), Kind::EditComposing);
        break;
    case 2: {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, preedit);
        const bool longFirst = graphemes.toNextBoundary() > 1;
        follow(key(Qt::Key_Delete), longFirst ? Kind::DeleteComposingLong : Kind::DeleteComposing);
        break;
    }
    case 3:
        follow(mouseAtX(d.below(240), 1), Kind::ClickComposing);
        break;
    case 4:
        follow(type(d.piece()), Kind::EditComposing);
        break;
    case 5: {
        const int letters[] = {Qt::Key_Z,         Qt::Key_X,      Qt::Key_K, Qt::Key_U,
                               Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_V};
        follow(ctrl(letters[d.below(7)]), Kind::EditComposing);
        break;
    }
    default: {
        const int moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
        const int code = moves[d.below(4)];
        const Qt::KeyboardModifiers m[] = {
            {}, M::ShiftModifier, M::ControlModifier, M::ControlModifier | M::ShiftModifier};
        const Qt::KeyboardModifiers mod = m[d.below(4)];
        const bool byWord =
            (mod & M::ControlModifier) && code != Qt::Key_Home && code != Qt::Key_End;
        follow(mod & M::ControlModifier ? ctrl(code, mod & M::ShiftModifier) : key(code, mod),
               byWord ? Kind::WordMoveComposing : Kind::MoveComposing);
        break;
    }
    }
    s.steps.push_back(composing(QString(), 0, true));
    s.kinds.push_back(Kind::Other);
}

Sequence drawSequence(quint64 seed, int most) {
    Draw d(seed);
    Sequence s;
    s.seed = seed;
    s.start = d.text(6);
    const int n = 1 + d.below(most);
    while (int(s.steps.size()) < n) {
        const int what = d.below(100);
        std::pair<Step, Kind> next;
        if (what < 30) {
            next = drawKey(d);
        } else if (what < 42) {
            next = {type(d.piece()), Kind::Other};
        } else if (what < 54) {
            const int x = d.below(240);
            const int clicks = 1 + d.below(3);
            next = {mouseAtX(x, clicks, d.chance(15) ? Qt::ShiftModifier : Qt::KeyboardModifiers()),
                    Kind::Other};
        } else if (what < 60) {
            next = {dragX(d.below(240), d.below(240), d.chance(30)), Kind::Other};
        } else if (what < 64) {
            next = {clickAtX(d.below(240), Qt::MiddleButton), Kind::Other};
        } else if (what < 70) {
            next = {pasting(d.chance(20) ? words(d.below(120)) : d.text(3),
                            d.chance(20) ? Qt::Key_Insert : Qt::Key_V),
                    Kind::Other};
        } else if (what < 73) {
            next = {dropAtX(d.below(240), d.piece()), Kind::Other};
        } else if (what < 80) {
            drawComposing(d, s);
            continue;
        } else if (what < 84) {
            switch (d.below(3)) {
            case 0:
                next = {inputMethod(d.piece()), Kind::Other};
                break;
            case 1:
                next = {replacing(-d.below(3), d.below(3), d.piece()), Kind::Replacement};
                break;
            default:
                next = {imSelecting(d.below(8), d.below(5) - 2), Kind::InputSelection};
                break;
            }
        } else {
            next = drawCall(d);
        }
        s.steps.push_back(next.first);
        s.kinds.push_back(next.second);
    }
    return s;
}

// The first step after which the two differ, and how; none where they agree up to the end or up
// to a step of a deliberate difference.
struct Difference {
    int step = -1; // in the sequence's steps; -1: none
    QString how;
    const Deliberate* stoppedAt = nullptr;
};

} // namespace

class TestEntryFieldFuzz : public QObject, public FieldPair {
    Q_OBJECT

    // Ends the time in which a press would be a triple click, at once: a double click far off
    // the text, as short as a double click can be, and let run out. Waited out, the time would
    // be most of a run.
    void forgetTheLastDoubleClick(Field& f) {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(1);
        const QPointF far(-1000, -1000);
        QMouseEvent click(QEvent::MouseButtonDblClick, far, f.widget()->mapToGlobal(far),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.widget(), &click);
        QTest::qWait(3);
        hints->setMouseDoubleClickInterval(interval);
        lastDoubleClick.invalidate();
    }

    Difference compare(const Sequence& s) {
        const Case c{"", s.start, -1, 0, {}, s.steps};
        const std::vector<State> expected = play(*lineEdit, c);
        forgetTheLastDoubleClick(*lineEdit);
        const std::vector<State> got = play(*entryField, c);
        forgetTheLastDoubleClick(*entryField);
        if (qEnvironmentVariableIntValue("QCG_FUZZ_VERBOSE"))
            for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i)
                qInfo().noquote() << (i ? s.steps[i - 1].what : QStringLiteral("set up"))
                                  << "\n  QLineEdit " << describe(expected[i]) << "\n  EntryField"
                                  << describe(got[i]);
        Difference d;
        if (expected.size() != got.size() || got.size() != s.steps.size() + 1) {
            d.step = 0;
            d.how = "not played through";
            return d;
        }
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (i > 0) {
                d.stoppedAt = deliberate(s.kinds[i - 1], expected[i - 1]);
                if (d.stoppedAt)
                    return d;
            }
            const State& e = expected[i];
            const State& g = got[i];
            // Of a text of over 512 characters, the field tells an input method only the 512 on
            // either side of the cursor.
            const bool same =
                e == g && e.sameKeys(g) && (e.text.size() > 512 || e.sameInputMethod(g));
            if (!same) {
                d.step = int(i) - 1;
                d.how = QStringLiteral("after %1:\n  QLineEdit  %2\n  EntryField %3")
                            .arg(i ? s.steps[i - 1].what : QStringLiteral("set up"), describe(e),
                                 describe(g));
                return d;
            }
        }
        return d;
    }

    // The fewest steps, and the shortest start, that still differ at the same kind of step (a
    // cut that makes another difference, or one the table lists, is no cut).
    Sequence minimise(Sequence s, Difference& d) {
        s.steps.resize(d.step + 1);
        s.kinds.resize(d.step + 1);
        const QString differing = s.steps[std::size_t(d.step)].what;
        const auto same = [&](const Sequence& less, const Difference& ld) {
            return ld.step >= 0 && less.steps[std::size_t(ld.step)].what == differing;
        };
        bool shorter = true;
        while (shorter) {
            shorter = false;
            for (int i = int(s.steps.size()) - 1; i >= 0; --i) {
                if (i >= int(s.steps.size()))
                    continue; // cut shorter by a removal after it
                Sequence less = s;
                less.steps.erase(less.steps.begin() + i);
                less.kinds.erase(less.kinds.begin() + i);
                const Difference ld = compare(less);
                if (same(less, ld)) {
                    less.steps.resize(ld.step + 1);
                    less.kinds.resize(ld.step + 1);
                    s = less;
                    d = ld;
                    shorter = true;
                }
            }
            for (const QString& start :
                 {QString(), s.start.left(s.start.size() / 2), s.start.mid(s.start.size() / 2)}) {
                if (start.size() >= s.start.size())
                    continue;
                Sequence less = s;
                less.start = start;
                const Difference ld = compare(less);
                if (same(less, ld)) {
                    s = less;
                    d = ld;
                    shorter = true;
                    break;
                }
            }
        }
        return s;
    }

    static QString report(const Sequence& s, const Difference& d) {
        QString r = QStringLiteral("seed %1, from %2:\n").arg(s.seed).arg(quoted(s.start));
        for (std::size_t i = 0; i < s.steps.size(); ++i)
            r += QStringLiteral("  %1. %2\n").arg(i + 1).arg(s.steps[i].what);
        return r + d.how;
    }

    static int setting(const char* name, int otherwise) {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue(name, &ok);
        return ok ? v : otherwise;
    }

private slots:
    void initTestCase() { startFields(); }
    void cleanupTestCase() {
        entryField.reset();
        lineEdit.reset();
    }

    void actsAsALineEditOnRandomSequences() {
        const int first = setting("QCG_FUZZ_SEED", 1);
        const int count = setting("QCG_FUZZ_COUNT", 200);
        const int most = setting("QCG_FUZZ_STEPS", 24);
        const bool all = qEnvironmentVariableIntValue("QCG_FUZZ_ALL") != 0;
        qint64 steps = 0;
        int differing = 0, stopped = 0;
        QString firstReport;
        QElapsedTimer clock;
        clock.start();
        for (int seed = first; seed < first + count; ++seed) {
            const Sequence s = drawSequence(quint64(seed), most);
            Difference d = compare(s);
            steps += qint64(s.steps.size());
            if (d.stoppedAt)
                ++stopped;
            if (d.step < 0)
                continue;
            ++differing;
            const Sequence least = minimise(s, d);
            const QString r = report(least, d);
            if (firstReport.isEmpty())
                firstReport = r;
            if (!all)
                break;
            qInfo().noquote() << "DIFFERENCE" << r;
        }
        qInfo("%d sequences from seed %d, %lld steps, %lld ms: %d differ, %d stopped at a "
              "deliberate difference",
              count, first, steps, clock.elapsed(), differing, stopped);
        QVERIFY2(firstReport.isEmpty(), qPrintable(firstReport));
    }
};

QTEST_MAIN(TestEntryFieldFuzz)
#include "test_EntryFieldFuzz.moc"
