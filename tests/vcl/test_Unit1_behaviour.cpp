// What picking, typing and the background button do to the main window, on whichever back end:
// the user's steps through the native controls, and what the window shows after them.
#include "MainWindow.h"
#include "Semantics.h"

#include <doctest/doctest.h>

#include <optional>

using namespace vcl;

namespace {

// One step of a script: "pick VALUE", "cancel", "bg VALUE", "cancelbg", "clear", "type TEXT",
// "backspace". Values are colour values as the dialog returns them (red in the low byte).
void run(MainWindow& window, const std::string& step) {
    // Splits at the first blank only, so a typed text keeps its own: "type 0x F8000AA" yields the
    // argument "0x F8000AA".
    const std::size_t space = step.find(' ');
    const std::string verb = step.substr(0, space);
    // Without the test for npos, npos + 1 would wrap to 0 and a bare "clear" would get itself as
    // its argument.
    const std::string arg = space == std::string::npos ? std::string() : step.substr(space + 1);
    if (verb == "pick" || verb == "bg") {
        // Read as hexadecimal without a prefix: "0080FF" gives 0x0080FF. A pick or bg with no
        // value makes stoul throw, which fails the test.
        window.answer = std::uint32_t(std::stoul(arg, nullptr, 16));
        native::press(verb == "pick" ? *Form1->SpeedButton1 : *Form1->SpeedButton2);
    } else if (verb == "cancel" || verb == "cancelbg") {
        // The answer stays in the window between steps, so after "pick 0080FF" a cancel has to
        // empty it, or the press would confirm the old colour again.
        window.answer = std::nullopt;
        native::press(verb == "cancel" ? *Form1->SpeedButton1 : *Form1->SpeedButton2);
    } else if (verb == "clear") {
        native::clear(*Form1->Edit1);
    } else if (verb == "type") {
        native::type(*Form1->Edit1, arg);
    } else if (verb == "backspace") {
        native::backspace(*Form1->Edit1);
    } else {
        // Ends the test case at once, so a misspelt verb cannot pass as a step that changed
        // nothing.
        FAIL("unknown step " << step);
    }
}

// Reads Form1 afresh on each call, because the labels belong to the current window and each script
// builds a new one. A window must exist when this is called.
std::vector<TLabel*> lines() {
    return {Form1->Label1, Form1->Label2, Form1->Label3,
            Form1->Label4, Form1->Label5, Form1->Label6};
}

// One row of the table: the steps, then the state expected after the last of them. Code and entry
// are separate because they part whenever the field holds something incomplete: after "clear",
// "type 0xff80" the lines keep 0x000000AA while the field shows 0xff80.
struct Script {
    const char* name;
    std::vector<std::string> steps;
    const char* code;                        // the lines and the title bar
    const char* entry;                       // the entry field
    // An absent value and 0 differ. Picking black leaves the code at 0x000000AA, as it was at the
    // start, but turns the lines from the system's colour to a plain 0x000000.
    std::optional<std::uint32_t> color;      // the lines' colour; none: still the system's
    std::optional<std::uint32_t> background; // none: still the system's button face
};

// clang-format off
const Script kScripts[] = {
    {"a pick", {"pick 0080FF"},
        "0xFF8000AA", "0xFF8000AA", 0x0080FF, {}},
    {"the same pick twice", {"pick 0080FF", "pick 0080FF"},
        "0xFF8000AA", "0xFF8000AA", 0x0080FF, {}},
    {"a pick of black", {"pick 0"},
        "0x000000AA", "0x000000AA", 0x000000, {}},
    {"a lower-case code stays as typed", {"clear", "type 0xff8000AA"},
        "0xff8000AA", "0xff8000AA", 0x0080FF, {}},
    {"a partial code changes only the field", {"clear", "type 0xff80"},
        "0x000000AA", "0xff80", {}, {}},
    {"an upper-case X is no code", {"clear", "type 0XFF8000AA"},
        "0x000000AA", "0XFF8000AA", {}, {}},
    {"a lower-case tail is no code", {"clear", "type 0xFF8000aa"},
        "0x000000AA", "0xFF8000aa", {}, {}},
    {"an FF tail is no code", {"clear", "type 0xFF8000FF"},
        "0x000000AA", "0xFF8000FF", {}, {}},
    {"a letter beyond F is no code", {"clear", "type 0xGG8000AA"},
        "0x000000AA", "0xGG8000AA", {}, {}},
    {"a blank inside is no code", {"clear", "type 0x F8000AA"},
        "0x000000AA", "0x F8000AA", {}, {}},
    {"an eleventh character keeps the last valid code", {"clear", "type 0xFF8000AA", "type A"},
        "0xFF8000AA", "0xFF8000AAA", 0x0080FF, {}},
    {"deleting a character keeps the last valid code", {"clear", "type 0x00FF00AA", "backspace"},
        "0x00FF00AA", "0x00FF00A", 0x00FF00, {}},
    {"a picked colour replaces its lower-case code", {"clear", "type 0xff8000AA", "pick 0080FF"},
        "0xFF8000AA", "0xFF8000AA", 0x0080FF, {}},
    {"a background pick changes no code", {"pick 0080FF", "bg 202020"},
        "0xFF8000AA", "0xFF8000AA", 0x0080FF, 0x202020},
    {"a cancelled text pick changes nothing", {"pick 0080FF", "cancel"},
        "0xFF8000AA", "0xFF8000AA", 0x0080FF, {}},
    {"a cancelled background pick changes nothing", {"bg 202020", "cancelbg"},
        "0x000000AA", "0x000000AA", {}, 0x202020},
    {"a cancel at start changes nothing", {"cancel"},
        "0x000000AA", "0x000000AA", {}, {}},
};
// clang-format on

} // namespace

TEST_CASE("each script leaves the lines, the title and the field agreeing on its code") {
    for (const Script& script : kScripts) {
        CAPTURE(script.name);
        // A new window for each script, so every one starts from the stored layout, with no colour
        // or dialog state carried over from the row before.
        MainWindow window;
        for (const std::string& step : script.steps)
            run(window, step);
        // The six lines and the caption always agree with each other.
        for (TLabel* line : lines()) {
            // Each line is held against Label1, so the checks after the loop need to compare
            // Label1 alone with the script.
            CHECK(line->caption() == Form1->Label1->caption());
            CHECK(line->font().color == Form1->Label1->font().color);
        }
        CHECK(Form1->caption() == Form1->Label1->caption());
        CHECK(Form1->Label1->caption() == script.code);
        // The property and the native control are checked separately, here and for the field
        // below, since one could change without the other.
        CHECK(native::shownCaption(*Form1) == script.code);
        CHECK(Form1->Edit1->text() == script.entry);
        CHECK(native::shownText(*Form1->Edit1) == script.entry);
        // Tests whether a colour is present, not whether it is nonzero, so an expected 0x000000 is
        // compared as black and not as the system's text colour.
        CHECK(Form1->Label1->font().color == (script.color ? TColor(*script.color) : clWindowText));
        CHECK(Form1->color() == (script.background ? TColor(*script.background) : clBtnFace));
    }
}

TEST_CASE_FIXTURE(MainWindow, "only the tenth character of a code changes the window") {
    run(*this, "clear");
    const std::string code = "0x00FF00AA";
    for (std::size_t i = 0; i < code.size(); ++i) {
        CAPTURE(i);
        // One character at a time, so the change handler sees each prefix from "0" to the full
        // code.
        native::type(*Form1->Edit1, code.substr(i, 1));
        // True at index 9 alone. The nine shorter prefixes must leave both the caption and the
        // line's colour as stored.
        const bool complete = i == code.size() - 1;
        CHECK(Form1->caption() == (complete ? code : "0x000000AA"));
        CHECK(Form1->Label3->font().color == (complete ? TColor(0x00FF00) : clWindowText));
    }
}

TEST_CASE_FIXTURE(MainWindow, "both buttons share one dialog, which opens on the last colour") {
    run(*this, "bg 202020");
    run(*this, "pick 0080FF");
    // A cancelled dialog still counts as an opening, so this records the colour left by the text
    // pick although the background button asked for it.
    run(*this, "cancelbg");
    // REQUIRE, not CHECK: with fewer entries the indexing below would run past the end.
    REQUIRE(opened.size() == 3u);
    // Each opening shows the result of the run before it, whichever button that was: 0 at first,
    // then the background 0x202020, then the text colour 0x0080FF.
    CHECK(opened[0].color == 0u);
    CHECK(opened[1].color == 0x202020u);
    CHECK(opened[2].color == 0x0080FFu);
    CHECK(Form1->CD1->color() == 0x0080FFu);
}

TEST_CASE_FIXTURE(MainWindow, "a cancelled run leaves the dialog as it was") {
    run(*this, "pick 0080FF");
    const auto customBefore = Form1->CD1->customColors();
    run(*this, "cancel");
    CHECK(Form1->CD1->color() == 0x0080FFu);
    CHECK(Form1->CD1->customColors() == customBefore);
    // The confirmed pick did not enter the custom colours either; the first slot is still empty.
    CHECK(Form1->CD1->customColors()[0] == ColorChoice::kEmptySlot);
    // Opens the dialog once more, because what the first cancel left behind shows in what the next
    // opening is given.
    run(*this, "cancel");
    CHECK(opened.back().color == 0x0080FFu);
    CHECK(opened.back().customColors[0] == ColorChoice::kEmptySlot);
}

TEST_CASE_FIXTURE(MainWindow, "a pick takes only the low three bytes of the dialog's colour") {
    // The top byte 7F has to be dropped before the value becomes a colour: FF, 80 and 00 remain as
    // red, green and blue, and both the code and the font colour must come from those three.
    answer = 0x7F0080FF;
    native::press(*Form1->SpeedButton1);
    CHECK(Form1->Label1->caption() == "0xFF8000AA");
    CHECK(Form1->Label1->font().color == TColor(0x0080FF));
}
