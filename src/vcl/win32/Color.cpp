/*
 * Asks Windows for the current scheme's colour on each call and caches nothing, so a changed
 * scheme shows at the next call.
 */
#include "vcl/win32/Color.h"

#include "vcl/WidgetSet.h"

namespace vcl::ws {

Rgb systemColor(TColor::System which) {
    switch (which) {
    case TColor::System::BtnFace:
        return win32::fromColorRef(GetSysColor(COLOR_BTNFACE));
    case TColor::System::WindowText:
        return win32::fromColorRef(GetSysColor(COLOR_WINDOWTEXT));
    case TColor::System::Window:
        return win32::fromColorRef(GetSysColor(COLOR_WINDOW));
    case TColor::System::None:
        break;
    }
    // Reached for None: 0 is also what a black system colour gives.
    return 0;
}

} // namespace vcl::ws
