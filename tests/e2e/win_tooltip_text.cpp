// Prints the text of every tooltip window that shows on the desktop, as another program reads it
// (WM_GETTEXT, which the system carries across processes): one line each, its line breaks
// written as "\n". Run under Wine in the prefix of the program looked at.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK printTip(HWND w, LPARAM) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    if (std::wstring(name) != L"tooltips_class32" || !IsWindowVisible(w))
        return TRUE;
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             5000, &copied))
        return TRUE;
    std::wstring line;
    for (const wchar_t* c = text; *c; ++c)
        line += *c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, *c);
    char utf8[4096] = {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), utf8,
                                          int(sizeof utf8), nullptr, nullptr);
    std::fwrite(utf8, 1, std::size_t(bytes), stdout);
    std::fputc('\n', stdout);
    return TRUE;
}

} // namespace

int main() {
    EnumWindows(printTip, 0);
    std::fflush(stdout);
    return 0;
}
