// The components' own rules, on whichever back end they stand: what a change fires, what the
// observer sees, how a label sizes and colours itself, what a speed button reports.
#include "Semantics.h"

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/Translate.h"
#include "vcl/WidgetSet.h"

#include <doctest/doctest.h>

#include <memory>

using namespace vcl;

namespace {

// A form of its own with one control of each kind, none of them bound to anything yet.
struct Fixture {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TEdit* edit;
    TLabel* label;
    TSpeedButton* button;
    int changes = 0;
    int clicks = 0;

    Fixture() {
        // The names given here are the prefixes the traces are checked against, as in "Edit.Text"
        // or "Form.Color".
        form->setName("Form");
        form->load(FormProps{.left = 10, .top = 10, .clientWidth = 200, .clientHeight = 120});
        edit = new TEdit(form.get());
        edit->setName("Edit");
        edit->load(ControlProps{.left = 5, .top = 26, .width = 121, .height = 21, .text = "start"});
        label = new TLabel(form.get());
        label->setName("Label");
        // The label does not stay 1 by 1: it sizes itself to its caption, and the sizing test
        // expects the height of a line of text.
        label->load(ControlProps{.left = 5, .top = 60, .width = 1, .height = 1, .text = "0x"});
        button = new TSpeedButton(form.get());
        button->setName("Button");
        button->load(ControlProps{.left = 3, .top = 0, .width = 78, .height = 22, .text = "Фон"});
        // The counters are bound only after loading, so setting the initial texts cannot add to
        // them and each test starts from zero.
        edit->onChange = [this](TObject*) { ++changes; };
        button->onClick = [this](TObject*) { ++clicks; };
    }
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "setText fires onChange once inside the call, and only for a new text") {
    struct Case {
        const char* text;
        const char* stored; // what the component and the field hold after
        int changes;
    };
    const Case cases[] = {
        {"start", "start", 0},
        {"0xFF8000AA", "0xFF8000AA", 1},
        {"", "", 1},
        {"Выбрать цвет", "Выбрать цвет", 1},
        // Malformed UTF-8 is stored as the field shows it, so setting it again is no change:
        // each maximal ill-formed run becomes one U+FFFD, and a byte that can start nothing is
        // a run of its own.
        {"a\xFF", "a\xEF\xBF\xBD", 1},
        // C0 and C1 lead nothing but overlong forms; U+0080 is the first two-byte character.
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        {"\xC2\x80", "\xC2\x80", 1},
        {"\xC1\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        {"\x80x", "\xEF\xBF\xBDx", 1},
        // Encoded surrogates, U+D800 and U+DFFF, around U+D7FF, the last character before them.
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        {"\xED\x9F\xBF", "\xED\x9F\xBF", 1},
        {"\xED\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        // A sequence cut short is one run.
        {"\xE2\x82x", "\xEF\xBF\xBDx", 1},
        // Overlong forms of '/' and U+FFFF, a four-byte character, and one past U+10FFFF.
        {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        {"\xF0\x8F\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        {"\xF0\x9F\x8E\xA8", "\xF0\x9F\x8E\xA8", 1},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        changes = 0;
        std::string seenInside;
        edit->onChange = [&](TObject* sender) {
            ++changes;
            CHECK(sender == edit);
            seenInside = edit->text();
        };
        edit->setText(c.text);
        CHECK(changes == c.changes);
        CHECK(edit->text() == c.stored);
        CHECK(native::shownText(*edit) == c.stored);
        if (c.changes)
            CHECK(seenInside == c.stored);
        edit->setText(c.stored);
        CHECK(changes == c.changes);
    }
}

TEST_CASE_FIXTURE(Fixture, "the observer sees each real change once") {
    ChangeTrace trace;
    // These four calls repeat what the fixture loaded. The form was given no caption, so an empty
    // one is no change either.
    edit->setText("start");
    label->setCaption("0x");
    form->setCaption("");
    button->setCaption("Фон");
    CHECK(trace.entries.empty());

    // Eight calls yield six entries, because the second call with each colour sets the value
    // already held. The form's new colour adds no entry for the label, although the label's
    // background follows it.
    edit->setText("a");
    label->setCaption("b");
    label->setFontColor(TColor(0x0080FF));
    label->setFontColor(TColor(0x0080FF));
    form->setCaption("c");
    form->setColor(TColor(0x202020));
    form->setColor(TColor(0x202020));
    button->setCaption("d");
    const std::vector<std::string> expected = {"Edit.Text",    "Label.Caption", "Label.Font.Color",
                                               "Form.Caption", "Form.Color",    "Button.Caption"};
    CHECK(trace.entries == expected);
}

TEST_CASE_FIXTURE(Fixture, "typing reports every keystroke as a change, and is not pushed back") {
    native::clear(*edit);
    CHECK(edit->text().empty());
    // Clearing the field may itself count as changes, so the counter is reset and the trace
    // started only now. Four typed characters then give exactly four changes, and the backspace
    // makes five.
    changes = 0;
    ChangeTrace trace;
    native::type(*edit, "0xAB");
    CHECK(changes == 4);
    CHECK(edit->text() == "0xAB");
    CHECK(trace.entries == std::vector<std::string>(4, "Edit.Text"));
    native::backspace(*edit);
    CHECK(edit->text() == "0xA");
    CHECK(changes == 5);
}

TEST_CASE_FIXTURE(Fixture, "a label sizes itself to its caption and its font") {
    const int shortWidth = label->width();
    CHECK(shortWidth > 0);
    CHECK(label->height() == ws::textHeight(label->font()));

    label->setCaption("0x000000AA");
    CHECK(label->width() > shortWidth);
    const int regularWidth = label->width();

    TFont big = label->font();
    // Only the height differs from the font in use, so the growth in width comes from the font and
    // not from the caption.
    big.height = -16;
    label->setFont(big);
    CHECK(label->width() > regularWidth);
    CHECK(label->height() == ws::textHeight(big));
    // Giving the label a font of its own also ends its following of the form's font.
    CHECK_FALSE(label->parentFont());

    TFont bold = big;
    bold.bold = true;
    label->setFont(bold);
    CHECK(label->height() == ws::textHeight(bold));

    // With no caption the width falls to zero, while the position stays as loaded.
    label->setCaption("");
    CHECK(label->width() == 0);
    CHECK(label->left() == 5);
    CHECK(label->top() == 60);
}

TEST_CASE_FIXTURE(Fixture, "a label follows its form's font until it has one of its own") {
    TFont larger = form->font();
    larger.height = -16;
    form->setFont(larger);
    CHECK(label->font() == larger);
    CHECK(label->height() == ws::textHeight(larger));

    TFont own = larger;
    // Bold makes this font differ from the form's, so the last check can tell a kept font from an
    // inherited one.
    own.bold = true;
    label->setFont(own);
    form->setFont(TFont{});
    CHECK(label->font() == own);
}

TEST_CASE_FIXTURE(Fixture, "a colour of its own makes the label keep its font from then on") {
    REQUIRE(label->parentFont());
    const TFont before = label->font();
    label->setFontColor(TColor(0x0080FF));
    CHECK_FALSE(label->parentFont());
    TFont larger = form->font();
    larger.height = -16;
    form->setFont(larger);
    CHECK(label->font().height == before.height);
    CHECK(label->font().color == TColor(0x0080FF));
    CHECK(label->height() == ws::textHeight(before));
}

TEST_CASE_FIXTURE(Fixture, "a colour change alone keeps the label's size") {
    label->setCaption("0x000000AA");
    const int width = label->width();
    const int height = label->height();
    // The trace begins after the caption is set, so the colour must be its only entry.
    ChangeTrace trace;
    label->setFontColor(TColor(0x0000FF));
    CHECK(label->width() == width);
    CHECK(label->height() == height);
    CHECK(trace.entries == std::vector<std::string>{"Label.Font.Color"});
}

TEST_CASE_FIXTURE(Fixture, "a label stands on its form's colour, system or plain") {
    // The form was loaded without a colour, so this checks its default. System colours are
    // resolved through ws::systemColor before comparing, while plain ones are compared as they
    // are.
    CHECK(native::shownBackground(*label) == ws::systemColor(TColor::System::BtnFace));
    form->setColor(TColor(0x202020));
    CHECK(native::shownBackground(*label) == 0x202020u);
    form->setColor(TColor(0x00FF00));
    CHECK(native::shownBackground(*label) == 0x00FF00u);
    // A label's own font colour is not its background.
    label->setFontColor(TColor(0x0000FF));
    CHECK(native::shownBackground(*label) == 0x00FF00u);
    // Going back from a plain colour to a system one must reach the label as well.
    form->setColor(clBtnFace);
    CHECK(native::shownBackground(*label) == ws::systemColor(TColor::System::BtnFace));
}

TEST_CASE_FIXTURE(Fixture, "the form shows its caption") {
    form->setCaption("0x000000AA");
    CHECK(native::shownCaption(*form) == "0x000000AA");
    form->setCaption("Выбрать цвет");
    CHECK(native::shownCaption(*form) == "Выбрать цвет");
}

TEST_CASE_FIXTURE(Fixture, "a speed button clicks on a release inside it only") {
    native::press(*button);
    CHECK(clicks == 1);
    // With false the button is released outside itself, so the count stays at one. The direct
    // click() below needs no mouse and still fires the handler.
    native::press(*button, false);
    CHECK(clicks == 1);
    button->click();
    CHECK(clicks == 2);
}

// A reader speaks a caption in the desktop's language, letter by letter where it is another one:
// the meaning follows it, unless the program speaks the caption's language (its meaning is then
// the caption itself).
TEST_CASE_FIXTURE(Fixture, "a speed button is named by its caption and what it means") {
    struct Case {
        const char* meaning;
        const char* name; ///< empty: the caption, as the native button shows it
    };
    const Case cases[] = {
        {"choose the background", "Фон: choose the background"}, {"Фон", ""}, {"", ""}};
    for (const Case& c : cases) {
        CAPTURE(c.meaning);
        button->setMeaning(c.meaning);
        CHECK(button->accessibleName() == c.name);
    }
    button->setMeaning("choose the background");
    button->setCaption("Fond");
    CHECK(button->accessibleName() == "Fond: choose the background");
    auto* loaded = new TSpeedButton(form.get());
    loaded->load(ControlProps{.text = "Фон", .accessibleName = "choose the background"});
    CHECK(loaded->meaning() == "choose the background");
    CHECK(loaded->accessibleName() == "Фон: choose the background");
}

TEST_CASE_FIXTURE(Fixture, "a form keeps its place and client size as loaded") {
    // This is a second load on a form already loaded at 10, 10 with a 200 by 120 client area. All
    // four values differ from those, so leftovers from the first load would fail the checks.
    form->load(
        FormProps{.left = 786,
                  .top = 696,
                  .clientWidth = 133,
                  .clientHeight = 156,
                  .borderStyle = TFormBorderStyle::bsSingle,
                  .borderIcons = {.systemMenu = true, .minimize = false, .maximize = false}});
    CHECK(form->left() == 786);
    CHECK(form->top() == 696);
    CHECK(form->clientWidth() == 133);
    CHECK(form->clientHeight() == 156);
}

TEST_CASE("substitute fills each mark where it stands, and never inside what it filled in") {
    struct Case {
        const char* text;
        std::initializer_list<std::string> arguments;
        const char* filled;
    };
    const Case cases[] = {
        {"%1, %2 pt bold", {"0xFF8000AA", "12"}, "0xFF8000AA, 12 pt bold"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1 then %2", {"50%2", "x"}, "50%2 then x"},
        {"%1", {"%1"}, "%1"},
        {"%1 and %3", {"a", "b"}, "a and %3"}, // a mark with no argument stays
        {"100% and %1", {"a"}, "100% and a"},
        {"%11", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "k"},
        {"%", {"a"}, "%"},
        {"Контраст %1:1", {"4.6"}, "Контраст 4.6:1"},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        CAPTURE(text);
        CHECK(substitute(text, c.arguments) == std::string(c.filled));
    }
}
