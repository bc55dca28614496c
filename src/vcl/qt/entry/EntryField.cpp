#include "vcl/qt/entry/EntryField.h"

#include "vcl/qt/entry/EntryFieldAccessible.h"
#include "vcl/qt/entry/EntryFieldShown.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vcl::qt {
namespace {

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

EntryField::EntryField(QWidget* parent) : QWidget(parent) {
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
    line_.clearHistory();
    if (text == line_.text())
        end(false); // the same text is no change
    else
        edit(0, line_.size(), text, Typing::None);
    line_.clearHistory();
}

void EntryField::clear() {
    // As a selection of the whole text removed: an undo gives it back selected.
    line_.presetSelection(0, line_.size());
    edit(0, line_.size(), QString(), Typing::None);
}

void EntryField::setCursorPosition(int position) {
    if (position <= line_.size()) // past the end, as a line edit, it stays where it is
        moveTo(std::max(0, position), false);
}

QString EntryField::selectedText() const {
    return line_.selectedText();
}

int EntryField::selectionStart() const {
    return hasSelectedText() ? line_.selectionStart() : -1;
}

int EntryField::selectionEnd() const {
    return hasSelectedText() ? line_.selectionEnd() : -1;
}

int EntryField::selectionLength() const {
    return line_.selectionEnd() - line_.selectionStart();
}

void EntryField::setSelection(int start, int length) {
    const int size = line_.size();
    start = std::clamp(start, 0, size);
    select(start, std::clamp(start + length, 0, size));
}

void EntryField::selectAll() {
    select(0, line_.size());
}

void EntryField::deselect() {
    select(line_.cursor(), line_.cursor());
}

void EntryField::home(bool mark) {
    moveTo(0, mark);
}

void EntryField::end(bool mark) {
    moveTo(line_.size(), mark);
}

void EntryField::insert(const QString& text) {
    // As typing: a run of inserts undoes at once.
    edit(line_.selectionStart(), line_.selectionEnd(), text, Typing::Insert);
}

void EntryField::replace(int start, int end, const QString& with) {
    const int size = line_.size();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    line_.endTypingRun();
    edit(start, end, with, Typing::None);
    line_.endTypingRun();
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
    line_.endTypingRun();
    insert(pasted);
    line_.endTypingRun();
}

void EntryField::undo() {
    const int at = line_.undoPosition();
    if (at < 0)
        return;
    const Anchoring anchoring = beforeChange(at);
    afterChange(anchoring, line_.undo());
}

void EntryField::redo() {
    const int at = line_.redoPosition();
    if (at < 0)
        return;
    const Anchoring anchoring = beforeChange(at);
    afterChange(anchoring, line_.redo());
}

bool EntryField::isUndoAvailable() const {
    return line_.isUndoAvailable();
}

bool EntryField::isRedoAvailable() const {
    return line_.isRedoAvailable();
}

// Every change of the text but an undo's or a redo's comes through here.
void EntryField::edit(int start, int end, const QString& with, Typing typing, int anchorAfter,
                      int cursorAfter) {
    if (start == end && with.isEmpty())
        return;
    const Anchoring anchoring = beforeChange(start);
    afterChange(anchoring, line_.replace(start, end, with, typing, anchorAfter, cursorAfter));
}

void EntryField::afterChange(const Anchoring& anchoring, const LineModel::Change& change) {
    keepInView(anchoring, change);
    restartBlink();
    update();
    tellChange(change);
}

void EntryField::tellChange(const LineModel::Change& change) {
    if (change.removed.size() >= LineModel::kBigEdit) {
        keepPrimary(change.removed, change.removedUtf8);
        giveBackMemory(this);
    }
    announceTextEdit(this, change.position, change.removed, change.inserted);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (line_.cursor() != change.cursorBefore)
        emit cursorPositionChanged(change.cursorBefore, line_.cursor());
    if (change.selectedBefore || hasSelectedText())
        emit selectionChanged();
    emit textChanged(line_.text());
}

void EntryField::moveTo(int position, bool mark) {
    select(mark ? line_.anchor() : position, position);
}

int EntryField::commitPreedit() {
    if (!line_.isComposing())
        return 0;
    const int before = line_.size();
    QGuiApplication::inputMethod()->commit();
    if (line_.dropComposing()) {
        invalidateLayout();
        update();
    }
    return line_.size() - before;
}

void EntryField::select(int anchor, int cursor) {
    if (line_.isComposing()) {
        // What is composed ends where it is, as the cursor leaves: the positions after it move
        // with what of it comes into the text.
        const int at = line_.cursor();
        const int grown = commitPreedit();
        if (anchor > at)
            anchor += grown;
        if (cursor > at)
            cursor += grown;
    }
    const int oldAnchor = line_.anchor(), oldCursor = line_.cursor();
    if (!line_.select(anchor, cursor))
        return;
    const bool selectionMoved = (line_.hasSelection() || oldAnchor != oldCursor) &&
                                (line_.selectionStart() != std::min(oldAnchor, oldCursor) ||
                                 line_.selectionEnd() != std::max(oldAnchor, oldCursor));
    scrollLater();
    restartBlink();
    update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (line_.cursor() != oldCursor) {
        announceCursor(this);
        emit cursorPositionChanged(oldCursor, line_.cursor());
    }
    if (selectionMoved) {
        announceSelection(this);
        emit selectionChanged();
    }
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

} // namespace vcl::qt
