// The Win32 side of the main window: the styles, place and owner of its window, the system's entry
// field and its focus, the system colours, and how the session's end and a close reach the form.
#include "../Semantics.h"
#include "FormHandles.h"
#include "WhileOpen.h"

#include "vcl/Application.h"
#include "vcl/MessageBox.h"
#include "vcl/WidgetSet.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Native.h"

#include <doctest/doctest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vcl;

namespace {

std::wstring windowText(HWND w) {
    wchar_t text[256] = {};
    GetWindowTextW(w, text, 256);
    return text;
}

std::pair<DWORD, DWORD> selection() {
    DWORD start = 0, end = 0;
    // The positions come back through the pointers, because the message's return value has only 16
    // bits for each. Equal values mean a bare caret with nothing selected.
    SendMessageW(field(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Another top-level window of the program, to take the activation away from the form.
struct OtherWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0,
                                0, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~OtherWindow() { DestroyWindow(hwnd); }
};

// Counts the credit messages instead of showing them.
struct Messages {
    int shown = 0;
    Messages() {
        // The runner holds this object's address, so the destructor has to replace it before the
        // counter goes away.
        setMessageRunner([this](std::string_view) { ++shown; });
    }
    ~Messages() { setMessageRunner({}); }
};

// A bitmap of the form's client size in memory, to paint into and read back.
struct Canvas {
    RECT area{};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

    explicit Canvas(HWND like) {
        GetClientRect(like, &area);
        bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
        previous = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
};

} // namespace

TEST_CASE_FIXTURE(MainWindow, "each line paints every column of its last letter") {
    // A pick whose letters come out wider than their advance in faces that stand in for the
    // form's own.
    native::clear(*Form1->Edit1);
    native::type(*Form1->Edit1, "0x7f7f7fAA");
    REQUIRE(Form1->caption() == "0x7f7f7fAA");
    const std::wstring code = L"0x7f7f7fAA";
    for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5,
                          Form1->Label6}) {
        CAPTURE(label->name());
        Canvas shown(window());
        SendMessageW(window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown.dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
        const COLORREF background = GetPixel(shown.dc, label->left(), label->top());

        // The same text alone, in the same font and colours, drawn with nothing clipped.
        Canvas alone(window());
        const HBRUSH brush = CreateSolidBrush(background);
        FillRect(alone.dc, &alone.area, brush);
        DeleteObject(brush);
        const HFONT font = win32::createFont(label->font());
        const HGDIOBJ previousFont = SelectObject(alone.dc, font);
        SetBkMode(alone.dc, TRANSPARENT);
        SetTextColor(alone.dc, RGB(0x7f, 0x7f, 0x7f));
        RECT at{label->left(), label->top(), label->left(), label->top()};
        DrawTextW(alone.dc, code.c_str(), int(code.size()), &at,
                  DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        SIZE whole{}, allButLast{};
        GetTextExtentPoint32W(alone.dc, code.c_str(), int(code.size()), &whole);
        GetTextExtentPoint32W(alone.dc, code.c_str(), int(code.size()) - 1, &allButLast);
        SelectObject(alone.dc, previousFont);
        DeleteObject(font);

        // The label is as wide as its text advances, its ink may go further.
        CHECK(label->width() == whole.cx);
        int inked = 0, cut = 0;
        for (int x = label->left() + allButLast.cx; x < alone.area.right; ++x) {
            bool ink = false, same = true;
            for (int y = label->top(); y < label->top() + label->height(); ++y) {
                const COLORREF expected = GetPixel(alone.dc, x, y);
                ink = ink || expected != background;
                same = same && GetPixel(shown.dc, x, y) == expected;
            }
            inked += ink;
            cut += ink && !same;
        }
        CHECK(inked > 0);
        CHECK(cut == 0);
    }
}

TEST_CASE_FIXTURE(MainWindow, "a fixed window with a caption, a system menu and a close box only") {
    const LONG_PTR style = GetWindowLongPtrW(window(), GWL_STYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so a test for non-zero would also
    // pass for a window with a border alone.
    CHECK((style & WS_CAPTION) == WS_CAPTION);
    CHECK((style & WS_SYSMENU) != 0);
    CHECK((style & WS_THICKFRAME) == 0);
    CHECK((style & WS_MINIMIZEBOX) == 0);
    CHECK((style & WS_MAXIMIZEBOX) == 0);

    RECT frame{};
    GetWindowRect(window(), &frame);
    CHECK(frame.left == 786);
    CHECK(frame.top == 696);
    RECT client{};
    GetClientRect(window(), &client);
    CHECK(client.right == Form1->clientWidth());
    CHECK(client.bottom == Form1->clientHeight());
    // The literal size holds at 96 pixels per inch only; at other densities the checks above still
    // tie the client area to the form's own figures.
    if (ws::screenPixelsPerInch() == 96) {
        CHECK(client.right == 133);
        CHECK(client.bottom == 156);
    }
    CHECK(windowText(window()) == L"0x000000AA");
}

TEST_CASE_FIXTURE(MainWindow, "the application window owns the form and carries the title") {
    HWND application = win32::applicationWindow();
    REQUIRE(application != nullptr);
    CHECK(GetWindow(window(), GW_OWNER) == application);
    CHECK(windowText(application) == L"Quorvel Color gen");
    // The form stores no icon of its own: its class has the program's.
    CHECK(GetClassLongPtrW(window(), GCLP_HICON) != 0);
}

TEST_CASE_FIXTURE(MainWindow,
                  "the entry field is the system's, with no limit and the form's font") {
    wchar_t className[32] = {};
    GetClassNameW(field(), className, 32);
    CHECK(std::wstring(className) == L"Edit");
    const LONG_PTR style = GetWindowLongPtrW(field(), GWL_STYLE);
    CHECK((style & ES_AUTOHSCROLL) != 0);
    CHECK((style & WS_TABSTOP) != 0);
    CHECK((GetWindowLongPtrW(field(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    // This is the value a single-line edit control reports once its limit has been set to 0, which
    // stands for the largest it allows.
    CHECK(SendMessageW(field(), EM_GETLIMITTEXT, 0, 0) == 0x7FFFFFFE);

    LOGFONTW font{};
    REQUIRE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(field(), WM_GETFONT, 0, 0)),
                       sizeof font, &font) == sizeof font);
    CHECK(font.lfHeight == Form1->font().height);
    CHECK(std::wstring(font.lfFaceName) == L"MS Sans Serif");
    CHECK(font.lfCharSet == DEFAULT_CHARSET);
    CHECK(font.lfWeight == FW_NORMAL);

    // A long text is taken whole.
    const std::string code(40000, 'A');
    Form1->Edit1->setText(code);
    CHECK(GetWindowTextLengthW(field()) == 40000);
}

TEST_CASE_FIXTURE(MainWindow,
                  "the field's text is selected the first time it takes the focus only") {
    Form1->show();
    SetActiveWindow(window());
    CHECK(GetFocus() == field());
    CHECK(selection() == std::pair<DWORD, DWORD>{0, 10});

    // Leaves a bare caret at 2, a state that selecting everything again would visibly change to 0
    // and 10.
    SendMessageW(field(), EM_SETSEL, 2, 2);
    {
        OtherWindow other;
        // The activation is taken away and given back while the other window still exists, so the
        // focus returns through an explicit activation and not as a side effect of destroying that
        // window.
        SetActiveWindow(other.hwnd);
        CHECK(GetFocus() != field());
        SetActiveWindow(window());
    }
    CHECK(GetFocus() == field());
    CHECK(selection() == std::pair<DWORD, DWORD>{2, 2});

    // A speed button has no window: pressing it leaves the focus where it was.
    native::press(*Form1->SpeedButton2);
    CHECK(GetFocus() == field());
    // Hides the window directly, without WM_CLOSE, so the form's close event is not run here.
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow, "Ctrl+A selects the field's whole text, which typing replaces") {
    Form1->Edit1->setText("0xff8000AA");
    SendMessageW(field(), EM_SETSEL, 4, 4);
    // The character the keyboard makes of Ctrl+A.
    SendMessageW(field(), WM_CHAR, 0x01, 1);
    CHECK(selection() == std::pair<DWORD, DWORD>{0, 10});
    native::type(*Form1->Edit1, "0x00FF00AA");
    CHECK(native::shownText(*Form1->Edit1) == "0x00FF00AA");
    CHECK(Form1->caption() == "0x00FF00AA");
}

TEST_CASE_FIXTURE(MainWindow, "a change of the system's colours reaches the lines that use them") {
    const INT element = COLOR_BTNFACE;
    const COLORREF before = GetSysColor(element);
    // Picks a colour that differs from the current one; otherwise the check could pass with the
    // form still painting the old colour.
    const COLORREF changed = before == 0x00123456 ? 0x00654321 : 0x00123456;
    SetSysColors(1, &element, &changed);
    // The change is announced to every top-level window; the form takes it as it comes.
    SendMessageW(window(), WM_SYSCOLORCHANGE, 0, 0);
    // SetSysColors changes the whole desktop, so the pixel is kept here and compared only after
    // the old colour is back.
    const std::uint32_t shown = native::shownBackground(*Form1->Label1);
    SetSysColors(1, &element, &before);
    SendMessageW(window(), WM_SYSCOLORCHANGE, 0, 0);
    CHECK(shown == changed);
    CHECK(native::shownBackground(*Form1->Label1) == before);
}

TEST_CASE_FIXTURE(MainWindow, "a cancelled end of the session leaves the program running") {
    Messages messages;
    Form1->show();
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    // Another program refused the log-off: every window hears that the session goes on.
    for (HWND w : {win32::applicationWindow(), window()}) {
        CHECK(SendMessageW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0);
        SendMessageW(w, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    }
    CHECK(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) == 0);
    CHECK(messages.shown == 0);
    CHECK(IsWindowVisible(window()));
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow, "the session's end runs no close event; a close always does") {
    Messages messages;
    // A non-zero answer agrees to the session's end. Both top-level windows are asked first and
    // then told, as the system would do, and neither may run the close event that shows the credit
    // message.
    CHECK(SendMessageW(win32::applicationWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0);
    CHECK(SendMessageW(window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0);
    SendMessageW(win32::applicationWindow(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    SendMessageW(window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    CHECK(messages.shown == 0);
    MSG quit{};
    // Proves that ending the session posted WM_QUIT and also takes it off the thread's queue,
    // where it would otherwise wait for the next message loop.
    CHECK(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0);

    Form1->show();
    // The same form still shows its message on an ordinary close, so the count of 0 above comes
    // from the way the session ends and not from a form that no longer reacts.
    SendMessageW(window(), WM_CLOSE, 0, 0);
    CHECK(messages.shown == 1);
    CHECK_FALSE(IsWindowVisible(window()));
}

TEST_CASE_FIXTURE(MainWindow, "closes that come together show one credit box") {
    // The window's close button clicked twice, or the task-bar entry's close after it: the second
    // close arrives while the credit box of the first is up.
    int shown = 0;
    setMessageRunner([&](std::string_view) {
        ++shown;
        SendMessageW(window(), WM_CLOSE, 0, 0);
        PostMessageW(window(), WM_CLOSE, 0, 0);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    });
    Form1->show();
    SendMessageW(window(), WM_CLOSE, 0, 0);
    setMessageRunner({});
    CHECK(shown == 1);
    CHECK_FALSE(IsWindowVisible(window()));

    // Once it is over, a new close is a new one.
    Messages messages;
    Form1->show();
    SendMessageW(window(), WM_CLOSE, 0, 0);
    CHECK(messages.shown == 1);
}

TEST_CASE_FIXTURE(MainWindow, "activating the task-bar entry brings the form forward") {
    Form1->show();
    SetActiveWindow(win32::applicationWindow());
    // The application window must really hold the activation at this point, or the final checks
    // would pass without anything having been handed on.
    REQUIRE(GetActiveWindow() == win32::applicationWindow());
    MSG message{};
    // Handing the activation to the form may rest on posted messages, so the queue is emptied
    // first. PeekMessageW does not wait, and the loop ends as soon as nothing is left.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    CHECK(GetActiveWindow() == window());
    CHECK(GetFocus() == field());
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow, "the task-bar entry brings a minimised form back, active") {
    // The form minimised by itself, as the system minimises every window; or with the whole
    // program, from the task-bar entry's own menu.
    enum class Minimised { form, program };
    for (const Minimised how : {Minimised::form, Minimised::program}) {
        CAPTURE(int(how));
        Form1->show();
        SetActiveWindow(window());
        MSG message{};
        if (how == Minimised::form)
            ShowWindow(window(), SW_MINIMIZE);
        else
            SendMessageW(win32::applicationWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        REQUIRE((IsIconic(window()) || !IsWindowVisible(window())));

        // What the task bar does with its entry: restores a minimised one, activates the other.
        if (IsIconic(win32::applicationWindow()))
            SendMessageW(win32::applicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
        else
            SetForegroundWindow(win32::applicationWindow());
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        CHECK(IsWindowVisible(window()));
        CHECK_FALSE(IsIconic(window()));
        CHECK_FALSE(IsIconic(win32::applicationWindow()));
        CHECK(GetActiveWindow() == window());
        CHECK(GetFocus() == field());
        ShowWindow(window(), SW_HIDE);
    }
}

TEST_CASE_FIXTURE(MainWindow,
                  "the task-bar entry's close command closes the form through its event") {
    Messages messages;
    Form1->show();
    SetActiveWindow(window());
    // The command goes to the application window, yet the form has to close, and through its
    // event: exactly one message counted, and the form hidden after the queue is drained.
    SendMessageW(win32::applicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    CHECK(messages.shown == 1);
    CHECK_FALSE(IsWindowVisible(window()));
}

TEST_CASE_FIXTURE(MainWindow, "the layout follows the screen's density, the position never") {
    // Run at the density the test's prefix was given, 96 where none was.
    const char* asked = std::getenv("QCG_WINE_DPI");
    const int ppi = ws::screenPixelsPerInch();
    // A value that is not a number reads as 0 and fails this check.
    CHECK(ppi == (asked ? std::atoi(asked) : 96));
    const TFont font = Form1->font();
    // The font follows the density: -11 at 96 becomes -22 at 192.
    CHECK(font.height == mulDiv(-11, ppi, 96));
    // At the designed density nothing is scaled, whatever height the font has here.
    const int textHeight = ppi == 96 ? 13 : ws::textHeight(font);
    // Sizes and inner positions follow the text height, not the density itself. With a text height
    // of 26, twice the designed 13, the client area would be 266 by 312, the field's top 52 and
    // the label's font height -32.
    CHECK(Form1->clientWidth() == mulDiv(133, textHeight, 13));
    CHECK(Form1->clientHeight() == mulDiv(156, textHeight, 13));
    CHECK(Form1->Edit1->top() == mulDiv(26, textHeight, 13));
    CHECK(Form1->Label6->font().height == mulDiv(-16, textHeight, 13));
    // The form's place on the screen is compared with plain numbers at every density, so scaling
    // it along with the layout would fail here.
    CHECK(Form1->left() == 786);
    CHECK(Form1->top() == 696);
}

TEST_CASE_FIXTURE(MainWindow,
                  "on a monitor of another density the form is laid out as it starts there") {
    // What the system sends as the window goes to a monitor of another density: the density, and
    // where it suggests the frame go (its size is the layout's own).
    const int start = ws::screenPixelsPerInch();
    Form1->show();
    const auto controls = [](TForm1& form) {
        return std::vector<TControl*>{form.Label1, form.Label2,       form.Label3,
                                      form.Label4, form.Label5,       form.Label6,
                                      form.Edit1,  form.SpeedButton1, form.SpeedButton2};
    };
    for (const int ppi : {144, 192, start}) {
        CAPTURE(ppi);
        RECT suggested{200, 150, 260, 190};
        SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi),
                     reinterpret_cast<LPARAM>(&suggested));
        CHECK(ws::screenPixelsPerInch() == ppi);
        RECT frame{};
        GetWindowRect(window(), &frame);
        CHECK(frame.left == 200);
        CHECK(frame.top == 150);

        // The same figures as the form the program starts with on such a screen.
        TForm1 fresh(nullptr);
        CHECK(Form1->font() == fresh.font());
        CHECK(Form1->clientWidth() == fresh.clientWidth());
        CHECK(Form1->clientHeight() == fresh.clientHeight());
        RECT client{};
        GetClientRect(window(), &client);
        CHECK(client.right == fresh.clientWidth());
        CHECK(client.bottom == fresh.clientHeight());
        const std::vector<TControl*> moved = controls(*Form1), started = controls(fresh);
        for (std::size_t i = 0; i < moved.size(); ++i) {
            CAPTURE(moved[i]->name());
            CHECK(TRect{moved[i]->left(), moved[i]->top(), moved[i]->width(), moved[i]->height()} ==
                  TRect{started[i]->left(), started[i]->top(), started[i]->width(),
                        started[i]->height()});
        }
        for (TLabel* label : {Form1->Label1, Form1->Label3, Form1->Label6})
            CHECK(label->font() ==
                  dynamic_cast<TLabel&>(*fresh.findComponent(label->name())).font());
        LOGFONTW font{};
        REQUIRE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(field(), WM_GETFONT, 0, 0)),
                           sizeof font, &font) == sizeof font);
        CHECK(font.lfHeight == fresh.font().height);
        // And by the rule: the font by the densities, every size by the font's text height.
        const int textHeight = ppi == 96 ? 13 : ws::textHeight(Form1->font());
        CHECK(Form1->font().height == mulDiv(-11, ppi, 96));
        // No narrower than the system lets a window with a caption be (in a prefix of 192 the
        // frame of 144 is the start's, and wider than such a form).
        RECT bare{};
        AdjustWindowRectEx(&bare, DWORD(GetWindowLongPtrW(window(), GWL_STYLE)), FALSE,
                           DWORD(GetWindowLongPtrW(window(), GWL_EXSTYLE)));
        const int narrowest = GetSystemMetrics(SM_CXMINTRACK) - (bare.right - bare.left);
        CHECK(Form1->clientWidth() == std::max(mulDiv(133, textHeight, 13), narrowest));
        CHECK(Form1->clientHeight() == mulDiv(156, textHeight, 13));
        CHECK(Form1->Edit1->top() == mulDiv(26, textHeight, 13));
        CHECK(Form1->Label6->font().height == mulDiv(-16, textHeight, 13));
        MESSAGE(ppi << " dpi: client " << Form1->clientWidth() << "x" << Form1->clientHeight()
                    << ", font " << Form1->font().height << ", text height " << textHeight
                    << ", Edit1 " << Form1->Edit1->left() << "," << Form1->Edit1->top() << " "
                    << Form1->Edit1->width() << "x" << Form1->Edit1->height() << ", Label6 "
                    << Form1->Label6->left() << "," << Form1->Label6->top() << " "
                    << Form1->Label6->width() << "x" << Form1->Label6->height() << " font "
                    << Form1->Label6->font().height << ", SpeedButton2 "
                    << Form1->SpeedButton2->left() << "," << Form1->SpeedButton2->top() << " "
                    << Form1->SpeedButton2->width() << "x" << Form1->SpeedButton2->height());
    }
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE_FIXTURE(MainWindow,
                  "the credit box and the tooltips take the fonts of the form's monitor") {
    const int start = ws::screenPixelsPerInch();
    const int ppi = start == 192 ? 144 : 192;
    NONCLIENTMETRICSW there{};
    there.cbSize = sizeof there;
    REQUIRE(
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof there, &there, 0, UINT(ppi)));
    const auto heightOf = [](HWND w) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), sizeof font, &font);
        return font.lfHeight;
    };
    Form1->show();
    RECT suggested{100, 100, 300, 300};
    SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi),
                 reinterpret_cast<LPARAM>(&suggested));

    LONG shown = 0;
    {
        const WhileOpen w([&](HWND box) {
            shown = heightOf(messageLabel(box));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        ws::showMessage("Quorvel Color gen", "0x000000AA");
    }
    CHECK(shown == there.lfMessageFont.lfHeight);

    // The pointer over the form makes its tooltip control.
    SendMessageW(window(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(Form1->Label1->left() + 2, Form1->Label1->top() + 2));
    HWND tip = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w && !tip;
         w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr))
        if (GetWindow(w, GW_OWNER) == window())
            tip = w;
    REQUIRE(tip != nullptr);
    CHECK(heightOf(tip) == there.lfStatusFont.lfHeight);

    SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(start, start),
                 reinterpret_cast<LPARAM>(&suggested));
    ShowWindow(window(), SW_HIDE);
}

TEST_CASE("the program declares at start that it lays itself out for each monitor's density") {
    // Looked up as the program does: a system without them has the older declarations only.
    using GetContext = HANDLE(WINAPI*)();
    using Awareness = int(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto context = reinterpret_cast<GetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<Awareness>(reinterpret_cast<void (*)()>(
        GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    REQUIRE((context && awareness));
    constexpr int kPerMonitorAware = 2;
    CHECK(awareness(context()) == kPerMonitorAware);
}
