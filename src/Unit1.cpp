#include "Unit1.h"

#include "colorcode.h"
#include "contrast.h"
#include "vcl/Application.h"
#include "vcl/Clipboard.h"
#include "vcl/Layout.h"
#include "vcl/MessageBox.h"
#include "vcl/Screen.h"
#include "vcl/Translate.h"

using namespace vcl;

// ApplyColor and SpeedButton2Click reach the form through this pointer, so it must be set before
// either runs.
TForm1* Form1 = nullptr;

const char* const kCreditMessage =
    QT_TRANSLATE_NOOP("Unit1", "Quorvel Color gen, by the Quorvel Color gen developers: see the "
                               "project's README to reach us.");

namespace {

// Shared by the six lines, the entry field and the caption, so they agree before the first change.
constexpr std::string_view kBlackCode = "0x000000AA";

// The table passes negative heights; Label1Describe relies on that sign when it works out points.
TFont labelFont(int height, bool bold) {
    return TFont{.name = "MS Sans Serif", .height = height, .bold = bold, .color = clWindowText};
}

// clang-format off
// The stored layout, one row a component, in the order the form declares them. Edit1 is the
// only control that takes the focus, and so the window's whole keyboard order.
const ComponentSpec<TForm1> kComponents[] = {
    {.component = &TForm1::CD1,          .name = "CD1"},
    {.component = &TForm1::Label1,       .name = "Label1",
     .left = 5,  .top = 48,  .width = 61,  .height = 13, .text = kBlackCode,
     .shortCut = ctrlShift('C'),
     .onEvent = &TForm1::Label1DblClick, .onDescribe = &TForm1::Label1Describe},
    {.component = &TForm1::Label2,       .name = "Label2",
     .left = 5,  .top = 62,  .width = 73,  .height = 16, .text = kBlackCode,
     .font = labelFont(-13, false),
     .onEvent = &TForm1::Label1DblClick, .onDescribe = &TForm1::Label1Describe},
    {.component = &TForm1::Label3,       .name = "Label3",
     .left = 5,  .top = 78,  .width = 92,  .height = 20, .text = kBlackCode,
     .font = labelFont(-16, false),
     .onEvent = &TForm1::Label1DblClick, .onDescribe = &TForm1::Label1Describe},
    {.component = &TForm1::Label4,       .name = "Label4",
     .left = 5,  .top = 100, .width = 72,  .height = 13, .text = kBlackCode,
     .font = labelFont(-11, true),
     .onEvent = &TForm1::Label1DblClick, .onDescribe = &TForm1::Label1Describe},
    {.component = &TForm1::Label5,       .name = "Label5",
     .left = 5,  .top = 115, .width = 84,  .height = 16, .text = kBlackCode,
     .font = labelFont(-13, true),
     .onEvent = &TForm1::Label1DblClick, .onDescribe = &TForm1::Label1Describe},
    {.component = &TForm1::Label6,       .name = "Label6",
     .left = 5,  .top = 132, .width = 103, .height = 20, .text = kBlackCode,
     .font = labelFont(-16, true),
     .onEvent = &TForm1::Label1DblClick, .onDescribe = &TForm1::Label1Describe},
    {.component = &TForm1::SpeedButton1, .name = "SpeedButton1",
     .left = 3,  .top = 0,   .width = 78,  .height = 22, .text = "Выбрать цвет",
     .hint = QT_TRANSLATE_NOOP("Unit1", "Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)"),
     //: Read after the caption "Выбрать цвет" by a screen reader. Where the program speaks
     //: Russian, the caption itself, so that nothing is added to it.
     .accessibleName = QT_TRANSLATE_NOOP("Unit1", "choose the text colour"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Unit1", "Opens the colour dialog for the colour of the preview lines (Ctrl+T)"),
     .shortCut = ctrl('T'), .onEvent = &TForm1::SpeedButton1Click},
    {.component = &TForm1::Edit1,        .name = "Edit1",
     .left = 5,  .top = 26,  .width = 121, .height = 21, .text = kBlackCode,
     .accessibleName = QT_TRANSLATE_NOOP("Unit1", "Colour code"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Unit1", "A code 0xRRGGBBAA; a complete one is previewed as typed. Ctrl+T chooses the text colour, Ctrl+B the background, Ctrl+Shift+C copies the code"),
     .onEvent = &TForm1::Edit1Change, .onDescribeField = &TForm1::Edit1Describe},
    {.component = &TForm1::SpeedButton2, .name = "SpeedButton2",
     .left = 88, .top = 0,   .width = 39,  .height = 22, .text = "Фон",
     .hint = QT_TRANSLATE_NOOP("Unit1", "Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)"),
     //: Read after the caption "Фон" by a screen reader. Where the program speaks Russian, the
     //: caption itself, so that nothing is added to it.
     .accessibleName = QT_TRANSLATE_NOOP("Unit1", "choose the background"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Unit1", "Opens the colour dialog for the background of the preview lines (Ctrl+B)"),
     .shortCut = ctrl('B'), .onEvent = &TForm1::SpeedButton2Click},
};

// The window's own keys, which work wherever the focus is.
const KeySpec<TForm1> kKeys[] = {
    {.key = ctrl('P'),      .onPress = &TForm1::FormPickText},
    {.key = ctrlShift('P'), .onPress = &TForm1::FormPickBackground},
};
// clang-format on

// Said of the entry field after its own description, a sentence of its own.
const char* const kPickKeysSentence =
    QT_TRANSLATE_NOOP("Unit1", "Ctrl+P picks the text colour from the screen, Ctrl+Shift+P the "
                               "background.");

const FormSpec<TForm1> kForm1 = {
    .left = 786,
    .top = 696,
    .clientWidth = 133,
    .clientHeight = 156,
    .borderStyle = TFormBorderStyle::bsSingle,
    .borderIcons = {.systemMenu = true, .minimize = false, .maximize = false},
    .caption = kBlackCode,
    .color = clBtnFace,
    .font = labelFont(-11, false),
    .pixelsPerInch = 96,
    .textHeight = 13,
    .translationContext = "Unit1",
    .onCreate = &TForm1::FormCreate,
    .onClose = &TForm1::FormClose,
    .components = kComponents,
    .keys = kKeys,
};

} // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    setName("Form1");
    loadLayout(*this, kForm1);
    // The colour dialog's boxes are heard by their codes, as the lines show them.
    CD1->onNameColor = colorcode::ColorToCode;
    // The pick's keys, a sentence after the field's own description.
    Edit1->setAccessibleDescription(
        sentences(Edit1->accessibleDescription(), translate("Unit1", kPickKeysSentence)));
    Edit1->describe();
}

namespace {

// Set while a picked colour goes into the lines and the field, which the user did not type.
bool applyingPick = false;

// A font's size in points on this screen, as its pixel height gives it.
int pointsOf(const TFont& font) {
    return mulDiv(-font.height, 72, screenPixelsPerInch());
}

// The contrast of `line`'s text on the form's background, and the levels it passes.
std::string contrastOf(const TLabel& line, const TForm& form) {
    const TFont& font = line.font();
    const contrast::Verdict verdict = contrast::Judge(
        resolveColor(font.color), resolveColor(form.color()), pointsOf(font), font.bold);
    const std::string levels = verdict.passesAAA  ? translate("Unit1", "passes AA and AAA")
                               : verdict.passesAA ? translate("Unit1", "passes AA, fails AAA")
                                                  : translate("Unit1", "fails AA and AAA");
    return substitute(translate("Unit1", "Contrast %1:1, %2"),
                      {contrast::RatioFigure(verdict.ratio), levels});
}

} // namespace

void ApplyColor(Rgb value, bool FromPicker) {
    TForm1& form = *Form1;
    TLabel* const lines[] = {form.Label1, form.Label2, form.Label3,
                             form.Label4, form.Label5, form.Label6};

    form.Label1->setFontColor(TColor(value));
    for (TLabel* line : std::span(lines).subspan(1))
        line->setFontColor(form.Label1->font().color);

    const bool typed = !FromPicker && !applyingPick;
    const bool pickedBefore = applyingPick;
    applyingPick = applyingPick || FromPicker;
    if (FromPicker)
        form.Label1->setCaption(colorcode::ColorToCode(value));
    else
        form.Label1->setCaption(form.Edit1->text());

    for (TLabel* line : std::span(lines).subspan(1))
        line->setCaption(form.Label1->caption());
    form.setCaption(form.Label1->caption());
    // Last, because a new text runs Edit1Change at once, inside this assignment.
    form.Edit1->setText(form.Label1->caption());
    applyingPick = pickedBefore;
    // The field's new description is not heard as it changes: the reader is told that the code
    // typed is now in the lines, with what makes it out there.
    if (typed)
        form.announce(substitute(translate("Unit1", "previewed: %1; %2"),
                                 {spokenChannels(value), contrastOf(*form.Label1, form)}));
}

void TForm1::SpeedButton1Click(TObject*) {
    // The dialog opens on its own last colour: what the lines show now is said with what it is for.
    CD1->setDescription(
        substitute(translate("Unit1", "For the text colour of the preview lines, now %1"),
                   {colorcode::ColorToCode(resolveColor(Label1->font().color))}));
    if (CD1->Execute())
        ApplyColor(CD1->color(), true);
}

// The close action is left as it was passed in; the handler only adds the message.
void TForm1::FormClose(TObject*, TCloseAction&) {
    ShowMessage(translate("Unit1", kCreditMessage));
}

void TForm1::FormCreate(TObject*) {
    Application->setTitle("Quorvel Color gen");
}

void TForm1::Edit1Change(TObject*) {
    // Whatever goes wrong here leaves the window as the last valid code left it.
    try {
        // An incomplete code such as 0xff8000A gives no value, so the preview stays put while the
        // user types on.
        if (const auto value = colorcode::CodeToColor(Edit1->text()))
            ApplyColor(*value, false);
    } catch (...) {
    }
}

void TForm1::SpeedButton2Click(TObject*) {
    CD1->setDescription(
        substitute(translate("Unit1", "For the background of the preview lines, now %1"),
                   {colorcode::ColorToCode(resolveColor(color()))}));
    if (CD1->Execute()) {
        Form1->setColor(TColor(CD1->color()));
        Edit1->describe();
    }
}

TScreenPick& TForm1::screenPick() {
    // Made on the first pick, so that start-up has none of it.
    if (!SP1) {
        SP1 = new TScreenPick(this);
        SP1->setName("SP1");
        SP1->onNameColor = colorcode::ColorToCode;
    }
    return *SP1;
}

void TForm1::FormPickText(TObject*) {
    if (!screenPick().Execute())
        return;
    // As after a confirmed dialog, which then opens on this colour.
    CD1->setColor(SP1->color());
    ApplyColor(SP1->color(), true);
}

void TForm1::FormPickBackground(TObject*) {
    if (!screenPick().Execute())
        return;
    CD1->setColor(SP1->color());
    Form1->setColor(TColor(SP1->color()));
    Edit1->describe();
}

void TForm1::Label1DblClick(TObject* Sender) {
    if (const auto* line = dynamic_cast<const TLabel*>(Sender)) {
        Clipboard()->setAsText(line->caption());
        announce(substitute(translate("Unit1", "copied %1"), {line->caption()}));
    }
}

std::string TForm1::Edit1Describe(const TEdit& Field) {
    const std::string background = colorcode::ColorToCode(resolveColor(color()));
    if (const auto value = colorcode::CodeToColor(Field.text()))
        return substitute(translate("Unit1", "%1, on the background %2"),
                          {spokenChannels(*value), background});
    // Read where Where Am I reads it: what the lines show is not this text.
    return substitute(translate("Unit1", "not a complete code; the preview keeps %1, on the "
                                         "background %2"),
                      {Label1->caption(), background});
}

TLabelDescription TForm1::Label1Describe(const TLabel& Line) {
    const TFont& font = Line.font();
    const int points = pointsOf(font);
    const Rgb text = resolveColor(font.color);
    const Rgb background = resolveColor(color());
    const std::string judgement = contrastOf(Line, *this);
    TLabelDescription d;
    // A reader drops the description of a label, so what it must hear goes into the name: the
    // code, the channels that make it out, and the contrast.
    d.accessibleName =
        substitute(font.bold ? translate("Unit1", "%1, %2 pt bold: %3. %4")
                             : translate("Unit1", "%1, %2 pt: %3. %4"),
                   {Line.caption(), std::to_string(points), spokenChannels(text), judgement});
    d.accessibleDescription =
        substitute(translate("Unit1", "Text %1 on background %2. %3"),
                   {colorcode::ColorToCode(text), colorcode::ColorToCode(background), judgement});
    d.hint = judgement + "\n" + translate("Unit1", "Double-click to copy the code");
    return d;
}
