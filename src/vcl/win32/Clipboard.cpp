#include "vcl/WidgetSet.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"

#include <cstring>

namespace vcl::win32 {
namespace {

// Another program may hold the clipboard open for a moment (a clipboard manager reading what
// changed): asked again for about a tenth of a second, as Windows programs do.
bool openClipboard(HWND owner) {
    constexpr int kTries = 10;
    constexpr DWORD kPause = 10;
    for (int i = 0; i < kTries; ++i) {
        if (OpenClipboard(owner))
            return true;
        Sleep(kPause);
    }
    return false;
}

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

// A copy that cannot be made leaves the clipboard as it was.
void setClipboardText(const std::string& utf8) {
    const std::wstring text = win32::toWide(utf8);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    void* locked = GlobalLock(memory);
    if (!locked) {
        GlobalFree(memory);
        return;
    }
    std::memcpy(locked, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!win32::openClipboard(win32::applicationWindow())) {
        GlobalFree(memory);
        return;
    }
    // Emptied only once the clipboard is ours and the text is ready to go onto it.
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

} // namespace vcl::ws
