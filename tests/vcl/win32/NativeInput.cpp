/*
 * Drives the real Win32 windows behind the vcl objects by messages and reads back what they hold
 * or paint. Input goes through SendMessageW, which returns only once the window has handled the
 * message, so a test can look at the result at once without running a message loop. Callers deal
 * in UTF-8, the windows in UTF-16.
 */
#include "../Semantics.h"

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/win32/Native.h"

#include <windows.h>

namespace native {
namespace {

std::wstring wide(std::string_view utf8) {
    // UTF-16 never needs more units than UTF-8 has bytes, so this size is enough. Empty input
    // makes the conversion return 0, which leaves an empty string.
    std::wstring out(utf8.size(), L'\0');
    out.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()),
                                               out.data(), int(out.size()))));
    return out;
}

std::string narrow(const std::wstring& utf16) {
    // One UTF-16 unit takes at most three UTF-8 bytes; a surrogate pair takes four for its two
    // units.
    std::string out(utf16.size() * 3, '\0');
    out.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()),
                                               out.data(), int(out.size()), nullptr, nullptr)));
    return out;
}

std::string windowText(HWND window) {
    // The length leaves out the terminator, which GetWindowTextW needs room for; the resize then
    // drops it.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return narrow(text);
}

} // namespace

void type(vcl::TEdit& edit, std::string_view utf8) {
    HWND field = vcl::win32::nativeWidget(edit);
    for (wchar_t c : wide(utf8))
        SendMessageW(field, WM_CHAR, c, 1);
}

void clear(vcl::TEdit& edit) {
    HWND field = vcl::win32::nativeWidget(edit);
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, WM_CHAR, VK_BACK, 1);
}

void backspace(vcl::TEdit& edit) {
    HWND field = vcl::win32::nativeWidget(edit);
    // A start of -1 drops any selection, so the backspace takes one character and not a selected
    // range.
    SendMessageW(field, EM_SETSEL, WPARAM(-1), -1);
    SendMessageW(field, WM_CHAR, VK_BACK, 1);
}

std::string shownText(const vcl::TEdit& edit) {
    return windowText(vcl::win32::nativeWidget(edit));
}

std::string shownCaption(const vcl::TForm& form) {
    return windowText(vcl::win32::nativeWindow(form));
}

// Paints the form into memory, as it would show on the screen, and reads the label's corner.
std::uint32_t shownBackground(const vcl::TLabel& label) {
    HWND window = vcl::win32::nativeWindow(*label.form());
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome copy.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF pixel = GetPixel(dc, label.left(), label.top());
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

void press(vcl::TSpeedButton& button, bool inside) {
    HWND window = vcl::win32::nativeWindow(*button.form());
    const int x = button.left() + 2;
    const int y = button.top() + 2;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // The release decides the case: with left 10 and width 20, the press is at 12 and an outside
    // release at 40.
    const int upX = inside ? x : button.left() + button.width() + 10;
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(upX, y));
}

} // namespace native
