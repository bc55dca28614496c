// What the main window offers beyond the mouse and the eye, on whichever back end: a copy of a
// line's code by double-click, the hints, and what a screen reader reads of each control, a
// line's contrast among it, as the native side hands them on.
#include "MainWindow.h"
#include "Semantics.h"

#include "vcl/Screen.h"

#include <doctest/doctest.h>

using namespace vcl;

namespace {

TLabel* line(int i) {
    TLabel* const lines[] = {Form1->Label1, Form1->Label2, Form1->Label3,
                             Form1->Label4, Form1->Label5, Form1->Label6};
    return lines[i];
}

std::string tip(int i) {
    return native::shownHint(*line(i));
}

// The hint's first line: the contrast.
std::string judgement(int i) {
    const std::string hint = tip(i);
    return hint.substr(0, hint.find('\n'));
}

void retype(const std::string& code) {
    native::clear(*Form1->Edit1);
    native::type(*Form1->Edit1, code);
}

} // namespace

// The code as the line shows it, a typed lower-case one included, and nothing else moves: not
// the entry field's text, which a further key has left incomplete, nor the focus.
TEST_CASE_FIXTURE(MainWindow, "a double-click copies the line's code") {
    native::activate(*Form1);
    retype("0xff8000AA");
    native::backspace(*Form1->Edit1);
    REQUIRE(Form1->Edit1->text() == "0xff8000A");
    for (int i = 0; i < 6; ++i) {
        CAPTURE(i);
        native::clearClipboard();
        ChangeTrace trace;
        native::doubleClick(*line(i));
        CHECK(native::clipboardText() == "0xff8000AA");
        CHECK(trace.entries.empty());
        CHECK(native::hasFocus(*Form1->Edit1));
    }
    CHECK(tip(3).find("Double-click") != std::string::npos);

    // Ctrl+Shift+C copies the same from the keyboard, wherever the focus is in the window.
    native::clearClipboard();
    ChangeTrace trace;
    native::ctrlKey(*Form1, 'C', true);
    CHECK(native::clipboardText() == "0xff8000AA");
    CHECK(trace.entries.empty());
    CHECK(native::hasFocus(*Form1->Edit1));
    CHECK(Form1->Edit1->text() == "0xff8000A");
}

TEST_CASE_FIXTURE(MainWindow, "the buttons name their keys, and what they mean") {
    CHECK(native::shownHint(*Form1->SpeedButton1).find("Ctrl+T") != std::string::npos);
    CHECK(native::shownHint(*Form1->SpeedButton2).find("Ctrl+B") != std::string::npos);
    // The caption a speech-input user says, then what it means in the program's language.
    CHECK(native::accessibleName(*Form1->SpeedButton1) == "Выбрать цвет: choose the text colour");
    CHECK(native::accessibleName(*Form1->SpeedButton2) == "Фон: choose the background");
    CHECK_FALSE(native::accessibleDescription(*Form1->SpeedButton2).empty());
    CHECK(native::accessibleName(*Form1->Edit1) == "Colour code");
}

TEST_CASE_FIXTURE(MainWindow, "each line names its size and weight; the field its channels") {
    if (screenPixelsPerInch() != 96)
        return; // the point sizes are those of 96 pixels per inch
    // A reader drops a label's description: the channels and the contrast are in the name.
    const std::string black = ": red 0, green 0, blue 0. ";
    const std::string expected[] = {"0x000000AA, 8 pt",       "0x000000AA, 10 pt",
                                    "0x000000AA, 12 pt",      "0x000000AA, 8 pt bold",
                                    "0x000000AA, 10 pt bold", "0x000000AA, 12 pt bold"};
    for (int i = 0; i < 6; ++i) {
        CAPTURE(i);
        CHECK(native::accessibleName(*line(i)) == expected[i] + black + judgement(i));
        CHECK(judgement(i).starts_with("Contrast "));
    }
    answer = 0x0080FF;
    native::press(*Form1->SpeedButton1);
    CHECK(native::accessibleName(*line(5)) ==
          "0xFF8000AA, 12 pt bold: red 255, green 128, blue 0. " + judgement(5));

    // The entry field's description gives the channels of the code it holds, and follows it;
    // with no complete code, it says which code the lines keep. The background and the keys
    // come after either.
    struct Step {
        bool fresh; // typed into an empty field
        std::string typed;
        std::string_view said;
    };
    for (const Step& step :
         {Step{false, "", "red 255, green 128, blue 0, on the background 0x"},
          Step{true, "0x00ff0", "not a complete code; the preview keeps 0xFF8000AA, on the "},
          Step{false, "0AA", "red 0, green 255, blue 0, on the background 0x"}}) {
        CAPTURE(step.typed);
        if (step.fresh)
            native::clear(*Form1->Edit1);
        native::type(*Form1->Edit1, step.typed);
        const std::string description = native::accessibleDescription(*Form1->Edit1);
        CHECK(description.substr(0, step.said.size()) == step.said);
        for (const char* key : {"Ctrl+T", "Ctrl+B", "Ctrl+Shift+C"})
            CHECK(description.find(key) != std::string::npos);
    }
    answer = 0xFFFFFF;
    native::press(*Form1->SpeedButton2);
    CHECK(native::accessibleDescription(*Form1->Edit1)
              .starts_with("red 0, green 255, blue 0, on the background 0xFFFFFFAA. A code"));
}

// The figure follows a pick, a typed code and a background, from the system colours on.
TEST_CASE_FIXTURE(MainWindow, "the contrast follows the colours") {
    CHECK(tip(0).starts_with("Contrast "));

    answer = 0xFFFFFF; // white on the button face
    native::press(*Form1->SpeedButton1);
    answer = 0xFFFFFF; // white on white
    native::press(*Form1->SpeedButton2);
    CHECK(tip(0).starts_with("Contrast 1.0:1, fails AA and AAA"));

    retype("0x000000AA"); // black on white
    for (int i = 0; i < 6; ++i) {
        CAPTURE(i);
        CHECK(tip(i).starts_with("Contrast 21.0:1, passes AA and AAA"));
    }

    retype("0x777777AA"); // grey on white: 4.48
    CHECK(tip(2).starts_with("Contrast 4.4:1, fails AA and AAA"));
    const std::string description = native::accessibleDescription(*line(2));
    CAPTURE(description);
    CHECK(description.find("0x777777AA") != std::string::npos);
    CHECK(description.find("0xFFFFFFAA") != std::string::npos);
    CHECK(description.find("4.4:1") != std::string::npos);
}
