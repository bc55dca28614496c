#include "vcl/qt/entry/EntryField.h"

#include "vcl/qt/entry/EntryFieldAccessible.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QMouseEvent>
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
// A text of this many characters is big: the history keeps it in UTF-8, and a field that held it
// gives its memory back.
constexpr qsizetype kBigEdit = 64 * 1024;
// The bytes the undo history holds, at most, but for its newest step.
constexpr qsizetype kHistoryBudget = 64 * 1024 * 1024;
// A line edit's own margins between its frame's contents and its text.
constexpr int kHorizontalMargin = 2, kVerticalMargin = 1;

bool isSurrogatePairAt(const QString& text, int i) {
    return i > 0 && i < text.size() && text.at(i).isLowSurrogate() &&
           text.at(i - 1).isHighSurrogate();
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

// Where the first strong character stands outside any isolate, the one that gives a line edit's
// text its direction, as QString::isRightToLeft() finds it; -1 where there is none.
qsizetype firstStrong(QStringView text) {
    int isolates = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        switch (QChar::direction(c)) {
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            ++isolates;
            break;
        case QChar::DirPDI:
            isolates = std::max(0, isolates - 1);
            break;
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates == 0)
                return i;
            break;
        default:
            break;
        }
        if (c > 0xffff)
            ++i;
    }
    return -1;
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

// The undo history. A step keeps where its edit was, how long the text it left there is, and only
// the text that is not in the field: what the edit removed while it is done, what it put in while
// it is undone. A paste of megabytes costs a step two numbers; a removal of megabytes keeps them
// once, in UTF-8 once they are big. The history holds what memory it needs: past its budget the
// oldest steps go, never the newest.
struct EntryField::History {
    struct Step {
        int position;
        int length; // of the text the step left in the field
        int cursorBefore, anchorBefore;
        Typing typing;
        QString other;     // the text it replaced there
        QByteArray packed; // or, that big, the same in UTF-8

        qsizetype bytes() const {
            return qsizetype(sizeof(Step)) + other.size() * 2 + packed.size();
        }
        void keep(QString text) {
            if (text.size() >= kBigEdit) {
                packed = text.toUtf8();
                packed.squeeze(); // made for three bytes a character
                other.clear();
            } else {
                other = std::move(text);
                packed.clear();
            }
        }
        QString take() {
            QString text = packed.isEmpty() ? std::move(other) : QString::fromUtf8(packed);
            other.clear();
            packed = QByteArray();
            return text;
        }
    };
    std::vector<Step> steps;
    std::size_t done = 0; // steps before this are done, the rest undone

    // The UTF-8 copy of what the edit just recorded removed, where it keeps one.
    QByteArray newestPacked() const {
        return replaying || steps.empty() || done != steps.size() ? QByteArray()
                                                                  : steps.back().packed;
    }
    bool joinable = false;  // whether the next typed step may join the last one
    bool replaying = false; // an undo or a redo is no new step
    qsizetype bytes = 0;    // that all steps hold

    void clear() {
        steps.clear();
        done = 0;
        joinable = false;
        bytes = 0;
    }
    void record(int position, const QString& removed, int inserted, int cursor, int anchor,
                Typing typing) {
        if (replaying)
            return;
        for (std::size_t i = done; i < steps.size(); ++i)
            bytes -= steps[i].bytes();
        steps.resize(done);
        if (!steps.empty())
            bytes -= steps.back().bytes();
        if (!joinable || steps.empty() ||
            !join(steps.back(), position, removed, inserted, typing)) {
            if (!steps.empty())
                bytes += steps.back().bytes();
            Step step{position, inserted, cursor, anchor, typing, {}, {}};
            step.keep(removed);
            steps.push_back(std::move(step));
        }
        bytes += steps.back().bytes();
        std::size_t gone = 0;
        while (bytes > kHistoryBudget && gone + 1 < steps.size())
            bytes -= steps[gone++].bytes();
        steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(gone));
        done = steps.size();
        joinable = true;
    }
    // Typing runs, backspace runs and delete runs undo as one step, as a line edit's do.
    static bool join(Step& last, int position, const QString& removed, int inserted,
                     Typing typing) {
        if (last.typing != typing || typing == Typing::None)
            return false;
        switch (typing) {
        case Typing::Insert:
            if (!removed.isEmpty() || position != last.position + last.length)
                return false;
            last.length += inserted;
            return true;
        case Typing::Backspace:
            if (inserted || !last.packed.isEmpty() || position + removed.size() != last.position)
                return false;
            last.other.prepend(removed);
            last.position = position;
            return true;
        case Typing::Delete:
            if (inserted || !last.packed.isEmpty() || position != last.position)
                return false;
            last.other += removed;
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
    int preeditCursor = 0; // where in it the cursor stands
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
    int cursorAt(int cursor) const {
        return toLayout(cursor) + (preeditLength && preeditAt == cursor ? preeditCursor : 0);
    }
    // Where the cursor is drawn: where the input method puts it in what it composes there.
    qreal cursorX(int cursor) const { return layout.lineAt(0).cursorToX(cursorAt(cursor)); }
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
    History::Step& step = h.steps[--h.done];
    h.bytes -= step.bytes();
    QString back = step.take();
    const int length = int(back.size());
    h.replaying = true;
    // The text comes back with the cursor and the selection it had, in one change.
    step.keep(edit(step.position, step.position + step.length, back, Typing::None,
                   step.anchorBefore, step.cursorBefore));
    step.length = length;
    h.bytes += step.bytes();
    h.replaying = false;
    h.joinable = false;
}

void EntryField::redo() {
    History& h = *history_;
    if (h.done >= h.steps.size())
        return;
    History::Step& step = h.steps[h.done++];
    h.bytes -= step.bytes();
    QString again = step.take();
    const int length = int(again.size());
    h.replaying = true;
    step.keep(edit(step.position, step.position + step.length, again, Typing::None));
    step.length = length;
    h.bytes += step.bytes();
    h.replaying = false;
    h.joinable = false;
}

bool EntryField::isUndoAvailable() const {
    return history_->done > 0;
}

bool EntryField::isRedoAvailable() const {
    return history_->done < history_->steps.size();
}

// Every change of the text comes through here; returns what it removed.
QString EntryField::edit(int start, int end, const QString& with, Typing typing, int anchorAfter,
                         int cursorAfter) {
    if (start == end && with.isEmpty())
        return {};
    if (!preedit_.isEmpty()) {
        // What the input method was composing belonged to the text that is gone.
        preedit_.clear();
        QGuiApplication::inputMethod()->reset();
    }
    const bool wasSelected = hasSelectedText();
    const int oldCursor = cursor_;
    // The text before the edit stays where it is on the screen.
    qreal keepX = 0;
    layout();
    if (start >= shown_->start && start <= shown_->end)
        keepX = scrollX_ + shown_->x(start) - shown_->x(scrollAnchor_);
    const int oldLeft = shownLeft() - textRect().left();
    const bool wasRightToLeft = rightToLeft();
    QString removed = text_.mid(start, end - start);
    history_->record(start, removed, int(with.size()), cursor_, anchor_, typing);

    text_.replace(start, end - start, with);
    if (strongAt_ < 0 || start <= strongAt_)
        strongAt_ = -2;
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
    if (rightToLeft() != wasRightToLeft) {
        // The text turned about: its left edge stays where it was, as a line edit's.
        scrollAnchor_ = cursor_;
        layout();
        scrollX_ = oldLeft + shown_->x(cursor_);
    }
    scrollToCursor();
    restartBlink();
    update();

    if (removed.size() >= kBigEdit) {
        keepPrimary(removed, history_->newestPacked());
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
    return removed;
}

void EntryField::moveTo(int position, bool mark) {
    select(mark ? anchor_ : position, position);
}

int EntryField::commitPreedit() {
    if (preedit_.isEmpty())
        return 0;
    const qsizetype before = text_.size();
    QGuiApplication::inputMethod()->commit();
    if (!preedit_.isEmpty()) {
        preedit_.clear();
        invalidateLayout();
        update();
    }
    return int(text_.size() - before);
}

void EntryField::select(int anchor, int cursor) {
    if (!preedit_.isEmpty()) {
        // What is composed ends where it is, as the cursor leaves: the positions after it move
        // with what of it comes into the text.
        const int at = cursor_;
        const int grown = commitPreedit();
        if (anchor > at)
            anchor += grown;
        if (cursor > at)
            cursor += grown;
    }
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
    option.setTextDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    shown->layout.setText(stretch);
    shown->layout.setFont(font());
    shown->layout.setTextOption(option);
    if (!preedit_.isEmpty()) {
        shown->preeditAt = cursor_;
        shown->preeditLength = int(preedit_.size());
        shown->preeditCursor = preeditCursor_;
        shown->layout.setPreeditArea(cursor_ - start, preedit_);
        // What an input method composes has no look of its own: it is drawn as the method asks.
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& format : formats)
            format.start += cursor_ - start;
        shown->layout.setFormats(formats);
    }
    shown->layout.setCacheEnabled(true);
    shown->layout.beginLayout();
    shown->layout.createLine();
    shown->layout.endLayout();
    shown_ = std::move(shown);
    return shown_->layout;
}

// The direction of the whole text as its first strong character gives it, as a line edit's; only
// an edit before that character can change it.
bool EntryField::rightToLeft() const {
    if (strongAt_ < -1)
        strongAt_ = firstStrong(text_);
    return strongAt_ >= 0 && QStringView(text_).mid(strongAt_, 2).isRightToLeft();
}

int EntryField::shownLeft() const {
    layout();
    // On a whole pixel, as a line edit's text: glyphs placed at fractions of a pixel would move
    // as the cursor does.
    return textRect().left() + qRound(scrollX_ - shown_->x(scrollAnchor_));
}

int EntryField::textTop() const {
    const QRect r = textRect();
    return r.top() + (r.height() - fontMetrics().height() + 1) / 2;
}

int EntryField::xOf(int position) const {
    const int left = shownLeft();
    if (position < shown_->start || position > shown_->end)
        return INT_MIN;
    return qRound(left + shown_->x(position));
}

// Scrolls so that the cursor shows, the way a line edit does, to the pixel: the least that
// brings it in, and never a blank where text could show.
void EntryField::scrollToCursor() {
    const int width = textRect().width();
    if (std::abs(cursor_ - scrollAnchor_) > kReach) {
        // Too far to lay out both: it comes in at the edge it went out by.
        scrollX_ = (cursor_ > scrollAnchor_) != rightToLeft() ? std::max(0, width - 1) : 0;
        scrollAnchor_ = cursor_;
    }
    const QTextLayout& shownLayout = layout();
    const Shown& shown = *shown_;
    const int size = int(text_.size());
    int left = qRound(scrollX_ - shown.x(scrollAnchor_)); // the laid-out stretch's left edge
    // As wide as a line edit takes its text to be.
    const int used = qRound(shownLayout.lineAt(0).naturalTextWidth()) + 1;
    const int cursorX = qRound(shown.cursorX(cursor_));
    const bool rtl = shownLayout.textOption().textDirection() == Qt::RightToLeft;
    const bool leftEnd = rtl ? shown.end == size : shown.start == 0;
    const bool rightEnd = rtl ? shown.start == 0 : shown.end == size;
    if (leftEnd && rightEnd && used <= width)
        left = rtl ? width - 1 - used : 0;
    else if (left + cursorX >= width)
        left = width - 1 - cursorX;
    else if (left + cursorX < 0)
        left = -cursorX;
    else if (rightEnd && left + used < width)
        left = width - 1 - used;
    else if (leftEnd)
        left = std::min(0, left);
    scrollAnchor_ = cursor_;
    scrollX_ = left + shown.x(cursor_);
}

QRect EntryField::cursorRect() const {
    const int x = qRound(shownLeft() + shown_->cursorX(cursor_));
    return QRect(x - 4, textTop(), 9, fontMetrics().height());
}

QRect EntryField::characterRect(int position) const {
    if (position < 0 || position >= text_.size())
        return {};
    const int x = xOf(position);
    if (x == INT_MIN || position + 1 > shown_->end)
        return {};
    const int next = position + (text_.at(position).isHighSurrogate() ? 2 : 1);
    const int x2 = xOf(std::min(next, shown_->end));
    const int top = textTop();
    return QRect(QPoint(std::min(x, x2), top),
                 QPoint(std::max(x, x2) - 1, top + fontMetrics().height() - 1));
}

int EntryField::positionAt(QPoint point) const {
    const int left = shownLeft();
    const int at =
        shown_->layout.lineAt(0).xToCursor(point.x() - left, QTextLine::CursorBetweenCharacters);
    return std::clamp(shown_->fromLayout(at), 0, int(text_.size()));
}

bool EntryField::clickComposing(QMouseEvent* event) {
    if (preedit_.isEmpty())
        return false;
    const QTextLayout& shownLayout = layout();
    const int at = shownLayout.lineAt(0).xToCursor(event->position().x() - shownLeft(),
                                                   QTextLine::CursorBetweenCharacters) -
                   shown_->toLayout(cursor_);
    if (at < 0 || at > preedit_.size())
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, at);
    event->accept();
    return true;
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

    // Glyphs that overhang may reach into the margins, as in a line edit, not past them.
    const QRect r = textRect().adjusted(-kHorizontalMargin, -kVerticalMargin, kHorizontalMargin,
                                        kVerticalMargin);
    painter.setClipRect(r);
    const QPointF at(shownLeft(), textTop());
    const Shown& shown = *shown_;
    const QTextLayout& shownLayout = shown.layout;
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
    shownLayout.draw(&painter, at, selections, r);
    const bool showCursor =
        hasFocus() && cursorOn_ && (shown.preeditLength == 0 || preeditCursorShown_) &&
        (!hasSelectedText() ||
         style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this));
    if (showCursor)
        shownLayout.drawCursor(&painter, at, shown.cursorAt(cursor_),
                               style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this));
}

int EntryField::codePointBefore(int position) const {
    const int before = position - 1;
    return std::max(0, isSurrogatePairAt(text_, before) ? before - 1 : before);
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

// The primary selection goes on offering a selection removed from the field, as a line edit's does,
// as long as nothing else is selected. A big one is offered from the undo history's UTF-8 copy of
// it: else the field's old text would stay whole beside it, with all its capacity.
void EntryField::keepPrimary(const QString& removed, const QByteArray& utf8) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (utf8.isEmpty() || !clipboard->supportsSelection() || !clipboard->ownsSelection())
        return;
    const QMimeData* offered = clipboard->mimeData(QClipboard::Selection);
    if (!offered || offered->text() != removed)
        return;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain;charset=utf-8"), utf8);
    data->setData(QStringLiteral("text/plain"), utf8);
    clipboard->setMimeData(data, QClipboard::Selection);
}

void EntryField::toPrimarySelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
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
