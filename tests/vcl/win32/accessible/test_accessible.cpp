// The main window's client object as a screen reader in the same process meets it: the edges of
// the tree, the default action's timing, which changes a reader is told of, and an object kept
// after its window has gone. tests/e2e/test_win_accessibility.py reads the tree from another
// process.
#include "../ClientObject.h"
#include "../FormHandles.h"
#include "Semantics.h"

#include "vcl/win32/Native.h"

#include <doctest/doctest.h>

#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

VARIANT id(long child) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// The children in reading order, as the window lays them out.
enum Child : long { SpeedButton1 = 1, SpeedButton2, Edit1, Label1, Label6 = Label1 + 5 };

// A reader's hold on the form's client object.
struct Reader {
    IAccessible* root;

    explicit Reader(HWND form) : root(clientObject(form)) {}
    ~Reader() { root->Release(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::wstring name(long child) const {
        BSTR text = nullptr;
        root->get_accName(id(child), &text);
        std::wstring out = text ? text : L"";
        SysFreeString(text);
        return out;
    }
    long state(long child) const {
        VARIANT v{};
        REQUIRE(root->get_accState(id(child), &v) == S_OK);
        return v.lVal;
    }
    // accHitTest at client point (x, y): a child id, -1 for an object, or VT_EMPTY's -2.
    long hit(long x, long y) const {
        POINT at{x, y};
        ClientToScreen(window(), &at);
        VARIANT v{};
        root->accHitTest(at.x, at.y, &v);
        return variantChild(v);
    }
    long navigate(long direction, long from) const {
        VARIANT v{};
        root->accNavigate(direction, id(from), &v);
        return variantChild(v);
    }

    static long variantChild(VARIANT& v) {
        if (v.vt == VT_DISPATCH) {
            v.pdispVal->Release();
            return -1;
        }
        return v.vt == VT_I4 ? v.lVal : -2;
    }
};

// What the form's window and its field tell listeners in this process, as (event, child id): the
// focus, and changes of names, descriptions and values.
struct Listener {
    static std::vector<std::pair<DWORD, long>>& heard() {
        static std::vector<std::pair<DWORD, long>> all;
        return all;
    }
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         &noted, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    Listener() { heard().clear(); }
    ~Listener() { UnhookWinEvent(hook); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    std::vector<std::pair<DWORD, long>> take() {
        pump();
        return std::exchange(heard(), {});
    }

private:
    static void CALLBACK noted(HWINEVENTHOOK, DWORD event, HWND from, LONG object, LONG child,
                               DWORD, DWORD) {
        const bool told = event == EVENT_OBJECT_FOCUS || event == EVENT_OBJECT_NAMECHANGE ||
                          event == EVENT_OBJECT_DESCRIPTIONCHANGE ||
                          event == EVENT_OBJECT_VALUECHANGE;
        if (!told || object != OBJID_CLIENT)
            return;
        if (from == window())
            heard().emplace_back(event, child);
        else if (from == field() && child == CHILDID_SELF)
            heard().emplace_back(event, Edit1);
    }
};

// Each preview line's name and description change with its colours, once each: the name carries
// the channels and the contrast, as a reader drops a label's description.
std::vector<std::pair<DWORD, long>> linesRedescribed() {
    std::vector<std::pair<DWORD, long>> all;
    for (long line = Label1; line <= Label6; ++line) {
        all.emplace_back(EVENT_OBJECT_NAMECHANGE, line);
        all.emplace_back(EVENT_OBJECT_DESCRIPTIONCHANGE, line);
    }
    return all;
}

// A new code, typed: the field's value and description, then each line once, though it takes
// the colour first and the code after it.
std::vector<std::pair<DWORD, long>> fieldAndLinesChanged() {
    std::vector<std::pair<DWORD, long>> all = {{EVENT_OBJECT_VALUECHANGE, Edit1},
                                               {EVENT_OBJECT_DESCRIPTIONCHANGE, Edit1}};
    for (const auto& change : linesRedescribed())
        all.push_back(change);
    return all;
}

// Another top-level window of the program, to take the activation away from the form.
struct OtherWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0,
                                0, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~OtherWindow() { DestroyWindow(hwnd); }
};

} // namespace

TEST_CASE_FIXTURE(MainWindow, "the client object's edges: children, hits, navigation, states") {
    Form1->show();
    const Reader reader(window());

    long count = 0;
    CHECK(reader.root->get_accChildCount(&count) == S_OK);
    CHECK(count == Label6);
    // A windowless control is a simple element; the field is an object of its own.
    IDispatch* child = reinterpret_cast<IDispatch*>(1);
    CHECK(reader.root->get_accChild(id(Label1), &child) == S_FALSE);
    CHECK(child == nullptr);
    CHECK(reader.root->get_accChild(id(Edit1), &child) == S_OK);
    REQUIRE(child);
    child->Release();
    BSTR name = nullptr;
    for (long wrong : {long(Label6 + 1), -1L})
        CHECK(reader.root->get_accName(id(wrong), &name) == E_INVALIDARG);

    CHECK(reader.hit(Form1->SpeedButton2->left() + 2, 2) == SpeedButton2);
    CHECK(reader.hit(Form1->Label6->left() + 1, Form1->Label6->top() + 1) == Label6);
    CHECK(reader.hit(Form1->Edit1->left() + 3, Form1->Edit1->top() + 3) == -1);
    // Right of the widest line only the form's background shows.
    CHECK(reader.hit(Form1->clientWidth() - 2, Form1->Label6->top() + 1) == CHILDID_SELF);
    CHECK(reader.hit(-5, 5) == -2);

    CHECK(reader.navigate(NAVDIR_FIRSTCHILD, CHILDID_SELF) == SpeedButton1);
    CHECK(reader.navigate(NAVDIR_LASTCHILD, CHILDID_SELF) == Label6);
    CHECK(reader.navigate(NAVDIR_NEXT, SpeedButton2) == -1);
    CHECK(reader.navigate(NAVDIR_PREVIOUS, Label1) == -1);
    CHECK(reader.navigate(NAVDIR_NEXT, Label1) == Label1 + 1);
    CHECK(reader.navigate(NAVDIR_PREVIOUS, SpeedButton1) == -2);
    CHECK(reader.navigate(NAVDIR_NEXT, Label6) == -2);

    // The focus is the field's, and a reader finds it there.
    SetActiveWindow(window());
    REQUIRE(GetFocus() == field());
    VARIANT focus{};
    CHECK(reader.root->get_accFocus(&focus) == S_OK);
    CHECK(Reader::variantChild(focus) == -1);

    // Held down, a button reads pressed; let go outside, it neither reads pressed nor clicks.
    int clicks = 0;
    Form1->SpeedButton2->onClick = [&](TObject*) { ++clicks; };
    const LPARAM on = MAKELPARAM(Form1->SpeedButton2->left() + 2, 2);
    SendMessageW(window(), WM_LBUTTONDOWN, MK_LBUTTON, on);
    CHECK((reader.state(SpeedButton2) & STATE_SYSTEM_PRESSED) != 0);
    CHECK((reader.state(SpeedButton1) & STATE_SYSTEM_PRESSED) == 0);
    SendMessageW(window(), WM_LBUTTONUP, 0, MAKELPARAM(1, Form1->clientHeight() - 1));
    CHECK((reader.state(SpeedButton2) & STATE_SYSTEM_PRESSED) == 0);
    CHECK(clicks == 0);

    CHECK((reader.state(Label1) & STATE_SYSTEM_INVISIBLE) == 0);
    ShowWindow(window(), SW_HIDE);
    CHECK((reader.state(Label1) & STATE_SYSTEM_INVISIBLE) != 0);
}

TEST_CASE_FIXTURE(MainWindow, "a default action runs from the message loop, after the call") {
    int dialogs = 0;
    Form1->CD1->setRunner([&](ColorChoice&) {
        ++dialogs;
        return false;
    });
    const Reader reader(window());

    // The call returns before the click runs: a reader in another process waits for no dialog.
    CHECK(reader.root->accDoDefaultAction(id(SpeedButton1)) == S_OK);
    CHECK(dialogs == 0);
    pump();
    CHECK(dialogs == 1);

    // A preview line has none.
    CHECK(reader.root->accDoDefaultAction(id(Label1)) == DISP_E_MEMBERNOTFOUND);
    pump();
    CHECK(dialogs == 1);

    // While a modal dialog holds the form, its buttons read unavailable and do nothing.
    EnableWindow(window(), FALSE);
    CHECK((reader.state(SpeedButton1) & STATE_SYSTEM_UNAVAILABLE) != 0);
    // The field too, which takes no keys then.
    CHECK((reader.state(Edit1) & STATE_SYSTEM_UNAVAILABLE) != 0);
    CHECK((reader.state(Edit1) & STATE_SYSTEM_FOCUSABLE) == 0);
    CHECK(reader.root->accDoDefaultAction(id(SpeedButton1)) == S_OK);
    pump();
    CHECK(dialogs == 1);
    EnableWindow(window(), TRUE);
    CHECK((reader.state(SpeedButton1) & STATE_SYSTEM_UNAVAILABLE) == 0);
    CHECK((reader.state(Edit1) & STATE_SYSTEM_UNAVAILABLE) == 0);
    CHECK((reader.state(Edit1) & STATE_SYSTEM_FOCUSABLE) != 0);
}

TEST_CASE_FIXTURE(MainWindow, "a reader is told of each change of what it reads, once") {
    Form1->show();
    Listener listener;
    REQUIRE(listener.hook);
    const Reader reader(window());

    native::clear(*Form1->Edit1);
    native::type(*Form1->Edit1, "0xFF0000AA");
    CHECK(listener.take() == fieldAndLinesChanged());
    CHECK(
        reader.name(Label1).starts_with(L"0xFF0000AA, 8 pt: red 255, green 0, blue 0. Contrast "));

    // The same code again changes nothing a reader reads but the field's text, which went and
    // came back.
    native::clear(*Form1->Edit1);
    native::type(*Form1->Edit1, "0xFF0000AA");
    CHECK(listener.take() ==
          std::vector<std::pair<DWORD, long>>{{EVENT_OBJECT_VALUECHANGE, Edit1},
                                              {EVENT_OBJECT_DESCRIPTIONCHANGE, Edit1}});

    // A new background changes the lines' contrast, in their names and descriptions.
    Form1->setColor(TColor(0x00FFFF));
    CHECK(listener.take() == linesRedescribed());
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow, "a reader is told where the focus is as the window first shows") {
    Listener listener;
    REQUIRE(listener.hook);
    Form1->show();
    REQUIRE(GetFocus() == field());
    std::vector<std::pair<DWORD, long>> heard = listener.take();
    CHECK(std::count(heard.begin(), heard.end(),
                     std::pair<DWORD, long>{EVENT_OBJECT_FOCUS, Edit1}) == 1);

    // And whenever the focus comes back to the field.
    {
        OtherWindow other;
        SetActiveWindow(other.hwnd);
        pump();
        listener.take();
        SetActiveWindow(window());
    }
    REQUIRE(GetFocus() == field());
    heard = listener.take();
    CHECK(std::count(heard.begin(), heard.end(),
                     std::pair<DWORD, long>{EVENT_OBJECT_FOCUS, Edit1}) == 1);
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow, "a colour set in steps is told once, after the last step") {
    Form1->show();
    pump();
    Listener listener;
    const Reader reader(window());
    // As the pick applies it: the colour first, then the code.
    Form1->Label1->setFontColor(TColor(0x0000FF));
    Form1->Label1->setCaption("0xFF0000AA");
    // Nothing yet: the change in hand is not whole.
    CHECK(listener.heard().empty());
    CHECK(listener.take() ==
          std::vector<std::pair<DWORD, long>>{{EVENT_OBJECT_NAMECHANGE, Label1},
                                              {EVENT_OBJECT_DESCRIPTIONCHANGE, Label1}});
    CHECK(reader.name(Label1).starts_with(L"0xFF0000AA, 8 pt: red 255, green 0, blue 0."));
    // A line that goes before it is told of is told of never.
    Form1->Label1->setCaption("0x00FF00AA");
    delete Form1->Label1;
    Form1->Label1 = nullptr;
    CHECK(listener.take().empty());
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE("an object a reader keeps after its window has gone answers that it is gone") {
    std::optional<MainWindow> main(std::in_place);
    IAccessible* form = clientObject(window());
    IAccessible* entry = clientObject(field());
    long count = 0;
    CHECK(form->get_accChildCount(&count) == S_OK);

    main.reset();
    CHECK(form->get_accChildCount(&count) == CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    CHECK(form->get_accName(id(CHILDID_SELF), &name) == CO_E_OBJNOTCONNECTED);
    CHECK(form->get_accName(id(Label1), &name) == CO_E_OBJNOTCONNECTED);
    CHECK(entry->get_accName(id(CHILDID_SELF), &name) == CO_E_OBJNOTCONNECTED);
    entry->Release();
    form->Release();
}
