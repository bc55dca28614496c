#pragma once

// What a back end provides to the components: native windows and controls that show what the
// components hold, and tell them what the user did. The components keep every rule; a back end
// creates, shows, moves, paints and reads its native objects, and calls back only through the
// functions it was handed, so that it never depends on the components themselves.

#include "vcl/Color.h"
#include "vcl/ColorChoice.h"
#include "vcl/Control.h"
#include "vcl/Font.h"
#include "vcl/PickLens.h"
#include "vcl/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vcl::ws {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

/// The native side of a control placed on a form.
class ControlHandle {
public:
    virtual ~ControlHandle() = default;
    /// Position and size within the form's client area.
    virtual void setBounds(const TRect& bounds) = 0;
    virtual void setFont(const TFont& font) = 0;
    /// The text shown when the pointer rests on the control.
    virtual void setHint(const std::string& utf8) = 0;
    /// What assistive technology reads for the control.
    virtual void setAccessibleName(const std::string& utf8) = 0;
    virtual void setAccessibleDescription(const std::string& utf8) = 0;
};

/// One line of text on the form's colour, drawn left-aligned from its top-left corner.
class LabelHandle : public ControlHandle {
public:
    virtual void setText(const std::string& utf8) = 0;
    virtual void setColors(Rgb background, Rgb text) = 0;
    /// The size of the text in the label's font on one line.
    virtual Size textExtent() const = 0;
    /// A key that double-clicks the label from anywhere in its form.
    virtual void setShortCut(TShortCut key) = 0;
};

/// A push button that never takes the focus and draws its face in the button-face colour.
class ButtonHandle : public ControlHandle {
public:
    virtual void setText(const std::string& utf8) = 0;
    /// A key that clicks the button from anywhere in its form.
    virtual void setShortCut(TShortCut key) = 0;
};

/// A single-line entry field with no length limit.
class EditHandle : public ControlHandle {
public:
    /// Shows `utf8` without reporting it back as an edit.
    virtual void setText(const std::string& utf8) = 0;
};

/// What a form's native window reports.
struct FormEvents {
    /// The user asked to close the window; returns whether it may close.
    std::function<bool()> closeQuery;
    /// The desktop's colours changed: system colours resolve anew.
    std::function<void()> systemColorsChanged;
    /// The window went to a screen of another density, in pixels per inch: its layout follows.
    std::function<void(int pixelsPerInch)> densityChanged;
};

struct FormStyle {
    bool fixedSize = false; ///< a single border the user cannot drag
    bool systemMenu = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
};

/// A top-level window with a client area that holds controls.
class FormHandle {
public:
    virtual ~FormHandle() = default;
    /// The frame's top-left corner on the screen, taken as it stands even partly off the screen,
    /// and the size of the client area.
    virtual void setGeometry(TPoint frameTopLeft, Size client, const FormStyle& style) = 0;
    virtual TPoint frameTopLeft() const = 0;
    virtual Size clientSize() const = 0;
    virtual void setCaption(const std::string& utf8) = 0;
    /// What a screen reader calls the window, where that is not its caption; a back end whose
    /// windows are named by their captions alone keeps them so.
    virtual void setAccessibleName(const std::string&) {}
    virtual void setColor(Rgb color) = 0;
    /// Has a screen reader say `utf8` now; a back end with no way to is silent.
    virtual void announce(const std::string&) {}
    virtual void show() = 0;
    virtual void close() = 0;
    /// A key of the whole window, which works wherever its focus is.
    virtual void addShortCut(TShortCut key, std::function<void()> pressed) = 0;
};

std::unique_ptr<FormHandle> createForm(FormEvents events);

// Each control's handle comes from the back end's file of that control, on a form of the same
// back end: a new control adds its own functions here and its own files, and no form changes.
std::unique_ptr<LabelHandle> createLabel(FormHandle& form, std::function<void()> doubleClicked);
std::unique_ptr<ButtonHandle> createButton(FormHandle& form, std::function<void()> clicked);
/// `edited` receives the field's whole text after every change the user made, its own string to
/// keep.
std::unique_ptr<EditHandle> createEdit(FormHandle& form,
                                       std::function<void(std::string utf8)> edited);

/// The current value of a system colour.
Rgb systemColor(TColor::System which);
/// The pixel height of a line of text in `font`.
int textHeight(const TFont& font);
/// The density the desktop reports for text, in pixels per inch.
int screenPixelsPerInch();

/// Starts the toolkit; `programName` prefixes its fatal messages.
void initialize(const std::string& programName);
/// Dispatches events until quit() is called.
void runLoop();
void quit();
/// Releases the toolkit after the forms are gone.
void finalize();
void setApplicationTitle(const std::string& utf8);

/// Runs the colour dialog modally on `working`; returns whether the user confirmed it.
/// `description` says what the colour is for, which a screen reader says as the dialog opens; a
/// dialog of the back end's own speaks of its colours in `words`.
bool runColorDialog(ColorChoice& working, const std::string& description = {},
                    const ColorWords& words = {});
/// Runs a pick of a colour off the screen modally; the colour taken, or nothing where the user
/// cancelled or no pick can run on this desktop.
std::optional<Rgb> runScreenPick(const pick::PickWords& words);
/// Shows a modal message box with one OK button.
void showMessage(const std::string& caption, const std::string& text);
/// `text` in the desktop's language, where a translation of it under `context` is known.
std::string translate(const char* context, const char* text);
/// Puts `utf8` on the clipboard, and where the desktop has one, in the primary selection too.
void setClipboardText(const std::string& utf8);

} // namespace vcl::ws
