/*
 * Drives the controls through the window messages a user's input would cause, and reads back what
 * Windows shows rather than what the components store. Messages are sent, not posted, so their
 * effects are complete when a helper returns and a test can check at once. Edits have a window of
 * their own; labels and speed buttons are reached through their form's window, at their position
 * in its client area. Text is UTF-8 towards the tests and UTF-16 towards the system. Short cuts
 * are tried by altering the thread's keyboard state for one dispatch and then putting it back.
 */
#include "../Semantics.h"

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/win32/Controls.h"
#include "vcl/win32/Native.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <iterator>

namespace native {
namespace {

std::wstring wide(std::string_view utf8) {
    // UTF-16 never needs more units than UTF-8 has bytes, so one call is enough and the result is
    // then cut to the count written: "Фон" reserves 6 units and keeps 3.
    std::wstring out(utf8.size(), L'\0');
    out.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()),
                                               out.data(), int(out.size()))));
    return out;
}

std::string narrow(const std::wstring& utf16) {
    // One UTF-16 unit becomes at most three bytes, and a surrogate pair four for its two units, so
    // this always has room.
    std::string out(utf16.size() * 3, '\0');
    out.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()),
                                               out.data(), int(out.size()), nullptr, nullptr)));
    return out;
}

std::string windowText(HWND window) {
    // The extra place is for the terminating null that GetWindowTextW writes. Its return value
    // leaves the null out, so the resize drops it.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return narrow(text);
}

// The control's middle, in its form's client area.
POINT middle(const vcl::TControl& control) {
    return POINT{control.left() + control.width() / 2, control.top() + control.height() / 2};
}

HWND formWindow(const vcl::TControl& control) {
    return vcl::win32::nativeWindow(*control.form());
}

// The form's tooltip control: the form makes it on the first mouse message it sees.
HWND toolTipOf(HWND form) {
    const auto find = [form] {
        // The pair carries the form in and the tooltip out through the callback's one parameter,
        // since a lambda that captures cannot serve as a Windows callback.
        std::pair<HWND, HWND> search{form, nullptr};
        EnumThreadWindows(
            GetWindowThreadProcessId(form, nullptr),
            [](HWND w, LPARAM out) -> BOOL {
                auto* s = reinterpret_cast<std::pair<HWND, HWND>*>(out);
                wchar_t name[64] = {};
                GetClassNameW(w, name, 64);
                // The owner is compared too, because another form on the same thread may have a
                // tooltip of the same class. Returning FALSE ends the search at the first match.
                if (std::wstring(name) != TOOLTIPS_CLASSW || GetWindow(w, GW_OWNER) != s->first)
                    return TRUE;
                s->second = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.second;
    };
    if (HWND tip = find())
        return tip;
    // This move is only to get the tooltip made. The second search may still find none, so the
    // caller must check for null.
    SendMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    return find();
}

// A reader's question to the object that stands for `control`: the control's own window's
// object, or the child of its form's object found where the control is.
std::string askReader(const vcl::TControl& control,
                      HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*)) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND own = vcl::win32::nativeWidget(control);
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(own ? own : formWindow(control), DWORD(OBJID_CLIENT),
                               __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    REQUIRE(object);
    VARIANT child{};
    child.vt = VT_I4;
    // For a control with its own window, the question goes to the object itself. Otherwise the hit
    // test below replaces this with the number of the child at the control's middle.
    child.lVal = CHILDID_SELF;
    if (!own) {
        POINT at = middle(control);
        // accHitTest takes screen coordinates, while middle() gives client ones.
        ClientToScreen(formWindow(control), &at);
        object->accHitTest(at.x, at.y, &child);
        REQUIRE(child.vt == VT_I4);
    }
    BSTR text = nullptr;
    (object->*question)(child, &text);
    // An object with nothing to say may leave the string null, which reads as empty here. The text
    // is copied before the string is freed.
    const std::wstring said = text ? text : L"";
    SysFreeString(text);
    object->Release();
    return narrow(said);
}

} // namespace

void type(vcl::TEdit& edit, std::string_view utf8) {
    HWND field = vcl::win32::nativeWidget(edit);
    // One message goes out per UTF-16 unit, so "0xAB" arrives as four keystrokes, and a character
    // beyond U+FFFF as two messages.
    for (wchar_t c : wide(utf8))
        SendMessageW(field, WM_CHAR, c, 1);
}

void pressShortCut(vcl::TForm& form, vcl::TShortCut key) {
    // The keys held as the message loop reads them, then the key's message through it.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), held);
    // Both the general and the left-hand key are marked, so the state looks the same whichever of
    // them is asked for. Control is held for every short cut sent this way.
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    if (key.shift)
        held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
    SetKeyboardState(held);
    HWND window = vcl::win32::nativeWindow(form);
    HWND focus = GetFocus();
    MSG message{};
    // With no focused window on this thread the message is addressed to the form itself.
    message.hwnd = focus ? focus : window;
    message.message = WM_KEYDOWN;
    message.wParam = WPARAM(key.key);
    vcl::win32::dispatchShortCut(message);
    // Left as it was, the altered state would make Control seem held to whatever runs next.
    SetKeyboardState(keys);
}

void clear(vcl::TEdit& edit) {
    HWND field = vcl::win32::nativeWidget(edit);
    // Selecting from 0 to -1 takes the whole text, and the backspace then deletes it as a user's
    // edit would, not as a call to setText.
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, WM_CHAR, VK_BACK, 1);
}

void backspace(vcl::TEdit& edit) {
    HWND field = vcl::win32::nativeWidget(edit);
    // A start of -1 drops any selection, so the backspace removes one character and not a selected
    // stretch.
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
    // The bitmap is made to match the screen, because a new memory context holds a monochrome one
    // and a match for that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // The pixel is a COLORREF, with red in the low byte: pure red reads as 0x0000FF. The corner
    // must be free of lettering for this to be the background.
    const COLORREF pixel = GetPixel(dc, label.left(), label.top());
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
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
    // A release outside lands ten pixels past the right edge at the same height: for a button at 3
    // and 78 wide, x = 91.
    const int upX = inside ? x : button.left() + button.width() + 10;
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(upX, y));
}

// The two presses of a double-click as the system sends them on a window of CS_DBLCLKS.
void doubleClick(vcl::TLabel& label) {
    HWND window = formWindow(label);
    const POINT at = middle(label);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(window, WM_LBUTTONUP, 0, where);
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageW(window, WM_LBUTTONUP, 0, where);
}

// The message loop's own path for a short cut: it reads the keys held from the keyboard state.
void ctrlKey(vcl::TForm& form, char letter, bool shift) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE held[256];
    std::copy(std::begin(saved), std::end(saved), held);
    held[VK_CONTROL] = 0x80;
    // Shift and Alt are set outright, not left as found, so a key really held down during the run
    // cannot change which short cut is sent.
    held[VK_SHIFT] = shift ? 0x80 : 0;
    held[VK_MENU] = 0;
    SetKeyboardState(held);
    HWND window = vcl::win32::nativeWindow(form);
    MSG message{};
    message.hwnd = GetFocus() ? GetFocus() : window;
    message.message = WM_KEYDOWN;
    // A key message carries a virtual key code, which equals the character only for capitals and
    // digits. Pass 'C': a small 'c' is the code of a number pad key.
    message.wParam = WPARAM(letter);
    const bool handled = vcl::win32::dispatchShortCut(message);
    SetKeyboardState(saved);
    // Unlike pressShortCut, this fails the test when no short cut took the key.
    CHECK(handled);
}

std::string clipboardText() {
    // A clipboard that cannot be opened gives the same empty string as one without text.
    if (!OpenClipboard(nullptr))
        return {};
    std::wstring text;
    // The handle stays the clipboard's own, so the text is copied while locked and the handle is
    // not freed.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return narrow(text);
}

void clearClipboard() {
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

void activate(vcl::TForm& form) {
    form.show();
    SetActiveWindow(vcl::win32::nativeWindow(form));
}

bool shown(const vcl::TForm& form) {
    return IsWindowVisible(vcl::win32::nativeWindow(form));
}

// A control without a window of its own never takes the focus.
bool hasFocus(const vcl::TControl& control) {
    HWND own = vcl::win32::nativeWidget(control);
    // The null check matters: GetFocus gives null when no window of this thread has the focus, and
    // a control without a window would then seem to have it.
    return own && GetFocus() == own;
}

// The text of the tool that covers the control's middle, as the tooltip control holds it.
std::string shownHint(const vcl::TControl& control) {
    HWND tip = toolTipOf(formWindow(control));
    REQUIRE(tip);
    const POINT at = middle(control);
    const auto count = int(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        TTTOOLINFOW tool{};
        // This size leaves out the structure's last field, which older versions of the common
        // controls do not accept.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.lpszText = text;
        if (!SendMessageW(tip, TTM_ENUMTOOLSW, WPARAM(i), reinterpret_cast<LPARAM>(&tool)) ||
            !PtInRect(&tool.rect, at))
            continue;
        // Enumerating fills in the whole structure, the text pointer included, so it is aimed at
        // the buffer again before the text is asked for.
        tool.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        return narrow(text);
    }
    // No tool over the control's middle reads the same as an empty hint.
    return {};
}

std::string accessibleName(const vcl::TControl& control) {
    return askReader(control, &IAccessible::get_accName);
}

std::string accessibleDescription(const vcl::TControl& control) {
    return askReader(control, &IAccessible::get_accDescription);
}

} // namespace native
