#pragma once

#include "vcl/ColorDialog.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/Rgb.h"
#include "vcl/ScreenPick.h"
#include "vcl/SpeedButton.h"

/// The main window: a colour code previewed in six lines on a background of the user's choice.
class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* owner);

    vcl::TColorDialog* CD1 = nullptr;
    /// The screen pick, made on the first Ctrl+P or Ctrl+Shift+P.
    vcl::TScreenPick* SP1 = nullptr;
    vcl::TScreenPick& screenPick();
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TLabel* Label6 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;

    void SpeedButton1Click(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormCreate(vcl::TObject* Sender);
    void Edit1Change(vcl::TObject* Sender);
    void SpeedButton2Click(vcl::TObject* Sender);
    /// Ctrl+P: the text colour taken off the screen, as if confirmed in the colour dialog.
    void FormPickText(vcl::TObject* Sender);
    /// Ctrl+Shift+P: the background taken off the screen, as if confirmed in the colour dialog.
    void FormPickBackground(vcl::TObject* Sender);
    /// Shared by the six lines, and Ctrl+Shift+C's for the first: puts the line's code, as it is
    /// shown, on the clipboard.
    void Label1DblClick(vcl::TObject* Sender);
    /// Shared by the six lines: what each says of itself, its contrast on the background among it.
    vcl::TLabelDescription Label1Describe(const vcl::TLabel& Line);
    /// The channels of a complete code in the entry field, which a reader hears with the code.
    std::string Edit1Describe(const vcl::TEdit& Field);
};

/// The one main window of the program.
extern TForm1* Form1;

/// Shows `value` and its code in the six lines, the caption and the entry field of `Form1`.
/// A value from the colour dialog is written as its upper-case code; otherwise the entry
/// field's text is taken as typed.
void ApplyColor(vcl::Rgb value, bool FromPicker);

/// The one-line credit shown when the window closes.
extern const char* const kCreditMessage;
