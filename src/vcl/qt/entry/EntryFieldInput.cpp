// What the entry field does with keys, an input method, the mouse, drops and the focus.
#include "vcl/qt/entry/EntryField.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace vcl::qt {
namespace {

// Whether a key's text is meant to be typed, the way Qt's own text fields decide it.
bool isTypedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Format characters (ZWJ, RLM, ...) are typed with Ctrl+Shift on some keyboards.
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// What the keys that move the cursor do: by a character or a word to the left or the right on
// the screen, or to the start or the end of the line; with Shift, the selection follows.
enum class Unit { Character, Word, Line };
struct Move {
    QKeySequence::StandardKey key;
    Unit unit;
    bool right; // or for a line, to its end
    bool mark;
};
constexpr Move kMoves[] = {
    {QKeySequence::MoveToNextChar, Unit::Character, true, false},
    {QKeySequence::MoveToPreviousChar, Unit::Character, false, false},
    {QKeySequence::SelectNextChar, Unit::Character, true, true},
    {QKeySequence::SelectPreviousChar, Unit::Character, false, true},
    {QKeySequence::MoveToNextWord, Unit::Word, true, false},
    {QKeySequence::MoveToPreviousWord, Unit::Word, false, false},
    {QKeySequence::SelectNextWord, Unit::Word, true, true},
    {QKeySequence::SelectPreviousWord, Unit::Word, false, true},
    {QKeySequence::MoveToStartOfLine, Unit::Line, false, false},
    {QKeySequence::MoveToStartOfBlock, Unit::Line, false, false},
    {QKeySequence::MoveToEndOfLine, Unit::Line, true, false},
    {QKeySequence::MoveToEndOfBlock, Unit::Line, true, false},
    {QKeySequence::SelectStartOfLine, Unit::Line, false, true},
    {QKeySequence::SelectStartOfBlock, Unit::Line, false, true},
    {QKeySequence::SelectEndOfLine, Unit::Line, true, true},
    {QKeySequence::SelectEndOfBlock, Unit::Line, true, true},
};
// The other keys taken before the window's shortcuts. Ctrl+Backspace and Ctrl+Delete are left to
// the window's first, Ctrl+Home and Ctrl+End are kept from them but do nothing, and Deselect
// (Ctrl+Shift+A on an X server) is the window's: all as with a line edit.
constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::Cut,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::Delete,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};
// The keys a field takes before any shortcut of the window's: its editing keys, and plain keys;
// a key with Alt or Ctrl that is not one of them stays the window's (its mnemonics, say).
bool isFieldKey(const QKeyEvent* key) {
    for (const Move& move : kMoves)
        if (key->matches(move.key))
            return true;
    for (const QKeySequence::StandardKey k : kEditKeys)
        if (key->matches(k))
            return true;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return key->key() < Qt::Key_Escape; // the keys that type
    }
}

} // namespace

bool EntryField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isFieldKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool EntryField::keyMoves(QKeyEvent* event) {
    const auto move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                   [&](const Move& m) { return event->matches(m.key); });
    if (move != std::end(kMoves)) {
        // What is composed is committed first, as a line edit's: the move starts from there.
        commitPreedit();
        const bool forward =
            move->right != (layout().textOption().textDirection() == Qt::RightToLeft);
        if (move->unit == Unit::Line)
            moveTo(move->right ? line_.size() : 0, move->mark);
        else if (move->unit == Unit::Character && !move->mark && hasSelectedText())
            // An arrow over a selection ends it at the side the arrow points to.
            moveTo(forward ? selectionEnd() : selectionStart(), false);
        else
            moveTo(line_.neighbour(line_.cursor(), forward, move->unit == Unit::Word), move->mark);
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else {
        return false;
    }
    return true;
}

bool EntryField::keyEdits(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int cursor = line_.cursor();
    const auto removeTo = [&](int other, Typing typing) {
        if (hasSelectedText())
            insert(QString());
        else if (other != cursor)
            edit(std::min(other, cursor), std::max(other, cursor), QString(), typing);
    };
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert, Paste on an X server, takes the primary selection, as a line edit's.
        if (event->key() == Qt::Key_Insert &&
            modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
            pasteFrom(QClipboard::Selection);
        else
            paste();
    } else if (event->matches(QKeySequence::DeleteStartOfWord) ||
               event->matches(QKeySequence::DeleteEndOfWord) ||
               (event->key() == Qt::Key_Backspace && (modifiers & Qt::ControlModifier))) {
        // The word is selected, then removed: an undo gives it back selected. Ctrl and Backspace
        // with any other modifier removes back to the word's start too, as in a line edit.
        if (!hasSelectedText())
            select(cursor,
                   line_.neighbour(cursor, event->matches(QKeySequence::DeleteEndOfWord), true));
        insert(QString());
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // From the cursor to the end, whatever is selected, as in a line edit.
        select(cursor, line_.size());
        cut();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        select(0, line_.size());
        cut();
    } else if (event->key() == Qt::Key_Backspace) {
        // One code point back, so that a combining mark can be taken off the letter it is on;
        // with Alt, Shift or Meta too, as in a line edit (where Alt+Backspace is no undo).
        removeTo(line_.codePointBefore(cursor), Typing::Backspace);
    } else if (event->matches(QKeySequence::Delete) && line_.isComposing() && !hasSelectedText()) {
        // As a line edit: the character after the cursor goes, and what is composed before it
        // stays, still the input method's.
        const QString composed = line_.composing();
        const int composedCursor = line_.composingCursor();
        line_.dropComposing();
        removeTo(line_.neighbour(cursor, true, false), Typing::Delete);
        line_.compose(composed, composedCursor);
        invalidateLayout();
        scrollLater();
        update();
    } else if (event->matches(QKeySequence::Delete)) {
        removeTo(line_.neighbour(cursor, true, false), Typing::Delete);
    } else if (isTypedText(event)) {
        insert(event->text());
    } else {
        return false;
    }
    return true;
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    if (keyMoves(event) || keyEdits(event)) {
        // What is selected after a key is offered as the primary selection, as in a line edit.
        toPrimarySelection();
        event->accept();
    } else
        event->ignore(); // Enter, Escape and the rest are the window's
}

// As a line edit: whatever comes in or starts being composed takes the selection's place first;
// then the replacement, the commit, the input method's own selection, and what it composes, with
// its formats and its cursor.
void EntryField::inputMethodEvent(QInputMethodEvent* event) {
    const QString& commit = event->commitString();
    const bool input = !commit.isEmpty() || event->preeditString() != line_.composing() ||
                       event->replacementLength() > 0;
    const bool composed = line_.dropComposing();
    const bool replaces = event->replacementLength() > 0;
    const bool commits = !commit.isEmpty();
    const int start = event->replacementStart(), length = event->replacementLength();
    if (replaces && hasSelectedText() && start <= 0 && start + length >= 0) {
        // What is replaced reaches the selection's place once it is gone: the two are one edit
        // and one change, as in a line edit.
        const int from = selectionStart(), to = selectionEnd();
        const int at = std::max(0, from + start);
        const int end = std::min(line_.size(), to + std::min(start + length, line_.size() - to));
        edit(at, end, commit, Typing::Insert, at + int(commit.size()), at + int(commit.size()));
    } else if (replaces || commits) {
        // Taken as typing over the selection: with what is committed after it, one undo step.
        if (input && hasSelectedText() && replaces)
            edit(selectionStart(), selectionEnd(), QString(), Typing::Insert);
        const LineModel::InputEdit at = line_.inputEdit(
            int(commit.size()), event->replacementStart(), event->replacementLength());
        edit(at.from, at.to, commit, Typing::Insert, at.cursorAfter, at.cursorAfter);
    } else if (input && hasSelectedText()) {
        edit(selectionStart(), selectionEnd(), QString(), Typing::Insert);
    }
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Selection)
            select(a.start, a.start + a.length);

    const QString& preedit = event->preeditString();
    int preeditCursor = int(preedit.size());
    preeditCursorShown_ = true;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor = std::clamp(a.start, 0, int(preedit.size()));
            preeditCursorShown_ = a.length != 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid())
                preeditFormats_.append({a.start, a.length, format});
        }
    }
    line_.compose(preedit, preeditCursor);
    if (composed || line_.isComposing()) {
        invalidateLayout();
        scrollLater();
        update();
    }
    event->accept();
}

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // What is around the cursor, not megabytes of it: an input method needs a few words.
    const QString& text = line_.text();
    const int cursor = line_.cursor(), anchor = line_.anchor();
    const int from = std::max(0, cursor - 512), to = std::min(line_.size(), cursor + 512);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        const QRect shown = cursorRect();
        const int x = xOf(anchor);
        return QRect(x == INT_MIN ? shown.left() : x, shown.top(), 1, shown.height());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor - from;
    case Qt::ImAnchorPosition:
        return std::clamp(anchor, from, to) - from;
    case Qt::ImSurroundingText:
        return text.mid(from, to - from);
    case Qt::ImCurrentSelection: {
        const int start = std::clamp(line_.selectionStart(), from, to);
        return text.mid(start, std::clamp(line_.selectionEnd(), from, to) - start);
    }
    case Qt::ImTextBeforeCursor:
        return text.mid(from, cursor - from);
    case Qt::ImTextAfterCursor:
        return text.mid(cursor, to - cursor);
    case Qt::ImMaximumTextLength:
        return QVariant(); // none
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void EntryField::selectWordAt(int position) {
    const auto [start, end] = line_.wordAt(position);
    select(start, end);
}

void EntryField::mousePressEvent(QMouseEvent* event) {
    if (clickComposing(event))
        return;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    if (tripleClick_.isActive() && (at - tripleClickAt_).manhattanLength() <
                                       QGuiApplication::styleHints()->startDragDistance())
        // As a line edit: every quick press after it, of any button but the menu's, selects all
        // again, and dragging on moves the end of all it selected; the release offers what is
        // selected then.
        selectAll();
    else
        moveTo(positionAt(at), event->modifiers() & Qt::ShiftModifier);
    selecting_ = event->button() == Qt::LeftButton;
    event->accept();
}

void EntryField::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        moveTo(positionAt(event->position().toPoint()), true);
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
    if (clickComposing(event))
        return;
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        toPrimarySelection();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
    }
}

void EntryField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || clickComposing(event))
        return;
    selectWordAt(positionAt(event->position().toPoint()));
    toPrimarySelection();
    tripleClickAt_ = event->position().toPoint();
    tripleClick_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

QMenu* EntryField::createContextMenu() {
    // The line edit's own menu, in its own translated words.
    auto* menu = new QMenu(this);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto act) {
        QString label = QCoreApplication::translate("QLineEdit", text);
        const QKeySequence shortcut(key);
        if (!shortcut.isEmpty())
            label += u'\t' + shortcut.toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(label, this, act);
        action->setEnabled(enabled);
    };
    const bool selected = hasSelectedText();
    const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, clipboardText, [this] { paste(); });
    add("Delete", QKeySequence::UnknownKey, selected, [this] { insert(QString()); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, line_.size() > 0 && selectionLength() < line_.size(),
        [this] { selectAll(); });
    return menu;
}

void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EntryField::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void EntryField::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
}

void EntryField::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    if (dropped.isEmpty())
        return;
    moveTo(positionAt(event->position().toPoint()), false);
    insert(dropped);
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void EntryField::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    // A selection stays while the window is away or a menu is open, as a line edit's does.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        deselect();
    blink_.stop();
    update();
    QWidget::focusOutEvent(event);
}

} // namespace vcl::qt
