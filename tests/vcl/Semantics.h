#pragma once

// What the tests of the component tier need, whichever back end the components stand on: the
// change trace, and the user's hand on the native controls (NativeInput.cpp of each back end).

#include "ChangeTrace.h"
#include "vcl/Component.h"
#include "vcl/Control.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TControl;
class TEdit;
class TForm;
class TLabel;
class TSpeedButton;
} // namespace vcl

namespace native {

/// Types `utf8` into the field one character at a time, as keys would.
void type(vcl::TEdit& edit, std::string_view utf8);
/// Selects the field's whole text and deletes it.
void clear(vcl::TEdit& edit);
/// Deletes the last character, the caret at the end.
void backspace(vcl::TEdit& edit);
/// The text the native field shows.
std::string shownText(const vcl::TEdit& edit);
/// The caption the native window shows.
std::string shownCaption(const vcl::TForm& form);
/// The colour the label's rectangle is painted in.
std::uint32_t shownBackground(const vcl::TLabel& label);
/// Presses the mouse button on the button and lets it go `inside` it or off it.
void press(vcl::TSpeedButton& button, bool inside = true);
/// Double-clicks the label with the mouse's left button.
void doubleClick(vcl::TLabel& label);
/// Presses Ctrl with `letter`, and Shift with them where `shift`, in the active form.
void ctrlKey(vcl::TForm& form, char letter, bool shift = false);

/// The text on the desktop's clipboard; empty when it holds none.
std::string clipboardText();
/// Leaves the desktop's clipboard empty.
void clearClipboard();

/// Presses the form's key `key` where its focus is, as the user's hand would.
void pressShortCut(vcl::TForm& form, vcl::TShortCut key);

/// Shows the form and makes it the active window, as the user's click on it would.
void activate(vcl::TForm& form);
/// Whether the native window shows on the desktop.
bool shown(const vcl::TForm& form);
/// Whether the control's native side has the keyboard focus.
bool hasFocus(const vcl::TControl& control);

/// The tooltip the native side shows when the pointer rests on the control.
std::string shownHint(const vcl::TControl& control);
/// What a screen reader reads as the control's name, asked of the native side.
std::string accessibleName(const vcl::TControl& control);
/// What a screen reader reads as the control's description, asked of the native side.
std::string accessibleDescription(const vcl::TControl& control);

} // namespace native
