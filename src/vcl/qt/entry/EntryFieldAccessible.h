#pragma once

// The entry field as a screen reader sees it: an editable text with the text and editing
// interfaces a QLineEdit offers, and the events that tell the reader what changed. Every event
// is dropped at once when no reader listens, and none copies the field's text: a field may hold
// megabytes.

class QAccessibleEvent;
class QString;

namespace vcl::qt {

class EntryField;

/// Makes every EntryField answer for itself to assistive technology; safe to call any number of
/// times.
void installEntryFieldAccessibility();

/// Whether anyone hears the announcements: a screen reader through Qt's bridge
/// (QAccessible::isActive()) or a listener. While nobody does, each is dropped at once.
bool isAnnouncing();

/// After an edit of the text, with the field's cursor where the edit left it: `removed` gave way
/// to `inserted` at `position`. Either may be empty. While !isAnnouncing() a caller may skip
/// working out `removed` and pass an empty string. Where the edit moved the cursor or dropped
/// the selection, the reader hears of that too.
void announceTextEdit(EntryField* field, int position, const QString& removed,
                      const QString& inserted);
/// After the cursor moved. A reader told of this cursor already hears nothing more.
void announceCursor(EntryField* field);
/// After the selection changed, to nothing selected too; as for the cursor, once.
void announceSelection(EntryField* field);

/// Hands every announcement to `listener` as well, whether or not a screen reader listens; null
/// stops it. Without a bridge, as on the offscreen platform, nothing can turn
/// QAccessible::isActive() on through Qt's public API, so this is how a test hears them.
void setAnnouncementListener(void (*listener)(QAccessibleEvent* event));

} // namespace vcl::qt
