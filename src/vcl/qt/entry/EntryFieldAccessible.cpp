#include "vcl/qt/entry/EntryFieldAccessible.h"

#include "vcl/qt/entry/EntryField.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace vcl::qt {

namespace {

struct Span {
    int start = -1;
    int end = -1;
};

// How far either side of an offset the boundaries are first looked for. A reader asks for the
// word or the character at the cursor on every key, and a boundary finder set over a whole
// pasted megabyte would classify every character of it each time.
constexpr int kReach = 256;
// The rules for a boundary look at a few characters beside it, so one found this close to a cut
// made in the text may not be one in the whole text.
constexpr int kContext = 32;

bool isItemEdge(const QTextBoundaryFinder& finder, int length) {
    const qsizetype at = finder.position();
    if (at <= 0 || at >= length)
        return true;
    if (!finder.isAtBoundary())
        return false;
    // Between words the finder stops at every punctuation mark and space; a reader takes the
    // whole run between two words as one item, as it takes a word.
    if (finder.type() == QTextBoundaryFinder::Word)
        return finder.boundaryReasons() &
               (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    return true;
}

/// The item of `type` that holds the character at `offset` (0 <= offset < text.size()).
Span itemAround(QStringView text, int offset, QTextBoundaryFinder::BoundaryType type) {
    const int length = int(text.size());
    for (qsizetype reach = kReach;; reach *= 2) {
        int from = int(std::max<qsizetype>(0, offset - reach));
        int to = int(std::min<qsizetype>(length, offset + reach + 1));
        // A cut never parts the two halves of a character outside the basic plane.
        if (from > 0 && text[from].isLowSurrogate())
            --from;
        if (to < length && text[to].isLowSurrogate())
            ++to;
        const int window = to - from;
        QTextBoundaryFinder finder(type, text.sliced(from, window));

        finder.setPosition(offset - from);
        while (!isItemEdge(finder, window))
            finder.toPreviousBoundary();
        const int start = int(finder.position());

        finder.setPosition(offset - from);
        int end = window;
        while (finder.toNextBoundary() >= 0) {
            if (isItemEdge(finder, window)) {
                end = int(finder.position());
                break;
            }
        }

        const bool whole = from == 0 && to == length;
        const bool nearCut =
            (from > 0 && start < kContext) || (to < length && end > window - kContext);
        if (whole || !nearCut)
            return {from + start, from + end};
    }
}

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

// The field holds one line: a line, a paragraph and the whole text are the same.
bool isWholeLine(QAccessible::TextBoundaryType type) {
    return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
           type == QAccessible::NoBoundary;
}

QString spanOf(const QString& text, Span span, int* startOffset, int* endOffset) {
    *startOffset = span.start;
    *endOffset = span.end;
    if (span.start < 0)
        return QString();
    return text.sliced(span.start, span.end - span.start);
}

} // namespace

/// The field as QLineEdit's own accessible interface shows a line edit, read and edited through
/// the field's public API only.
class EntryFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit EntryFieldAccessible(EntryField* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        s.multiLine = false;
        s.readOnly = false;
        s.hasPopup = false;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The field has one selection at most: the one it draws.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            field()->deselect();
    }
    /// The cursor ends at `endOffset`, so an end before the start selects backwards.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        const int start = clamped(startOffset);
        field()->setSelection(start, clamped(endOffset) - start);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(clamped(position)); }

    QString text(int startOffset, int endOffset) const override {
        const QString all = field()->text();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.sliced(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }

    // An offset outside the text is an error, and an item that is not there (before the first,
    // after the last) is none: either comes back as an empty string at -1.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        const QString all = field()->text();
        const int length = int(all.size());
        if (!inRange(offset, length, startOffset, endOffset))
            return QString();
        if (isWholeLine(boundaryType))
            return spanOf(all, {0, length}, startOffset, endOffset);
        if (offset == length) {
            // At the end of the text the cursor stands after the last word or sentence and reads
            // it; there is no character there.
            if (boundaryType == QAccessible::CharBoundary || length == 0)
                return spanOf(all, {length, length}, startOffset, endOffset);
            --offset;
        }
        return spanOf(all, itemAround(all, offset, finderType(boundaryType)), startOffset,
                      endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        const QString all = field()->text();
        const int length = int(all.size());
        if (!inRange(offset, length, startOffset, endOffset) || isWholeLine(boundaryType))
            return QString();
        const auto type = finderType(boundaryType);
        const int itemStart = offset == length ? length : itemAround(all, offset, type).start;
        if (itemStart == 0)
            return QString();
        return spanOf(all, itemAround(all, itemStart - 1, type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        const QString all = field()->text();
        const int length = int(all.size());
        if (!inRange(offset, length, startOffset, endOffset) || isWholeLine(boundaryType) ||
            offset == length)
            return QString();
        const auto type = finderType(boundaryType);
        const int itemEnd = itemAround(all, offset, type).end;
        if (itemEnd == length)
            return QString();
        return spanOf(all, itemAround(all, itemEnd, type), startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        const QRect cell = field()->characterRect(offset);
        if (cell.isEmpty())
            return QRect();
        return QRect(field()->mapToGlobal(cell.topLeft()), cell.size());
    }
    /// The character under a point on the screen; -1 off the field.
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = field()->mapFromGlobal(point);
        if (!field()->rect().contains(local))
            return -1;
        // The field answers with the nearest gap between characters, which past the middle of a
        // character is the one after it.
        const int gap = field()->positionAt(local);
        if (gap > 0 && field()->characterRect(gap - 1).contains(local))
            return gap - 1;
        return gap;
    }

    /// Moves the cursor to the end and back to the start, as the field scrolls to its cursor:
    /// the start shows, and as much after it as the field has room for.
    void scrollToSubstring(int startIndex, int endIndex) override {
        field()->setCursorPosition(clamped(endIndex));
        field()->cursorRect(); // the field scrolls as it would to be drawn there
        field()->setCursorPosition(clamped(startIndex));
    }

    // The whole text is in the field's one font and colours: one run, with nothing to tell.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        if (!inRange(offset, length, startOffset, endOffset))
            return QString();
        *startOffset = 0;
        *endOffset = length;
        return QString();
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    /// Edits as a user's edit would, with one undo step and one change; a disabled field, as
    /// for a user, takes none. An end of -1 is the end of the text.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!field()->isEnabled())
            return;
        int start = clamped(startOffset);
        int end = endOffset < 0 ? characterCount() : clamped(endOffset);
        if (start > end)
            std::swap(start, end);
        if (start == end && text.isEmpty())
            return;
        field()->replace(start, end, text);
    }

    // What the reader was last told of the cursor and the selection, so that it hears of each
    // once whichever of the field's changes moved them; unknown at first.
    int heardCursor = -2;
    int heardSelectionStart = -2;
    int heardSelectionEnd = -2;

private:
    EntryField* field() const { return static_cast<EntryField*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    static bool inRange(int offset, int length, int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return offset >= 0 && offset <= length;
    }
};

namespace {

QAccessibleInterface* accessibleEntryField(const QString&, QObject* object) {
    if (auto* field = qobject_cast<EntryField*>(object))
        return new EntryFieldAccessible(field);
    return nullptr;
}

} // namespace

void installEntryFieldAccessibility() {
    static const bool installed = (QAccessible::installFactory(accessibleEntryField), true);
    (void)installed;
}

namespace {

void (*listener)(QAccessibleEvent*) = nullptr;

void announce(QAccessibleEvent* event) {
    if (listener)
        listener(event);
    QAccessible::updateAccessibility(event);
}

} // namespace

bool isAnnouncing() {
    return listener || QAccessible::isActive();
}

void setAnnouncementListener(void (*newListener)(QAccessibleEvent*)) {
    listener = newListener;
}

namespace {

EntryFieldAccessible* accessibleOf(EntryField* field) {
    return dynamic_cast<EntryFieldAccessible*>(QAccessible::queryAccessibleInterface(field));
}

void tellCursor(EntryField* field) {
    const int cursor = field->cursorPosition();
    if (EntryFieldAccessible* a = accessibleOf(field)) {
        if (a->heardCursor == cursor)
            return;
        a->heardCursor = cursor;
    }
    QAccessibleTextCursorEvent event(field, cursor);
    announce(&event);
}

void tellSelection(EntryField* field) {
    // With nothing selected both ends are -1, as the field's own selectionStart() says.
    const int start = field->selectionStart();
    const int end = field->selectionEnd();
    if (EntryFieldAccessible* a = accessibleOf(field)) {
        if (a->heardSelectionStart == start && a->heardSelectionEnd == end)
            return;
        a->heardSelectionStart = start;
        a->heardSelectionEnd = end;
    }
    QAccessibleTextSelectionEvent event(field, start, end);
    event.setCursorPosition(field->cursorPosition());
    announce(&event);
}

} // namespace

void announceTextEdit(EntryField* field, int position, const QString& removed,
                      const QString& inserted) {
    if (!field || !isAnnouncing() || (removed.isEmpty() && inserted.isEmpty()))
        return;
    // The events share the strings' data; none copies the text.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(field, position, inserted);
        event.setCursorPosition(field->cursorPosition());
        announce(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(field, position, removed);
        event.setCursorPosition(field->cursorPosition());
        announce(&event);
    } else {
        QAccessibleTextUpdateEvent event(field, position, removed, inserted);
        event.setCursorPosition(field->cursorPosition());
        announce(&event);
    }
    // The bridge passes on a change as a change only: the cursor the edit moved and the
    // selection it took away need telling of their own, as a line edit tells them.
    tellSelection(field);
    tellCursor(field);
}

void announceCursor(EntryField* field) {
    if (field && isAnnouncing())
        tellCursor(field);
}

void announceSelection(EntryField* field) {
    if (field && isAnnouncing())
        tellSelection(field);
}

} // namespace vcl::qt
