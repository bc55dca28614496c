#pragma once

// What keeps a line edit usable with megabytes of text in it. Qt lays out and shapes the whole
// line on every change and keeps some sixteen bytes of undo history for each character pasted or
// removed, for as long as the field lives; these trim what can be trimmed from outside.

#include <QtGlobal>

class QKeyEvent;
class QLineEdit;
class QString;

namespace vcl::qt {

/// Replaces the selection, or inserts at the cursor, with `with` when that edit is big, as one
/// assignment of the text that leaves no per-character undo history behind; returns whether it
/// did. Small edits are left to the field, undo and all.
bool replaceIfBig(QLineEdit* edit, const QString& with);

/// Called first by the field's key handler: carries out a key that would paste, cut, delete or
/// type over a big part of the text with replaceIfBig(); returns whether it did.
bool bigEditKey(QLineEdit* edit, QKeyEvent* event);

/// Called after every change of the text, once its new length is known to everyone: turns what
/// only long texts need on and off, and gives the memory a long text held back to the system.
void textLengthChanged(QLineEdit* edit, qsizetype previous, qsizetype length);

} // namespace vcl::qt
