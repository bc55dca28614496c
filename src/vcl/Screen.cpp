/*
 * Passes on the back end's density, asking anew each call.
 */
#include "vcl/Screen.h"

#include "vcl/WidgetSet.h"

namespace vcl {

int screenPixelsPerInch() {
    return ws::screenPixelsPerInch();
}

} // namespace vcl
