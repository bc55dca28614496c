#pragma once

// What a screen reader hears of a change that no focus, name or value change of the focused
// object carries. Qt 6.4's bridge hands a reader the object where a new name or description
// should be, and has no announcement event; Orca speaks a notification as it becomes shown.

class QString;
class QWidget;

namespace vcl::qt {

/// Has a screen reader say `text` now, on behalf of `window` (any widget in it will do). Nothing
/// is shown; without a reader listening it costs nothing.
void announce(QWidget* window, const QString& text);

} // namespace vcl::qt
