// Ctrl+P and Ctrl+Shift+P in the main window: a colour taken off the screen goes where a
// confirmed dialog's goes, through the window's own keys on whichever back end.
#include "MainWindow.h"
#include "Semantics.h"

#include "vcl/Form.h"

#include <doctest/doctest.h>

#include <optional>

using namespace vcl;

namespace {

// The main window with the screen pick answered by the test.
struct PickWindow : MainWindow {
    std::optional<Rgb> taken;
    int picks = 0;
    PickWindow() {
        native::activate(*Form1);
        Form1->screenPick().setRunner([this]() -> std::optional<Rgb> {
            ++picks;
            // The keys again while the pick runs: nothing starts a second one.
            native::pressShortCut(*Form1, ctrl('P'));
            native::pressShortCut(*Form1, ctrlShift('P'));
            return taken;
        });
    }
};

std::vector<TLabel*> lines() {
    return {Form1->Label1, Form1->Label2, Form1->Label3,
            Form1->Label4, Form1->Label5, Form1->Label6};
}

} // namespace

TEST_CASE("no pick is made before the first Ctrl+P") {
    MainWindow window;
    CHECK(Form1->SP1 == nullptr);
}

TEST_CASE_FIXTURE(PickWindow, "Ctrl+P takes the text colour as a confirmed dialog would") {
    taken = Rgb(18, 171, 52);
    native::pressShortCut(*Form1, ctrl('P'));
    CHECK(picks == 1);
    for (TLabel* line : lines()) {
        CHECK(line->caption() == "0x12AB34AA");
        CHECK(line->font().color == TColor(Rgb(18, 171, 52)));
    }
    CHECK(Form1->caption() == "0x12AB34AA");
    CHECK(Form1->Edit1->text() == "0x12AB34AA");
    CHECK(native::shownText(*Form1->Edit1) == "0x12AB34AA");
    CHECK(native::shownCaption(*Form1) == "0x12AB34AA");

    // The dialog opens on the colour taken.
    answer = std::nullopt;
    native::press(*Form1->SpeedButton1);
    REQUIRE(opened.size() == 1);
    CHECK(opened[0].color == Rgb(18, 171, 52));
}

TEST_CASE_FIXTURE(PickWindow, "a cancelled pick changes nothing") {
    ChangeTrace trace;
    taken = std::nullopt;
    native::pressShortCut(*Form1, ctrl('P'));
    native::pressShortCut(*Form1, ctrlShift('P'));
    CHECK(picks == 2);
    CHECK(trace.entries.empty());
    CHECK(Form1->Edit1->text() == "0x000000AA");
}

TEST_CASE_FIXTURE(PickWindow, "Ctrl+Shift+P takes the background, and the code stays") {
    taken = Rgb(0x102030);
    native::pressShortCut(*Form1, ctrlShift('P'));
    CHECK(picks == 1);
    CHECK(Form1->color() == TColor(Rgb(0x102030)));
    CHECK(native::shownBackground(*Form1->Label1) == 0x102030u);
    CHECK(Form1->Edit1->text() == "0x000000AA");
    answer = std::nullopt;
    native::press(*Form1->SpeedButton1);
    REQUIRE(opened.size() == 1);
    CHECK(opened[0].color == Rgb(0x102030));
}

TEST_CASE_FIXTURE(PickWindow, "the buttons and the field name the pick's keys") {
    CHECK(native::shownHint(*Form1->SpeedButton1).find("Ctrl+P") != std::string::npos);
    CHECK(native::shownHint(*Form1->SpeedButton2).find("Ctrl+Shift+P") != std::string::npos);
    const std::string description = native::accessibleDescription(*Form1->Edit1);
    CHECK(description.find(". Ctrl+P picks the text colour from the screen") != std::string::npos);
}
