#pragma once

// The entry field and a QLineEdit side by side, set up alike, for the tests that hold one against
// the other: either field through the API the two share, the steps a user or a window takes on
// them, what each step leaves, and the pair of windows they are played in. Included once by each
// such test.
#include "vcl/qt/entry/EntryField.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QWindow>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using vcl::qt::EntryField;

#include <QFont>

namespace entrytest {

inline QString quoted(const QString& s) {
    // A long text by its ends and its length.
    if (s.size() > 80)
        return quoted(s.left(16)) + QStringLiteral("...(%1 characters)...").arg(s.size()) +
               quoted(s.right(16));
    QString out = "\"";
    for (const QChar c : s)
        out += c.unicode() < 0x20 || c.unicode() == 0x7f
                   ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'))
                   : QString(c);
    return out + '"';
}

inline QString keyName(const QKeyEvent* event) {
    const QString name = QKeySequence(event->keyCombination()).toString();
    return event->text().isEmpty() ? name : name + ' ' + quoted(event->text());
}

// Notes each key the field was offered, as a shortcut override or as a press, and whether it took
// it: a key the field takes as an override is kept from the window's shortcuts, and a press it
// leaves goes on to its window.
template <class Widget> class Probed : public Widget {
public:
    using Widget::cursorRect; // protected in QLineEdit
    QStringList* keys = nullptr;

protected:
    bool event(QEvent* event) override {
        const bool handled = Widget::event(event);
        if (keys &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
            keys->append(QStringLiteral("%1 %2: %3")
                             .arg(event->type() == QEvent::KeyPress ? "press" : "override",
                                  keyName(static_cast<QKeyEvent*>(event)),
                                  event->isAccepted() ? "taken" : "left"));
        return handled;
    }
};

// The field's window: what it is given of the keys the field leaves.
class Window : public QWidget {
public:
    QStringList reached;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        reached.append(keyName(event));
        event->accept();
    }
};

// Either field, through the API the two share.
class Field {
public:
    virtual ~Field() = default;
    virtual QWidget* widget() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int cursorPosition() const = 0;
    virtual void setCursorPosition(int position) = 0;
    virtual QString selectedText() const = 0;
    virtual int selectionStart() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    virtual void home(bool mark) = 0;
    virtual void end(bool mark) = 0;
    virtual void insert(const QString& text) = 0;
    virtual void clear() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool isUndoAvailable() const = 0;
    virtual bool isRedoAvailable() const = 0;
    virtual int positionAt(QPoint point) const = 0;
    virtual QRect cursorRect() const = 0;

    Window window;
    QStringList changes, keys;
};

template <class Widget> class FieldOf final : public Field {
public:
    FieldOf() : w(new Probed<Widget>) {
        w->setParent(&window);
        w->keys = &keys;
        QObject::connect(w, &Widget::textChanged, w,
                         [this](const QString& t) { changes.append(t); });
    }
    QWidget* widget() const override { return w; }
    QString text() const override { return w->text(); }
    void setText(const QString& text) override { w->setText(text); }
    int cursorPosition() const override { return w->cursorPosition(); }
    void setCursorPosition(int position) override { w->setCursorPosition(position); }
    QString selectedText() const override { return w->selectedText(); }
    int selectionStart() const override { return w->selectionStart(); }
    void setSelection(int start, int length) override { w->setSelection(start, length); }
    void selectAll() override { w->selectAll(); }
    void deselect() override { w->deselect(); }
    void home(bool mark) override { w->home(mark); }
    void end(bool mark) override { w->end(mark); }
    void insert(const QString& text) override { w->insert(text); }
    void clear() override { w->clear(); }
    void cut() override { w->cut(); }
    void copy() override { w->copy(); }
    void paste() override { w->paste(); }
    void undo() override { w->undo(); }
    void redo() override { w->redo(); }
    bool isUndoAvailable() const override { return w->isUndoAvailable(); }
    bool isRedoAvailable() const override { return w->isRedoAvailable(); }
    int positionAt(QPoint point) const override {
        if constexpr (std::is_same_v<Widget, QLineEdit>)
            return w->cursorPositionAt(point);
        else
            return w->positionAt(point);
    }
    QRect cursorRect() const override { return w->cursorRect(); }

    Probed<Widget>* w;
};

inline QString inputMethodOf(const QWidget* w) {
    const auto query = [w](Qt::InputMethodQuery q) { return w->inputMethodQuery(q).toString(); };
    return QStringLiteral("enabled %1 cursor %2 anchor %3 text %4 selected %5 before %6 after %7")
        .arg(query(Qt::ImEnabled), query(Qt::ImCursorPosition), query(Qt::ImAnchorPosition),
             quoted(query(Qt::ImSurroundingText)), quoted(query(Qt::ImCurrentSelection)),
             quoted(query(Qt::ImTextBeforeCursor)), quoted(query(Qt::ImTextAfterCursor)));
}

// What a step leaves in a field, and what it set off on the way.
struct State {
    QString text;
    int cursor = 0;
    QString selected;
    int selectionStart = -1;
    bool undo = false, redo = false;
    QString clipboard;
    QString primary; // the X11 primary selection, where there is one
    QStringList changes, keys, reached;
    // Where the cursor is drawn, across: the two fields' cursor rectangles differ in width, so
    // only their middles are compared, to a pixel or two.
    int cursorX = 0;

    bool operator==(const State& o) const {
        return text == o.text && cursor == o.cursor && selected == o.selected &&
               selectionStart == o.selectionStart && undo == o.undo && redo == o.redo &&
               clipboard == o.clipboard && primary == o.primary && changes == o.changes &&
               std::abs(cursorX - o.cursorX) <= 2;
    }
    bool sameKeys(const State& o) const { return keys == o.keys && reached == o.reached; }
    // What an input method is told of the text around the cursor.
    QString inputMethod;
    bool sameInputMethod(const State& o) const { return inputMethod == o.inputMethod; }

    static State of(Field& f) {
        // A QLineEdit scrolls its text when it paints; after an edit that leaves its text's end
        // left of it, the first paint brings the end in and the next the cursor, as a user sees
        // it by the cursor's next blink.
        f.widget()->repaint();
        f.widget()->repaint();
        return {f.text(),
                f.cursorPosition(),
                f.selectedText(),
                f.selectionStart(),
                f.isUndoAvailable(),
                f.isRedoAvailable(),
                QApplication::clipboard()->text(),
                QApplication::clipboard()->text(QClipboard::Selection),
                f.changes,
                f.keys,
                f.window.reached,
                f.cursorRect().center().x(),
                inputMethodOf(f.widget())};
    }
};

inline QString describe(const State& s) {
    QStringList changes;
    for (const QString& c : s.changes)
        changes << quoted(c);
    return QStringLiteral(
               "text %1 cursor %2 selected %3 from %4 undo %5 redo %6 clipboard %7 primary %8\n"
               "      cursor drawn at x %9 changes [%10]\n      keys [%11]\n"
               "      window got [%12]\n      input method: %13")
        .arg(quoted(s.text))
        .arg(s.cursor)
        .arg(quoted(s.selected))
        .arg(s.selectionStart)
        .arg(s.undo)
        .arg(s.redo)
        .arg(quoted(s.clipboard), quoted(s.primary))
        .arg(s.cursorX)
        .arg(changes.join(", "), s.keys.join(", "), s.reached.join(", "), s.inputMethod);
}

struct Step {
    QString what;
    std::function<void(Field&)> act;
};

// A key as the keyboard brings it: the modifiers' own keys first, then the key with the text the
// keyboard layout gives it.
inline Step key(int code, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    // QKeySequence has no name for AltGr.
    const QString altGr = modifiers & Qt::GroupSwitchModifier ? "AltGr+" : "";
    const QString what =
        altGr +
        QKeySequence(QKeyCombination(modifiers & ~Qt::GroupSwitchModifier, Qt::Key(code)))
            .toString() +
        (text.isEmpty() ? QString() : ' ' + quoted(text));
    return {what, [=](Field& f) {
                QTest::sendKeyEvent(QTest::Click, f.widget(), Qt::Key(code), text, modifiers);
            }};
}

inline Step ctrl(int code, Qt::KeyboardModifiers more = {}) {
    // The text is what the X server's keyboard gives with Ctrl held: the letter's control
    // character, or nothing.
    QString text;
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        text = QChar(code - Qt::Key_A + 1);
    return key(code, Qt::ControlModifier | more, text);
}

// A key held down: its first press, and the keyboard's repeats of it.
inline Step repeated(int code, int times) {
    return {QStringLiteral("%1 held for %2").arg(QKeySequence(code).toString()).arg(times),
            [=](Field& f) {
                for (int i = 0; i < times; ++i) {
                    QKeyEvent press(QEvent::KeyPress, code, {}, {}, i > 0);
                    QApplication::sendEvent(f.widget(), &press);
                }
                QKeyEvent release(QEvent::KeyRelease, code, {});
                QApplication::sendEvent(f.widget(), &release);
            }};
}

// Typed key by key, one character (one code point) a key.
inline Step type(const QString& s) {
    return {"type " + quoted(s), [=](Field& f) {
                for (qsizetype i = 0; i < s.size();) {
                    const qsizetype n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
                    const QString typed = s.mid(i, n);
                    const char32_t c = typed.toUcs4().at(0);
                    const Qt::KeyboardModifiers shift =
                        QChar::isUpper(c) ? Qt::ShiftModifier : Qt::NoModifier;
                    QTest::sendKeyEvent(QTest::Click, f.widget(), Qt::Key(QChar::toUpper(c)), typed,
                                        shift);
                    i += n;
                }
            }};
}

// What an input method sends: a composed text to put in, or one shown while still being composed.
inline Step inputMethod(const QString& commit, const QString& preedit = {}) {
    return {"input method " + quoted(commit) + " composing " + quoted(preedit), [=](Field& f) {
                QList<QInputMethodEvent::Attribute> attributes;
                if (!preedit.isEmpty())
                    attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                               int(preedit.size()), 1);
                QInputMethodEvent event(preedit, attributes);
                event.setCommitString(commit);
                QApplication::sendEvent(f.widget(), &event);
            }};
}

// An input method's text still being composed, drawn as it asks: its formats (from a position
// in it, of a length), where its cursor stands in it and whether the cursor shows.
struct Format {
    int start, length;
    QTextCharFormat format;
};
inline Step composing(const QString& preedit, int cursor, bool cursorShown,
                      const std::vector<Format>& formats = {}) {
    return {QStringLiteral("input method composing %1, cursor at %2%3")
                .arg(quoted(preedit))
                .arg(cursor)
                .arg(cursorShown ? "" : " hidden"),
            [=](Field& f) {
                QList<QInputMethodEvent::Attribute> attributes;
                attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor,
                                                           cursorShown ? 1 : 0);
                for (const Format& format : formats)
                    attributes << QInputMethodEvent::Attribute(
                        QInputMethodEvent::TextFormat, format.start, format.length, format.format);
                QInputMethodEvent event(preedit, attributes);
                QApplication::sendEvent(f.widget(), &event);
            }};
}

// What an input method puts in place of the text from `start` (from the cursor on) of
// `length`.
inline Step replacing(int start, int length, const QString& commit) {
    return {QStringLiteral("input method puts %1 for %2 from %3")
                .arg(quoted(commit))
                .arg(length)
                .arg(start),
            [=](Field& f) {
                QInputMethodEvent event;
                event.setCommitString(commit, start, length);
                QApplication::sendEvent(f.widget(), &event);
            }};
}

// The input method moving the cursor or selecting, from `start` of `length`.
inline Step imSelecting(int start, int length) {
    return {QStringLiteral("input method selects %1 from %2").arg(length).arg(start),
            [=](Field& f) {
                QInputMethodEvent event(
                    QString(),
                    {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, start, length)});
                QApplication::sendEvent(f.widget(), &event);
            }};
}

// The point on the field's middle line that it takes for `position`: halfway across the stretch
// of points it puts there, so that either field is clicked where it shows the position.
inline QPoint pointOf(const Field& f, int position) {
    const QWidget* w = f.widget();
    const int y = w->height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < w->width(); ++x)
        if (f.positionAt({x, y}) == position) {
            if (first < 0)
                first = x;
            last = x;
        }
    if (first < 0)
        qWarning("no point of the field is at position %d", position);
    return {(first + last) / 2, y};
}

// Mouse input goes through the window system, as a user's does, so that a second click is a
// double click by its time and place as for a real one.
inline QWindow* windowOf(const Field& f) {
    return f.widget()->window()->windowHandle();
}
inline QPoint inWindow(const Field& f, QPoint p) {
    return f.widget()->mapTo(f.widget()->window(), p);
}

inline Step click(int position, Qt::KeyboardModifiers modifiers = {}) {
    return {QStringLiteral("click at %1").arg(position), [=](Field& f) {
                QTest::mouseClick(windowOf(f), Qt::LeftButton, modifiers,
                                  inWindow(f, pointOf(f, position)));
            }};
}

// On an X server, what is selected goes to the primary selection, and a middle click puts it in.
inline Step middleClick(int position) {
    return {QStringLiteral("middle click at %1").arg(position), [=](Field& f) {
                QTest::mouseClick(windowOf(f), Qt::MiddleButton, {},
                                  inWindow(f, pointOf(f, position)));
            }};
}

// Text dragged from elsewhere and dropped on the field at `position`.
inline Step drop(int position, const QString& text) {
    return {QStringLiteral("drop %1 at %2").arg(quoted(text)).arg(position), [=](Field& f) {
                const QPointF at = pointOf(f, position);
                QMimeData data;
                data.setText(text);
                QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(f.widget(), &enter);
                QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(f.widget(), &move);
                QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(f.widget(), &dropped);
                f.keys.append(
                    QStringLiteral("drop %1").arg(dropped.isAccepted() ? "taken" : "left"));
            }};
}

// A click at a column of the field, wherever its text stands there.
inline Step clickAtX(int x, Qt::MouseButton button = Qt::LeftButton) {
    return {
        QStringLiteral("%1 click at x %2").arg(button == Qt::LeftButton ? "left" : "middle").arg(x),
        [=](Field& f) {
            QTest::mouseClick(windowOf(f), button, {}, inWindow(f, {x, f.widget()->height() / 2}));
        }};
}

inline Step clickAtRightEdge() {
    return {"click near the right edge", [](Field& f) {
                const QPoint p(f.widget()->width() - 4, f.widget()->height() / 2);
                QTest::mouseClick(windowOf(f), Qt::LeftButton, {}, inWindow(f, p));
            }};
}

inline Step doubleClick(int position) {
    return {QStringLiteral("double click at %1").arg(position), [=](Field& f) {
                QTest::mouseDClick(windowOf(f), Qt::LeftButton, {},
                                   inWindow(f, pointOf(f, position)));
            }};
}

inline Step tripleClick(int position) {
    return {QStringLiteral("triple click at %1").arg(position), [=](Field& f) {
                const QPoint p = inWindow(f, pointOf(f, position));
                QTest::mouseDClick(windowOf(f), Qt::LeftButton, {}, p);
                QTest::mouseClick(windowOf(f), Qt::LeftButton, {}, p);
            }};
}

// A double click and `more` quick clicks after it, on one place.
inline Step clicksAfterADoubleClick(int position, int more) {
    return {QStringLiteral("double click at %1 and %2 more clicks").arg(position).arg(more),
            [=](Field& f) {
                const QPoint p = inWindow(f, pointOf(f, position));
                QTest::mouseDClick(windowOf(f), Qt::LeftButton, {}, p);
                for (int i = 0; i < more; ++i)
                    QTest::mouseClick(windowOf(f), Qt::LeftButton, {}, p);
            }};
}

// A triple click held, dragged to `over` and back to `to`, released there.
inline Step tripleClickDrag(int position, int over, int to) {
    return {QStringLiteral("triple click at %1 dragged to %2, then to %3")
                .arg(position)
                .arg(over)
                .arg(to),
            [=](Field& f) {
                const QPoint p = inWindow(f, pointOf(f, position));
                QTest::mouseDClick(windowOf(f), Qt::LeftButton, {}, p);
                QTest::mousePress(windowOf(f), Qt::LeftButton, {}, p);
                QTest::mouseMove(windowOf(f), inWindow(f, pointOf(f, over)));
                const QPoint stop = inWindow(f, pointOf(f, to));
                QTest::mouseMove(windowOf(f), stop);
                QTest::mouseRelease(windowOf(f), Qt::LeftButton, {}, stop);
            }};
}

inline Step drag(int from, int to) {
    return {QStringLiteral("drag from %1 to %2").arg(from).arg(to), [=](Field& f) {
                const QPoint start = inWindow(f, pointOf(f, from));
                const QPoint stop = inWindow(f, pointOf(f, to));
                QTest::mousePress(windowOf(f), Qt::LeftButton, {}, start);
                QTest::mouseMove(windowOf(f), (start + stop) / 2);
                QTest::mouseMove(windowOf(f), stop);
                QTest::mouseRelease(windowOf(f), Qt::LeftButton, {}, stop);
            }};
}

inline Step call(const QString& what, std::function<void(Field&)> act) {
    return {what, std::move(act)};
}

struct Case {
    const char* name;
    QString start;
    int from = -1;  // where the cursor or the selection starts; -1: where setText() leaves it
    int length = 0; // of the selection from `from`, negative to select backwards
    QString clipboard;
    std::vector<Step> steps;
};

inline const QString emoji = QStringLiteral("\U0001F600"); // one character, two UTF-16 units
inline const QString party = QStringLiteral("\U0001F389"); // another
inline const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA"); // two characters, one grapheme
inline const QString eAcute = QStringLiteral("e\u0301"); // e and a combining acute accent

// Text a person might paste by mistake: words and blanks, no line break.
inline QString words(qsizetype length) {
    static const QString some = QStringLiteral("lorem 0xFF8000AA ipsum dolor, sit-amet 12345 ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += some;
    text.truncate(length);
    return text;
}

// Restarts a clock at every double click anywhere in the application.
class MouseClock : public QObject {
public:
    explicit MouseClock(QElapsedTimer& clock) : clock_(clock) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            clock_.start();
        return false;
    }

private:
    QElapsedTimer& clock_;
};

// The two fields, each alone in a window of its own, and how a case is played on either.
class FieldPair {
public:
    std::unique_ptr<FieldOf<QLineEdit>> lineEdit;
    std::unique_ptr<FieldOf<EntryField>> entryField;
    QElapsedTimer lastDoubleClick;
    MouseClock mouseClock{lastDoubleClick};

    // Both fields alike, each alone in a window of its own (so that Tab has nowhere to go).
    void setUp(Field& f, QPoint where, const QFont& font) {
        f.widget()->setFont(font);
        f.widget()->setFocusPolicy(Qt::StrongFocus);
        f.widget()->setGeometry(10, 10, 240, lineEdit->widget()->sizeHint().height());
        f.window.resize(260, f.widget()->height() + 20);
        f.window.move(where);
        f.window.show();
    }

    // Where every case and check begins.
    bool focus(Field& f) {
        // Either field takes a press within the double-click interval of its last double click
        // as a triple click, by the clock: no case may begin inside the one before, where one
        // field's interval may have run out and the other's not.
        const int sinceClick = int(lastDoubleClick.elapsed());
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (lastDoubleClick.isValid() && sinceClick <= interval)
            QTest::qWait(interval - sinceClick + 20);
        f.window.activateWindow();
        if (!QTest::qWaitForWindowActive(&f.window))
            return false;
        f.widget()->setFocus(Qt::OtherFocusReason);
        return f.widget()->hasFocus();
    }

    // Plays a case on one field, from its set-up state on; the state after each step.
    std::vector<State> play(Field& f, const Case& c) {
        std::vector<State> states;
        if (!focus(f)) {
            qWarning("the field did not take the focus");
            return states;
        }
        QApplication::clipboard()->setText(c.clipboard);
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setText(QStringLiteral("(primary)"), QClipboard::Selection);
        // Each case from the same state, whatever the one before it left.
        f.setText(QStringLiteral("(before)"));
        // Drawn, so that either scrolls from its start, whatever the case before left.
        f.widget()->repaint();
        f.changes.clear();
        f.keys.clear();
        f.window.reached.clear();
        f.setText(c.start);
        if (c.from >= 0 && c.length)
            f.setSelection(c.from, c.length);
        else if (c.from >= 0)
            f.setCursorPosition(c.from);
        const auto record = [&] {
            states.push_back(State::of(f));
            f.changes.clear();
            f.keys.clear();
            f.window.reached.clear();
        };
        record();
        for (const Step& step : c.steps) {
            step.act(f);
            record();
        }
        return states;
    }

    // Redo by the key every keyboard scheme has for it (Ctrl+Y is not redo on an X server).
    static void redo(Field& f) {
        QTest::keyClick(f.widget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Both fields in the face the cases are written for; fails the test where it is missing.
    void startFields() {
        // The cases click on characters and words: in a face the machine lacks, fontconfig's
        // stand-in puts them elsewhere and the cases no longer test what they say.
        const QString face = qEnvironmentVariableIsSet("QCG_TEST_FACE")
                                 ? qEnvironmentVariable("QCG_TEST_FACE")
                                 : QStringLiteral("DejaVu Sans");
        QFont font(face);
        font.setPixelSize(13);
        // Where two foundries make a face, Qt names the one it took after it: "Nimbus Sans [urw]".
        const QString given = QFontInfo(font).family();
        QVERIFY2(given == face || given.startsWith(face + QStringLiteral(" [")),
                 qPrintable(QStringLiteral("the face %1 is not installed (fontconfig "
                                           "gives %2): bash scripts/setup.sh test")
                                .arg(face, given)));
        qApp->installEventFilter(&mouseClock);
        lineEdit = std::make_unique<FieldOf<QLineEdit>>();
        // As the program's own: no length limit.
        lineEdit->w->setMaxLength(std::numeric_limits<int>::max());
        entryField = std::make_unique<FieldOf<EntryField>>();
        setUp(*lineEdit, {0, 0}, font);
        setUp(*entryField, {0, 100}, font);
        QVERIFY(QTest::qWaitForWindowExposed(&lineEdit->window));
        QVERIFY(QTest::qWaitForWindowExposed(&entryField->window));
    }
};

} // namespace entrytest
