// The reference for the start-up benchmark on Windows: the program's window built straight on
// Win32, with nothing of the component layer in between. Whatever the real program costs beyond
// this is the layer's (or the window's behaviour's) doing. It lays out at 96 pixels per inch,
// where the benchmark runs; it carries the program's own resources, so that the icon weighs the
// same in both.
#include <windows.h>

namespace {

const wchar_t kCode[] = L"0x000000AA";

HFONT makeFont(int height, bool bold) {
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

HWND makeChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
               int x, int y, int w, int h, HFONT font) {
    HWND child = CreateWindowExW(
        exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareWin32Window";
    RegisterClassExW(&wc);

    // A single fixed border, caption and close only; the frame at its stored place, the client
    // area at its stored size.
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = 0;
    RECT frame{0, 0, 133, 156};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND window =
        CreateWindowExW(exStyle, wc.lpszClassName, kCode, style, 786, 696, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);

    HFONT formFont = makeFont(-11, false);
    makeChild(window, L"BUTTON", L"Выбрать цвет", BS_PUSHBUTTON, 0, 3, 0, 78, 22, formFont);
    makeChild(window, L"BUTTON", L"Фон", BS_PUSHBUTTON, 0, 88, 0, 39, 22, formFont);
    makeChild(window, L"EDIT", kCode, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 5, 26, 121, 21,
              formFont);

    struct Line {
        int top, height;
        bool bold;
    };
    const Line lines[] = {{48, -11, false}, {62, -13, false}, {78, -16, false},
                          {100, -11, true}, {115, -13, true}, {132, -16, true}};
    HFONT fonts[6];
    HDC dc = GetDC(window);
    for (int i = 0; i < 6; ++i) {
        fonts[i] = makeFont(lines[i].height, lines[i].bold);
        // Sized to its text, as the program's labels size themselves.
        HGDIOBJ old = SelectObject(dc, fonts[i]);
        SIZE extent{};
        GetTextExtentPoint32W(dc, kCode, int(wcslen(kCode)), &extent);
        SelectObject(dc, old);
        makeChild(window, L"STATIC", kCode, SS_LEFT | SS_NOPREFIX, 0, 5, lines[i].top, extent.cx,
                  extent.cy, fonts[i]);
    }
    ReleaseDC(window, dc);

    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    for (HFONT font : fonts)
        DeleteObject(font);
    DeleteObject(formFont);
    return int(msg.wParam);
}
