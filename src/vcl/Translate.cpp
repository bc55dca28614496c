#include "vcl/Translate.h"

#include "vcl/WidgetSet.h"

namespace vcl {

std::string translate(const char* context, const char* text,
                      std::initializer_list<std::string> arguments) {
    std::string result = ws::translate(context, text);
    int n = 1;
    for (const std::string& argument : arguments) {
        const std::string mark = "%" + std::to_string(n++);
        if (const auto at = result.find(mark); at != std::string::npos)
            result.replace(at, mark.size(), argument);
    }
    return result;
}

} // namespace vcl
