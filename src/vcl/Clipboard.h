#pragma once

#include <string_view>

namespace vcl {

/// The desktop's clipboard.
class TClipboard {
public:
    /// Puts `text` (UTF-8) on the clipboard, and in the primary selection where there is one.
    void setAsText(std::string_view text);
};

/// The one clipboard of the program.
TClipboard* Clipboard();

} // namespace vcl
