#pragma once

// The line an entry field edits, without the field: its text, the cursor and the anchor, the
// undo history, the steps by a character and by a word, and what an input method composes at
// the cursor. Nothing here draws or lays out; the field lays out and shows what this holds, and
// reacts to each change this reports.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <memory>
#include <utility>

namespace vcl::qt {

class LineModel {
public:
    /// How an edit came about: runs of each kind of typing undo as one step.
    enum class Typing { None, Insert, Backspace, Delete };
    /// A text of this many characters is big: the history keeps it in UTF-8, and a field that
    /// held it gives its memory back.
    static constexpr qsizetype kBigEdit = 64 * 1024;
    /// The bytes the undo history holds, at most, but for its newest step.
    static constexpr qsizetype kHistoryBudget = 64 * 1024 * 1024;

    /// What one change of the text did, for whoever shows the text to react to.
    struct Change {
        int position = 0; // where the text changed
        QString removed, inserted;
        /// What the history keeps of a big `removed` in UTF-8, where this change made the step
        /// that keeps it; empty otherwise.
        QByteArray removedUtf8;
        int cursorBefore = 0;
        bool selectedBefore = false;
        bool turned = false; // whether the text's direction changed
    };

    explicit LineModel(qsizetype historyBudget = kHistoryBudget);
    ~LineModel();
    LineModel(const LineModel&) = delete;
    LineModel& operator=(const LineModel&) = delete;

    const QString& text() const { return text_; }
    int size() const { return int(text_.size()); }
    int cursor() const { return cursor_; }
    int anchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != cursor_; }
    int selectionStart() const { return std::min(anchor_, cursor_); }
    int selectionEnd() const { return std::max(anchor_, cursor_); }
    QString selectedText() const;
    /// The direction of the whole text as its first strong character outside any isolate gives
    /// it, as QString::isRightToLeft() finds it.
    bool isRightToLeft() const;
    /// The direction the line is laid out in: as isRightToLeft(), but where no strong character
    /// comes before the cursor, what an input method composes there counts. (The text keeps
    /// its own side of the field.)
    bool isShownRightToLeft() const;
    /// Whether `position` falls between the halves of a surrogate pair.
    bool splitsPair(int position) const;
    /// Whether a character is shown as a blank: controls and line breaks would draw as boxes.
    static bool showsAsBlank(QChar c);

    /// Moves the anchor and the cursor, inside the text and never between the halves of a
    /// surrogate pair; a move ends a typing run. Returns whether either moved.
    bool select(int anchor, int cursor);
    /// Takes the stretch from `anchor` to `cursor` as selected before an edit of it, so that an
    /// undo gives it back so; no move.
    void presetSelection(int anchor, int cursor);
    /// Replaces the characters from `start` to `end` with `with`, as one step of the history or
    /// as part of the typing run it continues. The cursor and the anchor end after `with`, or at
    /// `anchorAfter` and `cursorAfter` where `cursorAfter` >= 0.
    Change replace(int start, int end, const QString& with, Typing typing, int anchorAfter = -1,
                   int cursorAfter = -1);

    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    /// Where the next undo or redo changes the text; -1 with none to do.
    int undoPosition() const;
    int redoPosition() const;
    /// Only while isUndoAvailable(): the text comes back with the cursor and the selection it had.
    Change undo();
    /// Only while isRedoAvailable().
    Change redo();
    void clearHistory();
    /// The next typed edit makes a step of its own.
    void endTypingRun();
    qsizetype historyBytes() const;

    /// The cursor position one character (a grapheme) or one word from `from`, in the text's
    /// order; what is composed at the cursor counts as part of the text.
    int neighbour(int from, bool forward, bool byWords) const;
    /// One code point back, so that a combining mark can be taken off the letter it is on.
    int codePointBefore(int position) const;
    /// The word a double click at `position` selects, without the blanks after it.
    std::pair<int, int> wordAt(int position) const;

    bool isComposing() const { return !composing_.isEmpty(); }
    /// What an input method composes at the cursor, and where in it its cursor stands.
    const QString& composing() const { return composing_; }
    int composingCursor() const { return composingCursor_; }
    void compose(const QString& text, int cursor);
    /// Forgets what is composed; returns whether there was any.
    bool dropComposing();

    /// Where an input method's commit of `commitLength` characters goes: over the selection, or,
    /// with `replacementLength` > 0, over the stretch that far from the cursor, which is then
    /// taken as selected (presetSelection()); with none to replace and no selection, at
    /// `replacementStart` from the cursor. The cursor ends at `cursorAfter`.
    struct InputEdit {
        int from, to, cursorAfter;
    };
    InputEdit inputEdit(int commitLength, int replacementStart, int replacementLength);

private:
    struct History;

    Change apply(int start, QString removed, const QString& with, int anchorAfter, int cursorAfter);
    int characterStep(int from, bool forward) const;
    int wordStep(int from, bool forward) const;

    QString text_;
    mutable qsizetype strongAt_ = -2; // the first strong character's place; -2 until sought
    int cursor_ = 0;
    int anchor_ = 0;
    QString composing_;
    int composingCursor_ = 0;
    std::unique_ptr<History> history_;
};

} // namespace vcl::qt
