#pragma once

// The one crossing between the layer's UTF-8 and the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace vcl::win32 {

/// `utf8` as UTF-16; ill-formed bytes become U+FFFD.
std::wstring toWide(std::string_view utf8);
/// `utf16` as UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view utf16);

} // namespace vcl::win32
