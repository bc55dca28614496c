#include "vcl/qt/entry/LineModel.h"

#include <QTextBoundaryFinder>

#include <cstdlib>
#include <vector>

namespace vcl::qt {
namespace {

// How far on either side of a position its grapheme is sought: far longer than any grapheme.
constexpr int kGraphemeReach = 512;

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

} // namespace

// The undo history. A step keeps where its edit was, how long the text it left there is, and only
// the text that is not in the line: what the edit removed while it is done, what it put in while
// it is undone. A paste of megabytes costs a step two numbers; a removal of megabytes keeps them
// once, in UTF-8 once they are big. The history holds what memory it needs: past its budget the
// oldest steps go, never the newest.
struct LineModel::History {
    struct Step {
        int position;
        int length; // of the text the step left in the line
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
    explicit History(qsizetype budget) : budget(budget) {}

    const qsizetype budget;
    std::vector<Step> steps;
    std::size_t done = 0;  // steps before this are done, the rest undone
    bool joinable = false; // whether the next typed step may join the last one
    qsizetype bytes = 0;   // that all steps hold

    void clear() {
        steps.clear();
        done = 0;
        joinable = false;
        bytes = 0;
    }
    void record(int position, const QString& removed, int inserted, int cursor, int anchor,
                Typing typing) {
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
        while (bytes > budget && gone + 1 < steps.size())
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
    // Undoes or redoes `step` in `line`: the text it keeps goes back in, and it keeps what gave
    // way to it.
    static Change replay(LineModel& line, Step& step, bool undoing) {
        History& h = *line.history_;
        h.bytes -= step.bytes();
        QString back = step.take();
        // An undo puts the cursor and the selection back where they were; a redo, after the text.
        Change change =
            line.apply(step.position, line.text_.mid(step.position, step.length), back,
                       undoing ? step.anchorBefore : -1, undoing ? step.cursorBefore : -1);
        step.length = int(change.inserted.size());
        step.keep(change.removed);
        h.bytes += step.bytes();
        h.joinable = false;
        return change;
    }
};

LineModel::LineModel(qsizetype historyBudget)
    : history_(std::make_unique<History>(historyBudget)) {}

LineModel::~LineModel() = default;

QString LineModel::selectedText() const {
    return text_.mid(selectionStart(), std::abs(anchor_ - cursor_));
}

// Only an edit before the first strong character can change the direction.
bool LineModel::isRightToLeft() const {
    if (strongAt_ < -1)
        strongAt_ = firstStrong(text_);
    return strongAt_ >= 0 && QStringView(text_).mid(strongAt_, 2).isRightToLeft();
}

// As a line edit's layout finds it, from the text with what is composed in it.
bool LineModel::isShownRightToLeft() const {
    if (!isComposing())
        return isRightToLeft();
    if (strongAt_ < -1)
        strongAt_ = firstStrong(text_);
    if (strongAt_ >= 0 && strongAt_ < cursor_)
        return isRightToLeft();
    // No strong character before the cursor (rare in a long text): what is composed may be it.
    const QString shown =
        text_.left(cursor_) + composing_ +
        (strongAt_ >= 0 ? text_.mid(cursor_, strongAt_ - cursor_ + 2) : QString());
    const qsizetype at = firstStrong(shown);
    return at >= 0 && QStringView(shown).mid(at, 2).isRightToLeft();
}

bool LineModel::splitsPair(int position) const {
    return position > 0 && position < text_.size() && text_.at(position).isLowSurrogate() &&
           text_.at(position - 1).isHighSurrogate();
}

bool LineModel::showsAsBlank(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == QChar::LineSeparator ||
           u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter;
}

bool LineModel::select(int anchor, int cursor) {
    anchor = std::clamp(anchor, 0, size());
    cursor = std::clamp(cursor, 0, size());
    if (splitsPair(cursor))
        --cursor;
    if (splitsPair(anchor))
        --anchor;
    if (anchor == anchor_ && cursor == cursor_)
        return false;
    anchor_ = anchor;
    cursor_ = cursor;
    history_->joinable = false;
    return true;
}

void LineModel::presetSelection(int anchor, int cursor) {
    anchor_ = anchor;
    cursor_ = cursor;
}

LineModel::Change LineModel::replace(int start, int end, const QString& with, Typing typing,
                                     int anchorAfter, int cursorAfter) {
    QString removed = text_.mid(start, end - start);
    history_->record(start, removed, int(with.size()), cursor_, anchor_, typing);
    // The step a big removal makes holds it in UTF-8: the one copy of it that need stay.
    QByteArray utf8 = removed.size() >= kBigEdit ? history_->steps.back().packed : QByteArray();
    Change change = apply(start, std::move(removed), with, anchorAfter, cursorAfter);
    change.removedUtf8 = std::move(utf8);
    return change;
}

LineModel::Change LineModel::apply(int start, QString removed, const QString& with, int anchorAfter,
                                   int cursorAfter) {
    Change change;
    change.position = start;
    change.cursorBefore = cursor_;
    change.selectedBefore = hasSelection();
    const bool wasRightToLeft = isRightToLeft();
    text_.replace(start, removed.size(), with);
    if (strongAt_ < 0 || start <= strongAt_)
        strongAt_ = -2;
    // A string keeps its capacity as it shrinks; a line emptied of megabytes would keep them.
    if (text_.capacity() > 2 * text_.size() + kBigEdit)
        text_.squeeze();
    cursor_ = anchor_ = start + int(with.size());
    if (cursorAfter >= 0) {
        anchor_ = std::clamp(anchorAfter, 0, size());
        cursor_ = std::clamp(cursorAfter, 0, size());
    }
    change.turned = isRightToLeft() != wasRightToLeft;
    change.removed = std::move(removed);
    change.inserted = with;
    return change;
}

bool LineModel::isUndoAvailable() const {
    return history_->done > 0;
}

bool LineModel::isRedoAvailable() const {
    return history_->done < history_->steps.size();
}

int LineModel::undoPosition() const {
    return isUndoAvailable() ? history_->steps[history_->done - 1].position : -1;
}

int LineModel::redoPosition() const {
    return isRedoAvailable() ? history_->steps[history_->done].position : -1;
}

LineModel::Change LineModel::undo() {
    return History::replay(*this, history_->steps[--history_->done], true);
}

LineModel::Change LineModel::redo() {
    return History::replay(*this, history_->steps[history_->done++], false);
}

void LineModel::clearHistory() {
    history_->clear();
}

void LineModel::endTypingRun() {
    history_->joinable = false;
}

qsizetype LineModel::historyBytes() const {
    return history_->bytes;
}

int LineModel::neighbour(int from, bool forward, bool byWords) const {
    return byWords ? wordStep(from, forward) : characterStep(from, forward);
}

// Graphemes are sought in the text as the field lays it out: with blanks for what it shows as
// blanks, and with what is composed in its place at the cursor.
int LineModel::characterStep(int from, bool forward) const {
    int start = std::max(0, from - kGraphemeReach);
    int end = std::min(size(), from + kGraphemeReach);
    if (splitsPair(start))
        --start;
    if (splitsPair(end))
        ++end;
    QString stretch = text_.mid(start, end - start);
    for (QChar& c : stretch)
        if (showsAsBlank(c))
            c = QLatin1Char(' ');
    const int composedAt = cursor_ - start;
    const int composed =
        isComposing() && cursor_ >= start && cursor_ <= end ? int(composing_.size()) : 0;
    if (composed)
        stretch.insert(composedAt, composing_);
    int at = from - start + (composed && from > cursor_ ? composed : 0);
    if (forward ? at >= stretch.size() : at <= 0)
        return from;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, stretch);
    graphemes.setPosition(at);
    at = int(forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary());
    // A step into what is composed stops where it stands.
    if (composed && at > composedAt + composed)
        at -= composed;
    else if (composed && at > composedAt)
        at = composedAt;
    return start + at;
}

// Words are found in the text itself, not in what is laid out of it: a word may be longer.
int LineModel::wordStep(int from, bool forward) const {
    const int size = this->size();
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

int LineModel::codePointBefore(int position) const {
    const int before = position - 1;
    return std::max(0, splitsPair(before) ? before - 1 : before);
}

std::pair<int, int> LineModel::wordAt(int position) const {
    const int start = wordStep(std::min(position + 1, size()), false);
    int end = wordStep(start, true);
    while (end > position && end > start && text_.at(end - 1).isSpace())
        --end;
    return {start, end};
}

void LineModel::compose(const QString& text, int cursor) {
    composing_ = text;
    composingCursor_ = cursor;
}

bool LineModel::dropComposing() {
    if (composing_.isEmpty())
        return false;
    composing_.clear();
    return true;
}

LineModel::InputEdit LineModel::inputEdit(int commitLength, int replacementStart,
                                          int replacementLength) {
    InputEdit edit{selectionStart(), selectionEnd(), selectionStart() + commitLength};
    if (replacementLength > 0) {
        edit.from = std::clamp(cursor_ + replacementStart, 0, size());
        edit.to = std::clamp(edit.from + replacementLength, edit.from, size());
        if (commitLength > 0)
            edit.cursorAfter = edit.from + commitLength;
        else if (replacementStart > 0)
            edit.cursorAfter = cursor_;
        else
            edit.cursorAfter = cursor_ - std::min(-replacementStart, replacementLength);
        // What it replaces counts as selected from its start: an undo gives it back so.
        presetSelection(edit.to, edit.from);
    } else if (replacementStart != 0 && commitLength > 0 && !hasSelection()) {
        // Nothing replaced, but put in that far from the cursor, as in a line edit.
        edit.from = std::clamp(cursor_ + replacementStart, 0, size());
        if (splitsPair(edit.from))
            --edit.from;
        edit.to = edit.from;
        edit.cursorAfter = edit.from + commitLength;
    }
    return edit;
}

} // namespace vcl::qt
