/*
 * Hands text to the widget set's clipboard through one shared object, created on first use.
 */
#include "vcl/Clipboard.h"

#include "vcl/WidgetSet.h"

namespace vcl {

void TClipboard::setAsText(std::string_view text) {
    ws::setClipboardText(std::string(text));
}

TClipboard* Clipboard() {
    static TClipboard instance;
    return &instance;
}

} // namespace vcl
