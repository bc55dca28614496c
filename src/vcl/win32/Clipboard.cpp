#include "vcl/WidgetSet.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"

#include <cstring>

namespace vcl::ws {

void setClipboardText(const std::string& utf8) {
    const std::wstring text = win32::toWide(utf8);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(win32::applicationWindow())) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // Once set, the memory is the clipboard's.
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

} // namespace vcl::ws
