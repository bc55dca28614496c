#include "vcl/Translate.h"

#include "vcl/WidgetSet.h"

namespace vcl {

std::string translate(const char* context, const char* text) {
    return ws::translate(context, text);
}

std::string substitute(std::string text, std::initializer_list<std::string> arguments) {
    int n = 1;
    for (const std::string& argument : arguments) {
        const std::string mark = "%" + std::to_string(n++);
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), argument);
    }
    return text;
}

std::string spokenChannels(std::uint32_t rgb) {
    return substitute(translate("vcl", kSpokenChannels),
                      {std::to_string(rgb & 0xFF), std::to_string((rgb >> 8) & 0xFF),
                       std::to_string((rgb >> 16) & 0xFF)});
}

} // namespace vcl
