#include "vcl/qt/desktop/SettingsManager.h"

#include <QProcessEnvironment>

#ifdef QCG_HAVE_XCB
// After xcb, which names the connection type the native interface hands out.
#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#endif

namespace vcl::qt::desktop {

#ifdef QCG_HAVE_XCB
template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// A few round trips, a fraction of a millisecond.
SettingsManager::SettingsManager(const QProcessEnvironment& env) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // The screen of DISPLAY (":0.1"), as GTK takes it.
    const QString display = env.value(QStringLiteral("DISPLAY"));
    const qsizetype dot = display.lastIndexOf(u'.');
    const int screen = dot > display.lastIndexOf(u':') ? display.mid(dot + 1).toInt() : 0;
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return;
    const QByteArray names[] = {"_XSETTINGS_S" + QByteArray::number(screen), "_XSETTINGS_SETTINGS",
                                "MANAGER"};
    // All questions in flight at once: one round trip for them all.
    xcb_intern_atom_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(names[i].size()), names[i].constData());
    const xcb_window_t root = roots.data->root;
    const auto rootCookie = xcb_get_window_attributes(c, root);
    xcb_atom_t atoms[3];
    bool interned = true;
    for (int i = 0; i < 3; ++i) {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr),
                                                &std::free);
        interned = interned && reply;
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    XcbReply<xcb_get_window_attributes_reply_t> rootAttributes(
        xcb_get_window_attributes_reply(c, rootCookie, nullptr), &std::free);
    if (!interned || !rootAttributes)
        return;
    connection_ = c;
    root_ = root;
    selection_ = atoms[0];
    property_ = atoms[1];
    manager_ = atoms[2];
    // A new manager announces itself to the root window's structure listeners. The connection
    // is Qt's, and what it hears of the root window it goes on hearing.
    const uint32_t rootEvents = rootAttributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &rootEvents);
    findOwner();
}

void SettingsManager::findOwner() {
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_),
                                      nullptr),
        &std::free);
    window_ = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    // Its property rewritten on every change, its window destroyed when it ends; Qt's own watch
    // of the manager, where it keeps one, asks the same of the window.
    if (window_ != XCB_WINDOW_NONE) {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &events);
    }
    xcb_flush(connection_);
}

SettingsManager::Event SettingsManager::handle(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return e->window == window_ && e->atom == property_ && window_ != XCB_WINDOW_NONE
                   ? Event::Changed
                   : Event::None;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (e->window != window_ || window_ == XCB_WINDOW_NONE)
            return Event::None;
        // Another manager may have taken over already.
        findOwner();
        return Event::Changed;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (e->window != root_ || e->type != manager_ || e->format != 32 ||
            e->data.data32[1] != selection_)
            return Event::None;
        findOwner();
        return Event::Changed;
    }
    default:
        return Event::None;
    }
}

GtkSettings SettingsManager::settings() const {
    // GTK takes each setting a manager gives over what it had, and keeps what it had where no
    // manager says anything more: the theme and the font stay when the manager ends.
    kept_ = overridden(kept_, published());
    return kept_;
}

GtkSettings SettingsManager::published() const {
    if (window_ == XCB_WINDOW_NONE)
        return {};
    XcbReply<xcb_get_property_reply_t> value(
        xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window_, property_, property_, 0, 1 << 16), nullptr),
        &std::free);
    if (!value || value->format != 8)
        return {};
    return parseXSettings(QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                                     xcb_get_property_value_length(value.get())));
}
#else
GtkSettings SettingsManager::settings() const {
    return {};
}
#endif

} // namespace vcl::qt::desktop
