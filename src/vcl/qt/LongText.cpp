#include "vcl/qt/LongText.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vcl::qt {
namespace {

// An edit of this many characters goes past the undo history: Qt would keep one entry of some
// sixteen bytes for each character, never to be released (its history only ever grows).
constexpr qsizetype kBigEdit = 64 * 1024;
// From this length on the text is long: a few milliseconds of layout per key, and growing.
constexpr qsizetype kLongText = 16 * 1024;

void tuneForLongText(QLineEdit* edit, bool longText) {
    // Latin text needs no shaping to be legible, and shaping is half of Qt's layout of a long
    // line; a text that needs it (Arabic, Indic scripts) is shaped still. Short texts keep
    // kerning and ligatures, so a code looks as it always did.
    QFont font = edit->font();
    const bool shaping = !(font.styleStrategy() & QFont::PreferNoShaping);
    if (shaping == longText) {
        font.setStyleStrategy(
            QFont::StyleStrategy(longText ? font.styleStrategy() | QFont::PreferNoShaping
                                          : font.styleStrategy() & ~QFont::PreferNoShaping));
        edit->setFont(font);
    }
#if defined(__GLIBC__)
    // Each layout of a long line allocates arrays of many megabytes; glibc would map each afresh
    // and fault its pages in, a third of the time of a key at 16 MiB. Kept in the heap they are
    // reused from key to key; what they hold goes back in one go once the text is short again.
    static bool tuned = false;
    if (longText && !tuned) {
        mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
        tuned = true;
    }
#endif
}

} // namespace

bool replaceIfBig(QLineEdit* edit, const QString& with) {
    const bool selected = edit->hasSelectedText();
    const qsizetype removed = selected ? edit->selectedText().size() : 0;
    if (removed + with.size() < kBigEdit || edit->isReadOnly())
        return false;
    const int start = selected ? edit->selectionStart() : edit->cursorPosition();
    QString text = edit->text();
    text.replace(start, removed, with);
    // A string keeps its capacity when it shrinks, and the field would keep this one.
    text.squeeze();
    // setText() records no undo step and clears the history: nothing of it stays behind.
    edit->setText(text);
    edit->setCursorPosition(start + int(with.size()));
    // The X11 primary selection still offers the selected text, and holds a copy of it, after the
    // text is gone; nobody can have it from the field any more.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (removed >= kBigEdit && clipboard->supportsSelection() && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
    return true;
}

bool bigEditKey(QLineEdit* edit, QKeyEvent* event) {
    if (!edit->hasSelectedText() && !event->matches(QKeySequence::Paste))
        return false;
    if (event->matches(QKeySequence::Paste))
        return replaceIfBig(edit, QGuiApplication::clipboard()->text());
    if (event->matches(QKeySequence::Cut)) {
        if (edit->selectedText().size() < kBigEdit)
            return false;
        edit->copy();
        return replaceIfBig(edit, QString());
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        modifiers == Qt::NoModifier)
        return replaceIfBig(edit, QString());
    // A character typed over the selection.
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return replaceIfBig(edit, typed);
    return false;
}

void textLengthChanged(QLineEdit* edit, qsizetype previous, qsizetype length) {
    const bool wasLong = previous >= kLongText, isLong = length >= kLongText;
    if (wasLong != isLong)
        tuneForLongText(edit, isLong);
#if defined(__GLIBC__)
    // glibc keeps what was freed at the top of its heaps until asked. Asked once the change is
    // done: Qt holds on to the old text until the field's change returns, after this signal.
    if (previous - length >= kBigEdit)
        QMetaObject::invokeMethod(
            edit, [] { malloc_trim(0); }, Qt::QueuedConnection);
#endif
}

} // namespace vcl::qt
