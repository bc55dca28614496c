#include "vcl/qt/EntryField.h"

#include "vcl/qt/EntryFieldAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vcl::qt {
namespace {

// How far on either side of the cursor the text is laid out: far more than any field shows, and
// little enough that a layout costs a fraction of a millisecond.
constexpr int kReach = 2048;
// Closer than this to a cut of the laid-out stretch, a word or a grapheme might be cut too.
constexpr int kEdge = 256;
// An edit of this many characters leaves no undo step: the history would hold a copy of it.
constexpr qsizetype kBigEdit = 64 * 1024;
// All the history together holds no more characters than this; the oldest steps go first.
constexpr qsizetype kHistoryBudget = 1024 * 1024;
// A line edit's own margins between its frame's contents and its text.
constexpr int kHorizontalMargin = 2, kVerticalMargin = 1;

bool isSurrogatePairAt(const QString& text, int i) {
    return i > 0 && i < text.size() && text.at(i).isLowSurrogate() &&
           text.at(i - 1).isHighSurrogate();
}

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

// A field shows controls and line breaks as blanks: they would draw as boxes.
bool showsAsBlank(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == QChar::LineSeparator ||
           u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter;
}

void blankControls(QString& shown) {
    for (QChar& c : shown)
        if (showsAsBlank(c))
            c = QLatin1Char(' ');
}

// The marks that end a word for the word keys as for a line edit's, on their own as a word.
bool isWordSeparator(QChar c) {
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

// The frame a line edit draws, sunken, of the style's width.
QStyleOptionFrame frameOption(const QWidget* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

void giveBackMemory(QObject* context) {
#if defined(__GLIBC__)
    // glibc keeps what was freed at the top of its heaps until asked; asked once the change is
    // done, when every copy of the old text is gone.
    QMetaObject::invokeMethod(
        context, [] { malloc_trim(0); }, Qt::QueuedConnection);
#else
    Q_UNUSED(context);
#endif
}

} // namespace

struct EntryField::History {
    struct Step {
        int position;
        QString removed, inserted;
        int cursorBefore, anchorBefore;
        Typing typing;
    };
    std::vector<Step> steps;
    std::size_t done = 0;   // steps before this are done, the rest undone
    bool joinable = false;  // whether the next typed step may join the last one
    bool replaying = false; // an undo or a redo is no new step
    qsizetype characters = 0;

    void clear() {
        steps.clear();
        done = 0;
        joinable = false;
        characters = 0;
    }
    void record(Step step) {
        if (replaying)
            return;
        for (std::size_t i = done; i < steps.size(); ++i)
            characters -= steps[i].removed.size() + steps[i].inserted.size();
        steps.resize(done);
        const qsizetype size = step.removed.size() + step.inserted.size();
        if (size >= kBigEdit) {
            clear();
            return;
        }
        if (joinable && !steps.empty() && join(steps.back(), step)) {
            characters += size;
        } else {
            steps.push_back(std::move(step));
            characters += size;
        }
        while (characters > kHistoryBudget && !steps.empty()) {
            characters -= steps.front().removed.size() + steps.front().inserted.size();
            steps.erase(steps.begin());
        }
        done = steps.size();
        joinable = true;
    }
    // Typing runs, backspace runs and delete runs undo as one step, as a line edit's do.
    static bool join(Step& last, const Step& next) {
        if (last.typing != next.typing || next.typing == Typing::None)
            return false;
        switch (next.typing) {
        case Typing::Insert:
            if (!next.removed.isEmpty() || next.position != last.position + last.inserted.size())
                return false;
            last.inserted += next.inserted;
            return true;
        case Typing::Backspace:
            if (!next.inserted.isEmpty() || next.position + next.removed.size() != last.position)
                return false;
            last.removed.prepend(next.removed);
            last.position = next.position;
            return true;
        case Typing::Delete:
            if (!next.inserted.isEmpty() || next.position != last.position)
                return false;
            last.removed += next.removed;
            return true;
        case Typing::None:
            break;
        }
        return false;
    }
};

struct EntryField::Shown {
    int start = 0, end = 0; // the stretch of the text laid out
    int preeditAt = 0;      // where the input method's text stands, if any
    int preeditLength = 0;
    QTextLayout layout;

    int toLayout(int position) const {
        int at = position - start;
        if (preeditLength && position > preeditAt)
            at += preeditLength;
        return at;
    }
    int fromLayout(int at) const {
        if (preeditLength) {
            const int preedit = preeditAt - start;
            if (at > preedit + preeditLength)
                at -= preeditLength;
            else if (at > preedit)
                at = preedit;
        }
        return start + at;
    }
    bool covers(int position, int length) const {
        return position >= start && position <= end && (position - start >= kEdge || start == 0) &&
               (end - position >= kEdge || end == length);
    }
    qreal x(int position) const { return layout.lineAt(0).cursorToX(toLayout(position)); }
    // Where the cursor is drawn: after what the input method is composing there.
    qreal cursorX(int cursor) const {
        const int composing = preeditLength && preeditAt == cursor ? preeditLength : 0;
        return layout.lineAt(0).cursorToX(toLayout(cursor) + composing);
    }
};

EntryField::EntryField(QWidget* parent) : QWidget(parent), history_(std::make_unique<History>()) {
    installEntryFieldAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_MacShowFocusRect);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
}

EntryField::~EntryField() = default;

void EntryField::setText(const QString& text) {
    history_->clear();
    if (text == text_)
        end(false); // the same text is no change
    else
        edit(0, int(text_.size()), text, Typing::None);
    history_->clear();
}

void EntryField::clear() {
    // As a selection of the whole text removed: an undo gives it back selected.
    anchor_ = 0;
    cursor_ = int(text_.size());
    edit(0, int(text_.size()), QString(), Typing::None);
}

void EntryField::setCursorPosition(int position) {
    if (position <= text_.size()) // past the end, as a line edit, it stays where it is
        moveTo(std::max(0, position), false);
}

QString EntryField::selectedText() const {
    return text_.mid(std::min(anchor_, cursor_), std::abs(anchor_ - cursor_));
}

int EntryField::selectionStart() const {
    return hasSelectedText() ? std::min(anchor_, cursor_) : -1;
}

int EntryField::selectionEnd() const {
    return hasSelectedText() ? std::max(anchor_, cursor_) : -1;
}

int EntryField::selectionLength() const {
    return std::abs(anchor_ - cursor_);
}

void EntryField::setSelection(int start, int length) {
    const int size = int(text_.size());
    start = std::clamp(start, 0, size);
    select(start, std::clamp(start + length, 0, size));
}

void EntryField::selectAll() {
    select(0, int(text_.size()));
}

void EntryField::deselect() {
    select(cursor_, cursor_);
}

void EntryField::home(bool mark) {
    moveTo(0, mark);
}

void EntryField::end(bool mark) {
    moveTo(int(text_.size()), mark);
}

void EntryField::insert(const QString& text) {
    // As typing: a run of inserts undoes at once.
    edit(std::min(anchor_, cursor_), std::max(anchor_, cursor_), text, Typing::Insert);
}

void EntryField::replace(int start, int end, const QString& with) {
    const int size = int(text_.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    history_->joinable = false;
    edit(start, end, with, Typing::None);
    history_->joinable = false;
}

void EntryField::cut() {
    if (!hasSelectedText())
        return;
    copy();
    insert(QString());
}

void EntryField::copy() const {
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void EntryField::paste() {
    pasteFrom(QClipboard::Clipboard);
}

void EntryField::pasteFrom(int mode) {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Mode(mode));
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    // A paste is an undo step of its own.
    history_->joinable = false;
    insert(pasted);
    history_->joinable = false;
}

void EntryField::undo() {
    History& h = *history_;
    if (h.done == 0)
        return;
    const History::Step step = h.steps[--h.done];
    h.replaying = true;
    // The text comes back with the cursor and the selection it had, in one change.
    edit(step.position, step.position + int(step.inserted.size()), step.removed, Typing::None,
         step.anchorBefore, step.cursorBefore);
    h.replaying = false;
    h.joinable = false;
}

void EntryField::redo() {
    History& h = *history_;
    if (h.done >= h.steps.size())
        return;
    const History::Step step = h.steps[h.done++];
    h.replaying = true;
    edit(step.position, step.position + int(step.removed.size()), step.inserted, Typing::None);
    h.replaying = false;
    h.joinable = false;
}

bool EntryField::isUndoAvailable() const {
    return history_->done > 0;
}

bool EntryField::isRedoAvailable() const {
    return history_->done < history_->steps.size();
}

// Every change of the text comes through here.
void EntryField::edit(int start, int end, const QString& with, Typing typing, int anchorAfter,
                      int cursorAfter) {
    if (start == end && with.isEmpty())
        return;
    if (!preedit_.isEmpty()) {
        // What the input method was composing belonged to the text that is gone.
        preedit_.clear();
        QGuiApplication::inputMethod()->reset();
    }
    const bool wasSelected = hasSelectedText();
    const int oldCursor = cursor_;
    // The text before the edit stays where it is on the screen.
    int keepX = 0;
    layout();
    if (start >= shown_->start && start <= shown_->end)
        keepX = scrollX_ + qRound(shown_->x(start) - shown_->x(scrollAnchor_));
    const QString removed = text_.mid(start, end - start);
    history_->record({start, removed, with, cursor_, anchor_, typing});

    text_.replace(start, end - start, with);
    // A string keeps its capacity as it shrinks; a field emptied of megabytes would keep them.
    if (text_.capacity() > 2 * text_.size() + kBigEdit)
        text_.squeeze();
    cursor_ = anchor_ = start + int(with.size());
    if (cursorAfter >= 0) {
        anchor_ = std::clamp(anchorAfter, 0, int(text_.size()));
        cursor_ = std::clamp(cursorAfter, 0, int(text_.size()));
    }
    scrollAnchor_ = start;
    scrollX_ = keepX;
    invalidateLayout();
    scrollToCursor();
    restartBlink();
    update();

    if (removed.size() >= kBigEdit) {
        // The X11 primary selection still offers a copy of the selected text once it is gone;
        // nobody can have it from the field any more.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && clipboard->ownsSelection())
            clipboard->clear(QClipboard::Selection);
        giveBackMemory(this);
    }
    announceTextEdit(this, start, removed, with);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (cursor_ != oldCursor)
        emit cursorPositionChanged(oldCursor, cursor_);
    if (wasSelected || hasSelectedText())
        emit selectionChanged();
    emit textChanged(text_);
}

void EntryField::moveTo(int position, bool mark) {
    select(mark ? anchor_ : position, position);
}

void EntryField::select(int anchor, int cursor) {
    const int size = int(text_.size());
    anchor = std::clamp(anchor, 0, size);
    cursor = std::clamp(cursor, 0, size);
    // A cursor never stands between the halves of a surrogate pair.
    if (isSurrogatePairAt(text_, cursor))
        --cursor;
    if (isSurrogatePairAt(text_, anchor))
        --anchor;
    if (anchor == anchor_ && cursor == cursor_)
        return;
    const bool selectionMoved = (anchor != cursor || anchor_ != cursor_) &&
                                (std::min(anchor, cursor) != std::min(anchor_, cursor_) ||
                                 std::max(anchor, cursor) != std::max(anchor_, cursor_));
    const int oldCursor = cursor_;
    anchor_ = anchor;
    cursor_ = cursor;
    history_->joinable = false;
    scrollToCursor();
    restartBlink();
    update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (cursor_ != oldCursor) {
        announceCursor(this);
        emit cursorPositionChanged(oldCursor, cursor_);
    }
    if (selectionMoved) {
        announceSelection(this);
        emit selectionChanged();
    }
}

QRect EntryField::textRect() const {
    const QStyleOptionFrame option = frameOption(this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return r.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

void EntryField::invalidateLayout() {
    shown_.reset();
}

const QTextLayout& EntryField::layout() const {
    const int size = int(text_.size());
    if (shown_ && shown_->covers(cursor_, size) && shown_->covers(scrollAnchor_, size))
        return shown_->layout;
    auto shown = std::make_unique<Shown>();
    int start = std::max(0, std::min(cursor_, scrollAnchor_) - kReach);
    int end = std::min(size, std::max(cursor_, scrollAnchor_) + kReach);
    if (isSurrogatePairAt(text_, start))
        --start;
    if (isSurrogatePairAt(text_, end))
        ++end;
    shown->start = start;
    shown->end = end;
    QString stretch = text_.mid(start, end - start);
    blankControls(stretch);
    QTextOption option;
    // The direction of the text as its first strong character gives it, as a line edit's.
    option.setTextDirection(text_.left(kReach).isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    shown->layout.setText(stretch);
    shown->layout.setFont(font());
    shown->layout.setTextOption(option);
    if (!preedit_.isEmpty()) {
        shown->preeditAt = cursor_;
        shown->preeditLength = int(preedit_.size());
        shown->layout.setPreeditArea(cursor_ - start, preedit_);
    }
    shown->layout.setCacheEnabled(true);
    shown->layout.beginLayout();
    shown->layout.createLine();
    shown->layout.endLayout();
    shown_ = std::move(shown);
    return shown_->layout;
}

int EntryField::xOf(int position) const {
    layout();
    const Shown& shown = *shown_;
    if (position < shown.start || position > shown.end)
        return INT_MIN;
    return textRect().left() + scrollX_ + qRound(shown.x(position) - shown.x(scrollAnchor_));
}

// Scrolls so that the cursor shows, the way a line edit does: the least that brings it in, and
// never a blank where text could show.
void EntryField::scrollToCursor() {
    // The rightmost column the cursor may stand in, and where the end of a long text stops.
    const int last = std::max(0, textRect().width() - 1);
    if (std::abs(cursor_ - scrollAnchor_) > kReach) {
        // Too far to lay out both: it comes in at the edge it went out by.
        scrollX_ = cursor_ > scrollAnchor_ ? last : 0;
        scrollAnchor_ = cursor_;
    }
    const QTextLayout& shownLayout = layout();
    const Shown& shown = *shown_;
    const int size = int(text_.size());
    int left = scrollX_ - qRound(shown.x(scrollAnchor_)); // the laid-out stretch's left edge
    const int natural = qCeil(shownLayout.lineAt(0).naturalTextWidth());
    const int cursorX = left + qRound(shown.cursorX(cursor_));
    if (cursorX > last)
        left -= cursorX - last;
    else if (cursorX < 0)
        left -= cursorX;
    const bool rtl = shownLayout.textOption().textDirection() == Qt::RightToLeft;
    const bool leftEnd = rtl ? shown.end == size : shown.start == 0;
    const bool rightEnd = rtl ? shown.start == 0 : shown.end == size;
    if (leftEnd && rightEnd && natural <= last) {
        left = rtl ? last - natural : 0;
    } else {
        if (rightEnd && left + natural < last)
            left = last - natural;
        if (leftEnd && left > 0)
            left = 0;
    }
    scrollAnchor_ = cursor_;
    scrollX_ = left + qRound(shown.x(cursor_));
}

QRect EntryField::cursorRect() const {
    const QRect r = textRect();
    const int x = xOf(cursor_) + qRound(shown_->cursorX(cursor_) - shown_->x(cursor_));
    const int top = r.top() + (r.height() - fontMetrics().height() + 1) / 2;
    return QRect(x - 4, top, 9, fontMetrics().height());
}

QRect EntryField::characterRect(int position) const {
    if (position < 0 || position >= text_.size())
        return {};
    const int x = xOf(position);
    const Shown& shown = *shown_;
    if (x == INT_MIN || position + 1 > shown.end)
        return {};
    const int next = position + (text_.at(position).isHighSurrogate() ? 2 : 1);
    const int x2 = textRect().left() + scrollX_ +
                   qRound(shown.x(std::min(next, shown.end)) - shown.x(scrollAnchor_));
    const QRect r = textRect();
    const int top = r.top() + (r.height() - fontMetrics().height() + 1) / 2;
    return QRect(QPoint(std::min(x, x2), top),
                 QPoint(std::max(x, x2) - 1, top + fontMetrics().height() - 1));
}

int EntryField::positionAt(QPoint point) const {
    const QTextLayout& shownLayout = layout();
    const Shown& shown = *shown_;
    const int left = textRect().left() + scrollX_ - qRound(shown.x(scrollAnchor_));
    const int at =
        shownLayout.lineAt(0).xToCursor(point.x() - left, QTextLine::CursorBetweenCharacters);
    return std::clamp(shown.fromLayout(at), 0, int(text_.size()));
}

void EntryField::restartBlink() {
    cursorOn_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && period >= 2)
        blink_.start(period / 2, this);
    else
        blink_.stop();
}

void EntryField::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        cursorOn_ = !cursorOn_;
        update(cursorRect());
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    }
    QWidget::timerEvent(event);
}

void EntryField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionFrame option = frameOption(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    const QRect r = textRect();
    painter.setClipRect(r);
    const QTextLayout& shownLayout = layout();
    const Shown& shown = *shown_;
    const QPointF at(r.left() + scrollX_ - shown.x(scrollAnchor_),
                     r.top() + (r.height() - fontMetrics().height() + 1) / 2);
    const QPalette::ColorGroup group = !isEnabled()                     ? QPalette::Disabled
                                       : isActiveWindow() || hasFocus() ? QPalette::Active
                                                                        : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    const int from = std::max(std::min(anchor_, cursor_), shown.start);
    const int to = std::min(std::max(anchor_, cursor_), shown.end);
    if (from < to) {
        QTextLayout::FormatRange range;
        range.start = shown.toLayout(from);
        range.length = shown.toLayout(to) - range.start;
        range.format.setBackground(palette().brush(group, QPalette::Highlight));
        range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(range);
    }
    if (!preedit_.isEmpty()) {
        QTextLayout::FormatRange range;
        range.start = cursor_ - shown.start;
        range.length = int(preedit_.size());
        range.format.setFontUnderline(true);
        selections.append(range);
    }
    shownLayout.draw(&painter, at, selections, r);
    const bool showCursor =
        hasFocus() && cursorOn_ &&
        (!hasSelectedText() ||
         style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this));
    if (showCursor) {
        const int cursorAt = shown.toLayout(cursor_) + shown.preeditLength;
        shownLayout.drawCursor(&painter, at, cursorAt,
                               style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this));
    }
}

namespace {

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
// the window's first, and Ctrl+Home and Ctrl+End are kept from them but do nothing: all as with a
// line edit.
constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::Cut,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::Delete,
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

int EntryField::neighbour(int from, bool forward, bool byWords) const {
    if (!byWords) {
        layout();
        const Shown& shown = *shown_;
        const int at = shown.toLayout(from);
        return shown.fromLayout(forward ? shown.layout.nextCursorPosition(at)
                                        : shown.layout.previousCursorPosition(at));
    }
    // Words are found in the text itself, not in what is laid out of it: a word may be longer.
    const int size = int(text_.size());
    const auto blank = [&](int i) { return text_.at(i).isSpace() || showsAsBlank(text_.at(i)); };
    const auto separator = [&](int i) { return isWordSeparator(text_.at(i)); };
    int at = std::clamp(from, 0, size);
    if (forward) {
        if (at < size && separator(at)) {
            while (at < size && separator(at))
                ++at;
        } else {
            while (at < size && !blank(at) && !separator(at))
                ++at;
        }
        while (at < size && blank(at))
            ++at;
    } else {
        while (at > 0 && blank(at - 1))
            --at;
        if (at > 0 && separator(at - 1)) {
            while (at > 0 && separator(at - 1))
                --at;
        } else {
            while (at > 0 && !blank(at - 1) && !separator(at - 1))
                --at;
        }
    }
    return at;
}

bool EntryField::keyMoves(QKeyEvent* event) {
    const auto move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                   [&](const Move& m) { return event->matches(m.key); });
    if (move != std::end(kMoves)) {
        const bool forward =
            move->right != (layout().textOption().textDirection() == Qt::RightToLeft);
        if (move->unit == Unit::Line)
            moveTo(move->right ? int(text_.size()) : 0, move->mark);
        else if (move->unit == Unit::Character && !move->mark && hasSelectedText())
            // An arrow over a selection ends it at the side the arrow points to.
            moveTo(forward ? selectionEnd() : selectionStart(), false);
        else
            moveTo(neighbour(cursor_, forward, move->unit == Unit::Word), move->mark);
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Deselect)) {
        deselect();
    } else {
        return false;
    }
    return true;
}

bool EntryField::keyEdits(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const auto removeTo = [&](int other, Typing typing) {
        if (hasSelectedText())
            insert(QString());
        else if (other != cursor_)
            edit(std::min(other, cursor_), std::max(other, cursor_), QString(), typing);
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
        paste();
    } else if (event->matches(QKeySequence::DeleteStartOfWord) ||
               event->matches(QKeySequence::DeleteEndOfWord)) {
        // The word is selected, then removed: an undo gives it back selected.
        if (!hasSelectedText())
            select(cursor_,
                   neighbour(cursor_, event->matches(QKeySequence::DeleteEndOfWord), true));
        insert(QString());
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        if (!hasSelectedText())
            select(cursor_, int(text_.size()));
        cut();
    } else if (event->key() == Qt::Key_Backspace &&
               (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        // One code point back, so that a combining mark can be taken off the letter it is on.
        int before = cursor_ - 1;
        if (isSurrogatePairAt(text_, cursor_ - 1))
            --before;
        removeTo(std::max(0, before), Typing::Backspace);
    } else if (event->matches(QKeySequence::Delete)) {
        removeTo(neighbour(cursor_, true, false), Typing::Delete);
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

void EntryField::toPrimarySelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void EntryField::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || event->replacementLength()) {
        int from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
        if (event->replacementLength()) {
            from = std::clamp(cursor_ + event->replacementStart(), 0, int(text_.size()));
            to = std::clamp(from + event->replacementLength(), from, int(text_.size()));
        }
        preedit_.clear();
        edit(from, to, event->commitString(), Typing::Insert);
    }
    if (preedit_ != event->preeditString()) {
        preedit_ = event->preeditString();
        invalidateLayout();
        scrollToCursor();
        update();
    }
    event->accept();
}

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // What is around the cursor, not megabytes of it: an input method needs a few words.
    const int from = std::max(0, cursor_ - 512), to = std::min(int(text_.size()), cursor_ + 512);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return QRect(xOf(anchor_) == INT_MIN ? cursorRect().topLeft()
                                             : QPoint(xOf(anchor_), cursorRect().top()),
                     QSize(1, cursorRect().height()));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor_ - from;
    case Qt::ImAnchorPosition:
        return std::clamp(anchor_, from, to) - from;
    case Qt::ImSurroundingText:
        return text_.mid(from, to - from);
    case Qt::ImCurrentSelection:
        return text_.mid(std::clamp(std::min(anchor_, cursor_), from, to),
                         std::clamp(std::max(anchor_, cursor_), from, to) -
                             std::clamp(std::min(anchor_, cursor_), from, to));
    case Qt::ImTextBeforeCursor:
        return text_.mid(from, cursor_ - from);
    case Qt::ImTextAfterCursor:
        return text_.mid(cursor_, to - cursor_);
    case Qt::ImMaximumTextLength:
        return QVariant(); // none
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void EntryField::selectWordAt(int position) {
    const int start = neighbour(std::min(position + 1, int(text_.size())), false, true);
    int end = neighbour(start, true, true);
    while (end > position && end > start && text_.at(end - 1).isSpace())
        --end;
    select(start, end);
}

void EntryField::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (tripleClick_.isActive() && (at - tripleClickAt_).manhattanLength() <
                                           QGuiApplication::styleHints()->startDragDistance()) {
            selectAll();
            toPrimarySelection();
            tripleClick_.stop();
        } else {
            moveTo(positionAt(at), event->modifiers() & Qt::ShiftModifier);
            selecting_ = true;
        }
        event->accept();
    } else if (event->button() != Qt::RightButton) {
        moveTo(positionAt(at), false);
        event->accept();
    } else {
        event->ignore();
    }
}

void EntryField::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        moveTo(positionAt(event->position().toPoint()), true);
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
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
    if (event->button() != Qt::LeftButton)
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
    add("Select All", QKeySequence::SelectAll, !text_.isEmpty() && selectionLength() < text_.size(),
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

void EntryField::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        invalidateLayout();
        scrollToCursor();
        updateGeometry();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void EntryField::resizeEvent(QResizeEvent* event) {
    scrollToCursor();
    QWidget::resizeEvent(event);
}

QSize EntryField::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = std::max(fm.height(), 14) + 2 * kVerticalMargin;
    const int w = fm.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    const QStyleOptionFrame option = frameOption(this);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize EntryField::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
    const int w = fm.maxWidth() + 2 * kHorizontalMargin;
    const QStyleOptionFrame option = frameOption(this);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

} // namespace vcl::qt
