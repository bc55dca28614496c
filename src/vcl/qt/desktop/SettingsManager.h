#pragma once

#include "vcl/qt/desktop/GtkSettings.h"

#ifdef QCG_HAVE_XCB
#include <xcb/xcb.h>
#endif

class QProcessEnvironment;

namespace vcl::qt::desktop {

// The desktop's settings manager: the owner of the XSETTINGS selection of the program's screen,
// and the property on its window that holds the settings. A manager may start, stop or be
// replaced while the program runs; the manager selection's announcement on the root window
// tells of a new one, as the ICCCM has every manager do.
class SettingsManager {
public:
#ifdef QCG_HAVE_XCB
    // Nothing where the application is not on an X server.
    explicit SettingsManager(const QProcessEnvironment& env);

    bool watching() const {
        return connection_ != nullptr;
    }
    xcb_window_t window() const {
        return window_;
    }

    // What a settings event means for the settings, if it concerns them.
    enum class Event { None, Changed };
    Event handle(const xcb_generic_event_t* event);
#else
    explicit SettingsManager(const QProcessEnvironment&) {}
    bool watching() const {
        return false;
    }
#endif
    // The settings as GTK has them now: every setting the last word of the managers that ran;
    // nothing where none ever ran.
    GtkSettings settings() const;

private:
#ifdef QCG_HAVE_XCB
    void findOwner();
    // What the manager that runs now publishes.
    GtkSettings published() const;
    mutable GtkSettings kept_;

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t manager_ = XCB_ATOM_NONE;
#endif
};

} // namespace vcl::qt::desktop
