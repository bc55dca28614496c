// The keys of the forms, Ctrl with a letter: a button's, a label's, or the form's own. Windowless
// controls cannot take a key themselves, so the message loop asks here first.
#include "vcl/Translate.h"
#include "vcl/win32/Controls.h"
#include "vcl/win32/Text.h"

#include <functional>
#include <vector>

namespace vcl::win32 {
namespace {

struct ShortCut {
    HWND form;
    TShortCut key;
    const void* owner;
    std::function<void()> pressed;
};
std::vector<ShortCut>& shortCuts() {
    static std::vector<ShortCut> all;
    return all;
}

} // namespace

void addShortCut(HWND form, TShortCut key, const void* owner, std::function<void()> pressed) {
    shortCuts().push_back({form, key, owner, std::move(pressed)});
}

std::wstring shortCutText(TShortCut key) {
    // "Strg+T" on a German desktop, as its keyboards label the key.
    std::wstring text = toWide(ws::translate("vcl", kCtrlShortCut));
    const std::wstring letter = std::wstring(key.shift ? L"Shift+" : L"") + wchar_t(key.key);
    if (const std::size_t mark = text.find(L"%1"); mark != std::wstring::npos)
        text.replace(mark, 2, letter);
    return text;
}

void removeShortCuts(const void* owner) {
    std::erase_if(shortCuts(), [owner](const ShortCut& s) { return s.owner == owner; });
}

bool dispatchShortCut(const MSG& message) {
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const HWND top = GetAncestor(message.hwnd, GA_ROOT);
    for (const ShortCut& s : shortCuts()) {
        // Virtual-key codes of letters are their upper-case ASCII codes.
        if (s.form == top && WPARAM(s.key.key) == message.wParam && s.key.shift == shift &&
            IsWindowEnabled(top)) {
            // A copy: what it runs may add or remove short cuts.
            const std::function<void()> pressed = s.pressed;
            pressed();
            return true;
        }
    }
    return false;
}

} // namespace vcl::win32
