// The system's colour dialog and the credit box as the Win32 back end runs them: where they open,
// what they hold, and every way out of them. A timer looks at each while its modal loop runs.
#include "WhileOpen.h"

#include "vcl/ColorChoice.h"
#include "vcl/Screen.h"
#include "vcl/WidgetSet.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <string>

using namespace vcl;

namespace {

// A plain owner window for the dialogs, on the primary monitor.
struct Owner {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Owner() { SetActiveWindow(hwnd); }
    ~Owner() { DestroyWindow(hwnd); }
};

RECT monitorOf(HWND w) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

// Where a window of this frame stands, centred across and at 1/`share` of the height left.
void checkPlaced(HWND w, int share) {
    RECT frame{};
    GetWindowRect(w, &frame);
    const RECT area = monitorOf(w);
    const TPoint expected =
        placeOn(TRect{area.left, area.top, area.right - area.left, area.bottom - area.top},
                frame.right - frame.left, frame.bottom - frame.top, share);
    CHECK(frame.left == expected.x);
    CHECK(frame.top == expected.y);
}

} // namespace

TEST_CASE("the colour dialog opens short, on the colour given, placed at a third") {
    Owner owner;
    ColorChoice working;
    working.color = 0x0080FF;
    working.customColors[3] = 0x123456;
    bool looked = false;
    for (const int button : {IDCANCEL, IDOK}) {
        CAPTURE(button);
        looked = false;
        const WhileOpen w([&](HWND dialog) {
            looked = true;
            CHECK(GetWindow(dialog, GW_OWNER) == owner.hwnd);
            CHECK_FALSE(IsWindowEnabled(owner.hwnd));
            checkPlaced(dialog, 3);
            // The short form: the custom-colour editor is not open, its button is there to ask.
            RECT frame{};
            GetWindowRect(dialog, &frame);
            CHECK(frame.right - frame.left < 400);
            PostMessageW(dialog, WM_COMMAND, button, 0);
        });
        const ColorChoice before = working;
        const bool confirmed = ws::runColorDialog(working);
        CHECK(looked);
        CHECK(confirmed == (button == IDOK));
        // Confirmed unchanged, it hands back what it was opened on.
        CHECK(working.color == before.color);
        CHECK(working.customColors == before.customColors);
        CHECK(IsWindowEnabled(owner.hwnd));
    }
}

TEST_CASE("the credit box: captioned, one line, centred, and every way out is OK") {
    Owner owner;
    const std::string credit = "Quorvel Color gen, by the Quorvel Color gen developers: see the "
                               "project's README to reach us.";
    const UINT ways[][3] = {
        {WM_COMMAND, IDOK, 0},     // its button, or Enter on it
        {WM_COMMAND, IDCANCEL, 0}, // Esc
        {WM_CLOSE, 0, 0},          // its close button
    };
    for (const auto& way : ways) {
        bool looked = false;
        const WhileOpen w([&](HWND box) {
            looked = true;
            CHECK(textOf(box) == L"Quorvel Color gen");
            CHECK(GetWindow(box, GW_OWNER) == owner.hwnd);
            CHECK_FALSE(IsWindowEnabled(owner.hwnd));
            checkPlaced(box, 2);
            CHECK(LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0)) == IDOK);
            HWND ok = GetDlgItem(box, IDOK);
            CHECK(textOf(ok) == L"OK");
            CHECK(GetFocus() == ok);
            // A modal frame and no icon of its own.
            CHECK((GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) != 0);
            CHECK(SendMessageW(box, WM_GETICON, ICON_SMALL, 0) == 0);
            CHECK(SendMessageW(box, WM_GETICON, ICON_BIG, 0) == 0);

            // One line of text, in the message font, and no wider than half the monitor.
            HWND text = messageLabel(box);
            REQUIRE(text != nullptr);
            RECT r{};
            GetWindowRect(text, &r);
            HDC dc = GetDC(text);
            const HGDIOBJ previous =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            ReleaseDC(text, dc);
            CHECK(r.bottom - r.top == metrics.tmHeight);
            const RECT area = monitorOf(box);
            CHECK(r.right - r.left <= (area.right - area.left) / 2);

            NONCLIENTMETRICSW system{};
            system.cbSize = sizeof system;
            SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0);
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)), sizeof font,
                       &font);
            CHECK(std::wstring(font.lfFaceName) == system.lfMessageFont.lfFaceName);
            CHECK(font.lfHeight == system.lfMessageFont.lfHeight);

            PostMessageW(box, way[0], way[1], way[2]);
        });
        ws::showMessage("Quorvel Color gen", credit);
        CHECK(looked);
        CHECK(IsWindowEnabled(owner.hwnd));
    }
}

TEST_CASE("a long message wraps at half the monitor's width") {
    Owner owner;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "colour ";
    bool looked = false;
    const WhileOpen w([&](HWND box) {
        looked = true;
        RECT frame{};
        GetWindowRect(box, &frame);
        const RECT area = monitorOf(box);
        CHECK(frame.right - frame.left < (area.right - area.left) * 3 / 4);
        checkPlaced(box, 2);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    ws::showMessage("Quorvel Color gen", text);
    CHECK(looked);
}
