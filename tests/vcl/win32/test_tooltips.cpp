// The tooltips of the main window's buttons and lines: the pointer rests on one, and the system's
// tooltip control shows the hint the component tier worked out for it, and follows it.
#include "FormHandles.h"

#include "vcl/WidgetSet.h"
#include "vcl/win32/Native.h"

#include <doctest/doctest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace vcl;

namespace {

std::wstring wide(const std::string& utf8) {
    std::wstring out(utf8.size(), L'\0');
    out.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()),
                                               out.data(), int(out.size()))));
    return out;
}

void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The form's tooltip window, once it is there.
HWND toolTip() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(w, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(w, GW_OWNER) == window()) {
                *reinterpret_cast<HWND*>(out) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The tool the tooltip shows now, and its text, read back from the tooltip control.
struct Shown {
    std::wstring text;
    RECT rect{};
};

std::optional<Shown> shownTip() {
    HWND tip = toolTip();
    if (!tip || !IsWindowVisible(tip))
        return std::nullopt;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    if (!SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
        return std::nullopt;
    wchar_t text[512] = {};
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return Shown{text, tool.rect};
}

// Moves the pointer to the middle of `control`, as the mouse does, and waits for a tooltip
// showing `expected` (the system's delay passes first); returns what was shown last.
std::optional<Shown> hover(const TControl& control, const std::wstring& expected) {
    POINT at{control.left() + control.width() / 2, control.top() + control.height() / 2};
    ClientToScreen(window(), &at);
    SetCursorPos(at.x, at.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof move);
    std::optional<Shown> shown;
    for (int i = 0; i < 500; ++i) {
        pump();
        shown = shownTip();
        if (shown && shown->text == expected)
            break;
        Sleep(10);
    }
    return shown;
}

// The first and last columns holding ink of the text drawn in the top `rows` rows of `paint`'s
// picture on the tooltip's background.
std::pair<int, int> inkColumns(int width, int rows, const std::function<void(HDC)>& paint) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, rows * 2);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, rows * 2};
    FillRect(dc, &all, GetSysColorBrush(COLOR_INFOBK));
    paint(dc);
    const COLORREF background = GetPixel(dc, 0, 0);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < rows; ++y)
            if (GetPixel(dc, x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return {first, last};
}

RECT rectOf(const TControl& control) {
    return RECT{control.left(), control.top(), control.left() + control.width(),
                control.top() + control.height()};
}

} // namespace

TEST_CASE_FIXTURE(MainWindow, "resting on a button or a line shows its hint, which follows it") {
    Form1->show();
    // Where the pointer reaches every line: the stored place is near the corner of a small screen.
    SetWindowPos(window(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetActiveWindow(window());
    pump();

    const auto button =
        hover(*Form1->SpeedButton1,
              L"Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)");
    REQUIRE(button.has_value());
    CHECK(button->text == L"Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)");
    const RECT buttonRect = rectOf(*Form1->SpeedButton1);
    CHECK(EqualRect(&button->rect, &buttonRect));

    CHECK(hover(*Form1->SpeedButton2,
                L"Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)")
              ->text ==
          L"Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)");

    // A line's hint: its contrast on the background, and what a double-click does.
    const std::wstring black = wide(Form1->Label1Describe(*Form1->Label1).hint);
    CHECK(black.find(L"\nDouble-click to copy the code") != std::wstring::npos);
    const auto line = hover(*Form1->Label3, wide(Form1->Label1Describe(*Form1->Label3).hint));
    REQUIRE(line.has_value());
    CHECK(line->text == wide(Form1->Label1Describe(*Form1->Label3).hint));
    const RECT lineBefore = rectOf(*Form1->Label3);
    CHECK(EqualRect(&line->rect, &lineBefore));
    // Its two lines stand one above the other.
    RECT tipRect{};
    GetWindowRect(toolTip(), &tipRect);
    TEXTMETRICW metrics{};
    {
        HDC dc = GetDC(toolTip());
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(toolTip(), WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(toolTip(), dc);
    }
    CHECK(tipRect.bottom - tipRect.top >= 2 * metrics.tmHeight);

    // Every column of its first line's ink shows, the last glyph's too: as wide as the same text
    // drawn with nothing to clip it.
    RECT client{};
    GetClientRect(toolTip(), &client);
    const std::wstring first = line->text.substr(0, line->text.find(L'\n'));
    const HFONT tipFont = reinterpret_cast<HFONT>(SendMessageW(toolTip(), WM_GETFONT, 0, 0));
    const auto shown = inkColumns(client.right, client.bottom / 2, [](HDC dc) {
        SendMessageW(toolTip(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    const auto whole = inkColumns(client.right + 100, client.bottom / 2, [&](HDC dc) {
        const HGDIOBJ previous = SelectObject(dc, tipFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        TextOutW(dc, 50, 0, first.c_str(), int(first.size()));
        SelectObject(dc, previous);
    });
    REQUIRE(shown.first >= 0);
    CHECK(shown.second - shown.first == whole.second - whole.first);

    // A pick changes the line's contrast, its width, and so its tooltip, shown as it is.
    ApplyColor(0xFFFFFF, true);
    pump();
    const auto after = shownTip();
    REQUIRE(after.has_value());
    CHECK(after->text == wide(Form1->Label1Describe(*Form1->Label3).hint));
    CHECK(after->text != line->text);
    const RECT lineRect = rectOf(*Form1->Label3);
    CHECK(EqualRect(&after->rect, &lineRect));
    ShowWindow(window(), SW_HIDE);
}

// The tooltip's right margin: the control's own, and room for the ink that any letter, digit or
// sign of the Latin or Cyrillic letters the hints are written in puts past its advance (a
// negative C width), and the font's overhang. The margins of a tooltip control just made are the
// control's own.
TEST_CASE_FIXTURE(MainWindow, "the tooltip's right margin leaves room for ink past the advance") {
    Form1->show();
    SetWindowPos(window(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetActiveWindow(window());
    pump();
    REQUIRE(hover(*Form1->SpeedButton1,
                  L"Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)")
                .has_value());
    HWND tip = toolTip();
    REQUIRE(tip != nullptr);
    RECT margin{};
    SendMessageW(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));

    HWND fresh = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    REQUIRE(fresh != nullptr);
    RECT own{};
    SendMessageW(fresh, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&own));
    DestroyWindow(fresh);

    HDC dc = GetDC(tip);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
    int past = 0;
    for (const auto& [first, last] : {std::pair<UINT, UINT>{0x20, 0x7E}, {0x400, 0x45F}})
        for (UINT c = first; c <= last; ++c) {
            ABC abc{};
            if (GetCharABCWidthsW(dc, c, c, &abc) && abc.abcC < 0)
                past = std::max(past, -abc.abcC);
        }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(tip, dc);

    CHECK(margin.left == own.left);
    CHECK(margin.top == own.top);
    CHECK(margin.bottom == own.bottom);
    CHECK(margin.right == own.right + past + metrics.tmOverhang);
    MESSAGE("own right margin " << own.right << ", ink past the advance " << past << ", overhang "
                                << metrics.tmOverhang);
    ShowWindow(window(), SW_HIDE);
}
