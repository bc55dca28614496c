/*
 * Converts strings between UTF-8 and UTF-16 with two system calls each way: one to measure, one to
 * fill.
 */
#include "vcl/win32/Text.h"

#include <windows.h>

namespace vcl::win32 {

std::wstring toWide(std::string_view utf8) {
    // The API fails for a length of 0, so empty input is answered here.
    if (utf8.empty())
        return {};
    const int size = int(utf8.size());
    // The explicit size keeps a terminating null out of the count: the two bytes of "é" give a
    // length of 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = int(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace vcl::win32
