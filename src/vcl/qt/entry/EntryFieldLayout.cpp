// What the entry field shows of its line: the stretch of it laid out around the cursor, where
// that stands as the field scrolls, and how it is drawn.
#include "vcl/qt/entry/EntryField.h"
#include "vcl/qt/entry/EntryFieldShown.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vcl::qt {
namespace {

// How far on either side of the cursor the text is laid out: far more than any field shows, and
// little enough that a layout costs a fraction of a millisecond.
constexpr int kReach = 2048;
// A line edit's own margins between its frame's contents and its text.
constexpr int kHorizontalMargin = 2, kVerticalMargin = 1;

void blankControls(QString& shown) {
    for (QChar& c : shown)
        if (LineModel::showsAsBlank(c))
            c = QLatin1Char(' ');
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

} // namespace

EntryField::Anchoring EntryField::beforeChange(int position) {
    // What the input method was composing belonged to the text that is gone.
    if (line_.dropComposing())
        QGuiApplication::inputMethod()->reset();
    // The text before the change stays where it is on the screen.
    Anchoring anchoring;
    layout();
    if (position >= shown_->start && position <= shown_->end)
        anchoring.keepX = scrollX_ + shown_->x(position) - shown_->x(scrollAnchor_);
    anchoring.oldLeft = shownLeft() - textRect().left();
    anchoring.whole = shown_->start == 0 && shown_->end == line_.size();
    return anchoring;
}

void EntryField::keepInView(const Anchoring& anchoring, const LineModel::Change& change) {
    scrollAnchor_ = change.position;
    scrollX_ = anchoring.keepX;
    invalidateLayout();
    const bool wholeAfter =
        line_.cursor() <= kReach && line_.size() - line_.cursor() <= kReach; // as laid out next
    if (change.turned || (anchoring.whole && wholeAfter)) {
        // The text's left edge stays where it was, as a line edit's, where the whole text is
        // laid out before and after: text before the change in a run of the other direction
        // moves on the screen, and only the edge stays. A longer text hangs from the change.
        const int changedAt = scrollAnchor_;
        scrollAnchor_ = line_.cursor();
        layout();
        if (change.turned || (shown_->start == 0 && shown_->end == line_.size())) {
            scrollX_ = anchoring.oldLeft + shown_->x(line_.cursor());
        } else {
            scrollAnchor_ = changedAt;
            invalidateLayout();
        }
    }
    scrollLater();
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
    const QString& text = line_.text();
    const int size = int(text.size()), cursor = line_.cursor();
    if (shown_ && shown_->covers(cursor, size) && shown_->covers(scrollAnchor_, size))
        return shown_->layout;
    auto shown = std::make_unique<Shown>();
    int start = std::max(0, std::min(cursor, scrollAnchor_) - kReach);
    int end = std::min(size, std::max(cursor, scrollAnchor_) + kReach);
    if (line_.splitsPair(start))
        --start;
    if (line_.splitsPair(end))
        ++end;
    shown->start = start;
    shown->end = end;
    QString stretch = text.mid(start, end - start);
    blankControls(stretch);
    QTextOption option;
    option.setTextDirection(line_.isShownRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    shown->layout.setText(stretch);
    shown->layout.setFont(font());
    shown->layout.setTextOption(option);
    if (line_.isComposing()) {
        shown->preeditAt = cursor;
        shown->preeditLength = int(line_.composing().size());
        shown->preeditCursor = line_.composingCursor();
        shown->layout.setPreeditArea(cursor - start, line_.composing());
        // What an input method composes has no look of its own: it is drawn as the method asks.
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& format : formats)
            format.start += cursor - start;
        shown->layout.setFormats(formats);
    }
    shown->layout.setCacheEnabled(true);
    shown->layout.beginLayout();
    shown->layout.createLine();
    shown->layout.endLayout();
    shown_ = std::move(shown);
    return shown_->layout;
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
    settleScroll();
    const int left = shownLeft();
    if (position < shown_->start || position > shown_->end)
        return INT_MIN;
    return qRound(left + shown_->x(position));
}

// Scrolls so that the cursor shows, the way a line edit does, to the pixel: the least that
// brings it in, and never a blank where text could show.
void EntryField::scrollLater() {
    // Too far apart to lay out both, the cursor and what is shown meet now: a text of megabytes
    // is never laid out whole.
    if (std::abs(line_.cursor() - scrollAnchor_) > kReach)
        scrollToCursor();
    else
        scrollPending_ = true;
}

void EntryField::settleScroll() const {
    if (scrollPending_)
        scrollToCursor();
}

void EntryField::scrollToCursor() const {
    scrollPending_ = false;
    const int width = textRect().width();
    const int cursor = line_.cursor();
    if (std::abs(cursor - scrollAnchor_) > kReach) {
        // Too far to lay out both: it comes in at the edge it went out by.
        scrollX_ = (cursor > scrollAnchor_) != line_.isRightToLeft() ? std::max(0, width - 1) : 0;
        scrollAnchor_ = cursor;
    }
    const QTextLayout& shownLayout = layout();
    const Shown& shown = *shown_;
    const int size = line_.size();
    int left = qRound(scrollX_ - shown.x(scrollAnchor_)); // the laid-out stretch's left edge
    // As wide as a line edit takes its text to be.
    const int used = qRound(shownLayout.lineAt(0).naturalTextWidth()) + 1;
    const int cursorX = qRound(shown.cursorX(cursor));
    const bool rtl = shownLayout.textOption().textDirection() == Qt::RightToLeft;
    const bool leftEnd = rtl ? shown.end == size : shown.start == 0;
    const bool rightEnd = rtl ? shown.start == 0 : shown.end == size;
    // A line edit takes one of these steps each time it is drawn: where one leaves the cursor
    // out of sight or a blank at the right, the next mends it, by the cursor's next blink.
    // What the user sees once they settle is taken at once.
    const auto step = [&](int left) {
        if (leftEnd && rightEnd && used <= width) // on the side of the text's own direction
            return line_.isRightToLeft() ? width - 1 - used : 0;
        if (left + cursorX >= width)
            return width - 1 - cursorX;
        if (left + cursorX < 0 && !(rightEnd && left + used <= 0))
            return -cursorX; // where the text's end is left of the field too, that end comes first
        if (rightEnd && left + used < width)
            return width - 1 - used;
        return leftEnd ? std::min(0, left) : left;
    };
    for (int i = 0; i < 3; ++i) {
        const int next = step(left);
        if (next == left)
            break;
        left = next;
    }
    scrollAnchor_ = cursor;
    scrollX_ = left + shown.x(cursor);
}

QRect EntryField::cursorRect() const {
    settleScroll();
    const int x = qRound(shownLeft() + shown_->cursorX(line_.cursor()));
    return QRect(x - 4, textTop(), 9, fontMetrics().height());
}

QRect EntryField::characterRect(int position) const {
    settleScroll();
    if (position < 0 || position >= line_.size())
        return {};
    const int x = xOf(position);
    if (x == INT_MIN || position + 1 > shown_->end)
        return {};
    const int next = position + (line_.text().at(position).isHighSurrogate() ? 2 : 1);
    const int x2 = xOf(std::min(next, shown_->end));
    const int top = textTop();
    return QRect(QPoint(std::min(x, x2), top),
                 QPoint(std::max(x, x2) - 1, top + fontMetrics().height() - 1));
}

// Where the field was last drawn, as a line edit has it: what the user clicked on.
int EntryField::positionAt(QPoint point) const {
    const int left = shownLeft();
    const int at =
        shown_->layout.lineAt(0).xToCursor(point.x() - left, QTextLine::CursorBetweenCharacters);
    return std::clamp(shown_->fromLayout(at), 0, line_.size());
}

bool EntryField::clickComposing(QMouseEvent* event) {
    if (!line_.isComposing())
        return false;
    const QTextLayout& shownLayout = layout();
    const int at = shownLayout.lineAt(0).xToCursor(event->position().x() - shownLeft(),
                                                   QTextLine::CursorBetweenCharacters) -
                   shown_->toLayout(line_.cursor());
    if (at < 0 || at > line_.composing().size())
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
    settleScroll();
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
    const int from = std::max(line_.selectionStart(), shown.start);
    const int to = std::min(line_.selectionEnd(), shown.end);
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
        shownLayout.drawCursor(&painter, at, shown.cursorAt(line_.cursor()),
                               style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this));
}

void EntryField::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        invalidateLayout();
        scrollLater();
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
    scrollLater();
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
