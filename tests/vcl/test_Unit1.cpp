// The main window as the program builds it, on whichever back end: loading fires no handler, and
// a pick or a typed code changes each property once, in the same order everywhere.
#include "MainWindow.h"
#include "Semantics.h"

#include <doctest/doctest.h>

using namespace vcl;

namespace {

const std::vector<std::string> kLines = {
    "Label1.Font.Color", "Label2.Font.Color", "Label3.Font.Color", "Label4.Font.Color",
    "Label5.Font.Color", "Label6.Font.Color", "Label1.Caption",    "Label2.Caption",
    "Label3.Caption",    "Label4.Caption",    "Label5.Caption",    "Label6.Caption",
    "Form1.Caption"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_CASE("loading the stored layout runs no change handler") {
    ChangeTrace trace;
    MainWindow window;
    // Edit1Change on load would have given the lines a plain colour.
    CHECK(Form1->Label1->font().color == clWindowText);
    for (const std::string& entry : trace.entries)
        CHECK(entry.find("Font.Color") == std::string::npos);
    CHECK(Form1->Edit1->text() == "0x000000AA");
    CHECK(native::shownText(*Form1->Edit1) == "0x000000AA");
    CHECK(native::shownCaption(*Form1) == "0x000000AA");
}

TEST_CASE_FIXTURE(MainWindow, "a pick changes each property once; its echo changes nothing") {
    ChangeTrace trace;
    answer = 0x0080FF;
    native::press(*Form1->SpeedButton1);
    CHECK(trace.entries == std::vector<std::string>{"CD1.Description", "CD1.Color"} + kLines +
                               std::vector<std::string>{"Edit1.Text"});
    CHECK(native::shownText(*Form1->Edit1) == "0xFF8000AA");
    CHECK(native::shownCaption(*Form1) == "0xFF8000AA");

    trace.entries.clear();
    native::press(*Form1->SpeedButton1);
    CHECK(trace.entries.empty());
}

TEST_CASE_FIXTURE(MainWindow, "a typed code is copied as typed and not written back") {
    native::clear(*Form1->Edit1);
    native::type(*Form1->Edit1, "0xff8000A");
    CHECK(Form1->caption() == "0x000000AA");
    ChangeTrace trace;
    native::type(*Form1->Edit1, "A");
    CHECK(trace.entries == std::vector<std::string>{"Edit1.Text"} + kLines);
    CHECK(Form1->Label6->caption() == "0xff8000AA");
    CHECK(Form1->Label6->font().color == TColor(0x0080FF));
    CHECK(native::shownText(*Form1->Edit1) == "0xff8000AA");
}

TEST_CASE_FIXTURE(MainWindow, "a background pick reaches every line and leaves the code alone") {
    answer = 0x202020;
    native::press(*Form1->SpeedButton2);
    CHECK(Form1->color() == TColor(0x202020));
    for (TLabel* line :
         {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5, Form1->Label6})
        CHECK(native::shownBackground(*line) == 0x202020u);
    CHECK(Form1->caption() == "0x000000AA");
    answer = std::nullopt;
    native::press(*Form1->SpeedButton2);
    CHECK(Form1->color() == TColor(0x202020));
}
