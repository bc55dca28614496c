#include "vcl/Translate.h"

#include "vcl/WidgetSet.h"

namespace vcl {

std::string translate(const char* context, const char* text) {
    return ws::translate(context, text);
}

// One pass over `text` as it was given: a mark is filled wherever it stands, as often as it
// stands, and what an argument brings in is never read for marks.
std::string substitute(std::string text, std::initializer_list<std::string> arguments) {
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%' && digit(i + 1)) {
            // Up to two digits, %1 to %99, as Qt's own marks.
            std::size_t n = std::size_t(text[i + 1] - '0');
            std::size_t end = i + 2;
            if (digit(end))
                n = n * 10 + std::size_t(text[end++] - '0');
            if (n >= 1 && n <= arguments.size()) {
                out += arguments.begin()[n - 1];
                i = end;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string sentences(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty())
        return first + second;
    return substitute(translate("vcl", kSentences), {first, second});
}

std::string spokenChannels(Rgb rgb) {
    return substitute(
        translate("vcl", kSpokenChannels),
        {std::to_string(rgb.red()), std::to_string(rgb.green()), std::to_string(rgb.blue())});
}

std::string spokenPixel(Rgb rgb, const std::function<std::string(Rgb)>& code) {
    if (!code)
        return spokenChannels(rgb);
    return substitute(translate("vcl", kSpokenPixel), {code(rgb), spokenChannels(rgb)});
}

} // namespace vcl
