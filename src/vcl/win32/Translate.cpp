#include "vcl/WidgetSet.h"

namespace vcl {

// The system's own dialogs speak the user's language already; our few texts stay English here.
std::string ws::translate(const char*, const char* text) {
    return text;
}

} // namespace vcl
