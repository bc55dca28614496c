#include "vcl/WidgetSet.h"

#include <windows.h>

namespace vcl::ws {

// A COLORREF has red in its low byte, as the layer's colour values do: no conversion.
Rgb systemColor(TColor::System which) {
    switch (which) {
    case TColor::System::BtnFace:
        return GetSysColor(COLOR_BTNFACE);
    case TColor::System::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::System::Window:
        return GetSysColor(COLOR_WINDOW);
    case TColor::System::None:
        break;
    }
    return 0;
}

} // namespace vcl::ws
