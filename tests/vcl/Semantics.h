#pragma once

// What the tests of the component tier need, whichever back end the components stand on: the
// change trace, and the user's hand on the native controls (NativeInput.cpp of each back end).

#include "ChangeTrace.h"
#include "vcl/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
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

} // namespace native
