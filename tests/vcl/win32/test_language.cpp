// The program's own texts in the user's display language, which Wine takes from the locale the
// test runs in (tests/CMakeLists.txt runs it once per language): QCG_EXPECT_LANGUAGE names the
// catalogue the language must choose, and where it is unset, English is expected.
#include "../MainWindow.h"
#include "ClientObject.h"
#include "WhileOpen.h"

#include "colorcode.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/Translate.h"
#include "vcl/win32/Native.h"
#include "vcl/win32/Translations.h"

#include <doctest/doctest.h>

#include <oleacc.h>

#include <cstdlib>
#include <string>

using namespace vcl;

namespace {

const win32::Catalogue* expectedCatalogue() {
    const char* language = std::getenv("QCG_EXPECT_LANGUAGE");
    if (!language || !*language)
        return nullptr;
    for (const win32::Catalogue& c : win32::catalogues)
        if (c.language == language)
            return &c;
    FAIL("no catalogue for " << language);
    return nullptr;
}

// What the user must see for `source`: the expected catalogue's translation, which it carries for
// every text of the window, or the English source.
// What the field takes and its keys, after what it holds.
constexpr const char* kFieldTakes =
    "A code 0xRRGGBBAA; a complete one is previewed as typed. Ctrl+T chooses the text colour, "
    "Ctrl+B the background, Ctrl+Shift+C copies the code";
constexpr const char* kPickKeys =
    "Ctrl+P picks the text colour from the screen, Ctrl+Shift+P the background.";

std::string expected(const char* source, const char* context = "Unit1") {
    const win32::Catalogue* c = expectedCatalogue();
    if (!c)
        return source;
    const win32::Message* m = win32::find(*c, context, source);
    REQUIRE_MESSAGE(m != nullptr, source);
    return std::string(m->translation);
}

std::string upToFirstMark(const std::string& text) {
    return text.substr(0, text.find("%1"));
}

std::string utf8(const std::wstring& text) {
    std::string out(text.size() * 3, '\0');
    out.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()),
                                               out.data(), int(out.size()), nullptr, nullptr)));
    return out;
}

// What a reader in this process reads of `object`'s child `child` through `get`.
template <class Get> std::string readText(IAccessible* object, long child, Get get) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = child;
    BSTR text = nullptr;
    (object->*get)(v, &text);
    const std::string out = text ? utf8(std::wstring(text, SysStringLen(text))) : "<none>";
    SysFreeString(text);
    return out;
}

} // namespace

TEST_CASE("the display language chooses the catalogue") {
    CHECK(translate("Unit1", "Colour code") == expected("Colour code"));
    CHECK((expectedCatalogue() != nullptr) == (translate("Unit1", "Colour code") != "Colour code"));
    // A text the program does not carry stays as it is, in any language.
    CHECK(translate("Unit1", "no such text") == "no such text");
    CHECK(translate("no such context", "Colour code") == "Colour code");
}

TEST_CASE_FIXTURE(MainWindow, "the hints and what a screen reader reads are in that language") {
    CHECK(Form1->SpeedButton1->hint() ==
          expected("Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)"));
    CHECK(Form1->SpeedButton2->accessibleDescription() ==
          expected("Opens the colour dialog for the background of the preview lines (Ctrl+B)"));
    CHECK(Form1->Edit1->accessibleName() == expected("Colour code"));
    // The captions are Russian in every language.
    CHECK(Form1->SpeedButton1->caption() == "Выбрать цвет");
    CHECK(Form1->SpeedButton2->caption() == "Фон");

    // What a line tells the back end to show and to read.
    const TLabelDescription line = Form1->Label1Describe(*Form1->Label6);
    CHECK(line.hint.ends_with("\n" + expected("Double-click to copy the code")));
    CHECK(line.hint.starts_with(upToFirstMark(expected("Contrast %1:1, %2"))));
    // The name carries the channels and the contrast, as a reader drops a label's description.
    const std::string judgement = line.hint.substr(0, line.hint.find('\n'));
    CHECK(spokenChannels(0x0080FF) ==
          substitute(expected("red %1, green %2, blue %3", "vcl"), {"255", "128", "0"}));
    CHECK(line.accessibleName == substitute(expected("%1, %2 pt bold: %3. %4"),
                                            {"0x000000AA", "12", spokenChannels(0), judgement}));
    // The buttons add their meaning to their Russian captions, but in Russian, where the
    // meaning is the caption.
    for (const auto& [button, meaning] :
         {std::pair{Form1->SpeedButton1, "choose the text colour"},
          std::pair{Form1->SpeedButton2, "choose the background"}}) {
        const std::string said = expected(meaning);
        CHECK(button->accessibleName() ==
              (said == button->caption() ? std::string() : button->caption() + ": " + said));
    }
    CHECK(line.accessibleDescription.starts_with(
        upToFirstMark(expected("Text %1 on background %2. %3"))));
}

TEST_CASE_FIXTURE(MainWindow, "the credit box on closing is in that language") {
    Form1->show();
    HWND window = win32::nativeWindow(*Form1);
    std::wstring shown, button;
    const WhileOpen w([&](HWND box) {
        shown = textOf(messageLabel(box));
        button = textOf(GetDlgItem(box, IDOK));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    SendMessageW(window, WM_CLOSE, 0, 0);
    CHECK(utf8(shown) == expected(kCreditMessage));
    CHECK(utf8(button) == expected("OK", "vcl::qt::MessageDialog"));
}

TEST_CASE_FIXTURE(MainWindow,
                  "a reader hears the keys, the action and the field in that language") {
    IAccessible* form = clientObject(win32::nativeWindow(*Form1));
    // The buttons, children 1 and 2: "Strg+T" on a German desktop, and its word for pressing.
    for (const auto& [child, key] : {std::pair{1L, "T"}, std::pair{2L, "B"}}) {
        CAPTURE(child);
        CHECK(readText(form, child, &IAccessible::get_accKeyboardShortcut) ==
              substitute(expected("Ctrl+%1", "vcl"), {key}));
        CHECK(readText(form, child, &IAccessible::get_accDefaultAction) ==
              expected("Press", "vcl"));
    }
    form->Release();

    // The field's description: its colour on the background, then what it takes and the keys,
    // as two sentences of the language.
    IAccessible* field = clientObject(win32::nativeWidget(*Form1->Edit1));
    const std::string description = readText(field, CHILDID_SELF, &IAccessible::get_accDescription);
    field->Release();
    const std::string background = colorcode::ColorToCode(resolveColor(Form1->color()));
    CHECK(description == sentences(substitute(expected("%1, on the background %2"),
                                              {spokenChannels(0), background}),
                                   sentences(expected(kFieldTakes), expected(kPickKeys))));
    const char* language = std::getenv("QCG_EXPECT_LANGUAGE");
    if (language && std::string(language) == "zh_CN")
        CHECK(description.find(". ") == std::string::npos);
}
