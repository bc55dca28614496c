#include "vcl/WidgetSet.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Translations.h"

#include <windows.h>

namespace vcl::win32 {
namespace {

// The user's display language, the one the system's own dialogs speak, as a locale name.
std::string userInterfaceLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (!LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                          LOCALE_NAME_MAX_LENGTH, 0))
        return {};
    return toUtf8(name);
}

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

std::string translate(const char* context, const char* text) {
    static const win32::Catalogue* const catalogue =
        win32::catalogueFor(win32::userInterfaceLanguage());
    if (catalogue)
        if (const win32::Message* m = win32::find(*catalogue, context, text))
            return std::string(m->translation);
    return text;
}

} // namespace vcl::ws
