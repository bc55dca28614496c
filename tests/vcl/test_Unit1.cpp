// The main window as the program builds it, on whichever back end: its stored layout, loading
// that fires no handler, a pick or a typed code changing each property once, in the same order
// everywhere, and the credit on every close.
#include "MainWindow.h"
#include "Semantics.h"

#include "vcl/Application.h"
#include "vcl/MessageBox.h"
#include "vcl/Screen.h"

#include <doctest/doctest.h>

using namespace vcl;

namespace {

// The order matters as much as the names: traces are compared with this as whole vectors, so a
// colour set after its caption, or a property changed twice, fails the test. The six colours come
// first, then the six captions, then the title bar.
const std::vector<std::string> kLines = {
    "Label1.Font.Color", "Label2.Font.Color", "Label3.Font.Color", "Label4.Font.Color",
    "Label5.Font.Color", "Label6.Font.Color", "Label1.Caption",    "Label2.Caption",
    "Label3.Caption",    "Label4.Caption",    "Label5.Caption",    "Label6.Caption",
    "Form1.Caption"};

// Takes the left side by value, so the constant lists stay untouched and calls chain:
// {"Edit1.Text"} + kLines gives 14 entries, the field's own change first.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Pins creation order, with the dialog CD1 ahead of the visible controls. SP1 is not in the list,
// as it stays null until the first screen pick.
TEST_CASE_FIXTURE(MainWindow, "the components stand in the order the form declares them") {
    std::vector<std::string> names;
    for (const TComponent* c : Form1->components())
        names.push_back(c->name());
    CHECK(names == std::vector<std::string>{"CD1", "Label1", "Label2", "Label3", "Label4", "Label5",
                                            "Label6", "SpeedButton1", "Edit1", "SpeedButton2"});
    CHECK(Form1->findComponent("Edit1") == static_cast<TComponent*>(Form1->Edit1));
    // Black, which agrees with the stored code 0x000000AA.
    CHECK(Form1->CD1->color() == 0u);
}

TEST_CASE_FIXTURE(MainWindow, "the window, its controls and its lines as stored") {
    CHECK(Form1->left() == 786);
    CHECK(Form1->top() == 696);
    CHECK(Form1->caption() == "0x000000AA");
    CHECK(native::shownCaption(*Form1) == "0x000000AA");
    CHECK(Form1->color() == clBtnFace);
    // The checks above hold at any scale. Everything below is skipped on a scaled screen, the
    // button captions and line texts included.
    if (screenPixelsPerInch() != 96)
        return; // the stored sizes hold at 96 pixels per inch
    // A height of -11 is 8 points at 96 pixels per inch: 8 * 96 / 72 = 10.67, rounded to 11.
    CHECK(Form1->font() == (TFont{"MS Sans Serif", -11, false, clWindowText}));

    // Bounds are given as left, top, width and height, so in {3, 0, 78, 22} the 78 is a width, not
    // a right edge.
    struct Control {
        TControl* control;
        TRect bounds;
    };
    for (const auto& [control, bounds] : {Control{Form1->SpeedButton1, TRect{3, 0, 78, 22}},
                                          Control{Form1->SpeedButton2, TRect{88, 0, 39, 22}},
                                          Control{Form1->Edit1, TRect{5, 26, 121, 21}}}) {
        CAPTURE(control->name());
        CHECK(control->left() == bounds.left);
        CHECK(control->top() == bounds.top);
        CHECK(control->width() == bounds.width);
        CHECK(control->height() == bounds.height);
    }
    CHECK(Form1->SpeedButton1->caption() == "Выбрать цвет");
    CHECK(Form1->SpeedButton2->caption() == "Фон");

    // The heights -11, -13 and -16 are 8, 10 and 12 points, first plain and then bold. Label1
    // alone takes its font from the form, whose height is also -11; Label4 has the same height but
    // is bold, so it needs a font of its own.
    struct Line {
        TLabel* label;
        int left, top, height;
        bool bold, parentFont;
    };
    for (const Line& line : {Line{Form1->Label1, 5, 48, -11, false, true},
                             Line{Form1->Label2, 5, 62, -13, false, false},
                             Line{Form1->Label3, 5, 78, -16, false, false},
                             Line{Form1->Label4, 5, 100, -11, true, false},
                             Line{Form1->Label5, 5, 115, -13, true, false},
                             Line{Form1->Label6, 5, 132, -16, true, false}}) {
        CAPTURE(line.label->name());
        CHECK(line.label->left() == line.left);
        CHECK(line.label->top() == line.top);
        CHECK(line.label->parentFont() == line.parentFont);
        CHECK(line.label->font().height == line.height);
        CHECK(line.label->font().bold == line.bold);
        CHECK(line.label->font().color == clWindowText);
        CHECK(line.label->caption() == "0x000000AA");
        // Text width depends on the fonts installed, so the label's extent is not pinned, only
        // that it ends inside the client area.
        CHECK(line.label->left() + line.label->width() <= Form1->clientWidth());
        CHECK(line.label->top() + line.label->height() <= Form1->clientHeight());
    }
}

TEST_CASE_FIXTURE(MainWindow, "creating the window names the application") {
    CHECK(Application->title() == "Quorvel Color gen");
    CHECK(native::shownCaption(*Form1) == "0x000000AA");
}

// Not a fixture case: a fixture would build the window before the body runs, and the trace has to
// be listening before loading starts.
TEST_CASE("loading the stored layout runs no change handler") {
    ChangeTrace trace;
    MainWindow window;
    // Edit1Change on load would have given the lines a plain colour.
    for (TLabel* line : {Form1->Label1, Form1->Label6}) {
        CHECK(line->font().color == clWindowText);
        // Black text could look the same on screen; this tells the system's colour from a plain
        // one that a handler would have set.
        CHECK(line->font().color.isSystem());
    }
    // Loading may record other changes, so the trace is searched for colour entries instead of
    // being required empty.
    for (const std::string& entry : trace.entries)
        CHECK(entry.find("Font.Color") == std::string::npos);
    CHECK(Form1->Edit1->text() == "0x000000AA");
    CHECK(native::shownText(*Form1->Edit1) == "0x000000AA");
    CHECK(native::shownCaption(*Form1) == "0x000000AA");
}

TEST_CASE_FIXTURE(MainWindow, "a pick changes each property once; its echo changes nothing") {
    ChangeTrace trace;
    // Red sits in the low byte: 0x0080FF is red FF, green 80, blue 00, which the code spells in
    // the order red, green, blue as 0xFF8000AA.
    answer = 0x0080FF;
    native::press(*Form1->SpeedButton1);
    // The field is written last, when the lines already hold the new code. The change event this
    // raises then finds equal values, so no line shows up a second time.
    CHECK(trace.entries == std::vector<std::string>{"CD1.Description", "CD1.Color"} + kLines +
                               std::vector<std::string>{"Edit1.Text"});
    CHECK(native::shownText(*Form1->Edit1) == "0xFF8000AA");
    CHECK(native::shownCaption(*Form1) == "0xFF8000AA");

    // The same pick again: only the dialog's description, which names the colour of the moment.
    trace.entries.clear();
    native::press(*Form1->SpeedButton1);
    CHECK(trace.entries == std::vector<std::string>{"CD1.Description"});
    trace.entries.clear();
    // By the third press the description already names this colour, so even that entry is gone.
    native::press(*Form1->SpeedButton1);
    CHECK(trace.entries.empty());
}

TEST_CASE_FIXTURE(MainWindow, "a typed code is copied as typed and not written back") {
    native::clear(*Form1->Edit1);
    // Nine characters, one short of a code, so the window still shows the stored one. The trace
    // starts after them and sees just the keystroke that completes it.
    native::type(*Form1->Edit1, "0xff8000A");
    CHECK(Form1->caption() == "0x000000AA");
    ChangeTrace trace;
    native::type(*Form1->Edit1, "A");
    // Edit1.Text stands first and once: the typed text leads to the lines, and no second entry
    // follows that would turn ff into FF under the user's cursor.
    CHECK(trace.entries == std::vector<std::string>{"Edit1.Text"} + kLines);
    CHECK(Form1->Label6->caption() == "0xff8000AA");
    CHECK(Form1->Label6->font().color == TColor(0x0080FF));
    CHECK(native::shownText(*Form1->Edit1) == "0xff8000AA");
}

TEST_CASE_FIXTURE(MainWindow, "a background pick reaches every line and leaves the code alone") {
    answer = 0x202020;
    native::press(*Form1->SpeedButton2);
    CHECK(Form1->color() == TColor(0x202020));
    // Asks the native side for each line's background, since the form's own colour property would
    // not show whether the labels were repainted with it.
    for (TLabel* line :
         {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5, Form1->Label6})
        CHECK(native::shownBackground(*line) == 0x202020u);
    CHECK(Form1->caption() == "0x000000AA");
    // An empty answer stands for a cancelled dialog; the earlier background has to survive it.
    answer = std::nullopt;
    native::press(*Form1->SpeedButton2);
    CHECK(Form1->color() == TColor(0x202020));
}

TEST_CASE_FIXTURE(MainWindow, "every close shows the credit, on one line, and goes ahead") {
    std::vector<std::string> shown;
    // The runner holds a reference to the local vector, so it must be taken out again before this
    // body ends; the fixture's window lives longer than the vector.
    setMessageRunner([&](std::string_view text) { shown.emplace_back(text); });
    Form1->show();
    Form1->close();
    CHECK(shown == std::vector<std::string>{kCreditMessage});
    CHECK_FALSE(native::shown(*Form1));
    CHECK(std::string_view(kCreditMessage).find('\n') == std::string_view::npos);

    // Closing hid the form and left it usable, so the same window can be shown again. The second
    // close has to give the credit anew, not just the first one.
    Form1->show();
    Form1->close();
    setMessageRunner({});
    CHECK(shown.size() == 2u);
}
