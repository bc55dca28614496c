// On GNOME, XFCE and their kin Qt takes its GTK platform theme, which loads GTK itself: start-up
// nearly twice as long and nearly half as much memory again, for a window that looks the same. What
// the program takes from that theme is the palette of a dark GTK theme, GTK's font and its
// timings; they are read here from where GTK reads them, and Qt's own GNOME theme, which loads
// nothing, does the rest. Unlike that theme, the program also follows GTK's high-contrast themes.
#include "vcl/qt/desktop/DesktopTheme.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStyleHints>
#include <QToolTip>

#include <QtEndian>

#include <array>
#include <cstdlib>
#include <memory>

#ifdef QCG_HAVE_XCB
#include <xcb/xcb.h>
// After xcb, which names the connection type the native interface hands out.
#include <QGuiApplication>
#endif

namespace vcl::qt::desktop {
namespace {

// The desktops on which Qt prefers its GTK theme.
constexpr std::array gtkDesktops = {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};

// What GTK shows where nothing sets a font.
constexpr char defaultGtkFont[] = "Sans 10";

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeA11y = QStringLiteral("org.gnome.desktop.a11y.interface");

// Long enough for a running portal, which answers in well under a millisecond; short enough that
// a wedged one costs the user little.
constexpr int portalTimeoutMs = 150;

QList<QByteArray> desktopNames(const QByteArray& currentDesktop) {
    return currentDesktop.toUpper().split(':');
}

// Where no address is given, libdbus falls back to the session's socket in the runtime folder and
// then to starting a bus of its own: the program must never do the latter.
bool sessionBusExpected(const QProcessEnvironment& env) {
    if (!env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return true;
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty())
        return false;
    const QFileInfo socket(runtime + QStringLiteral("/bus"));
    return socket.exists() && !socket.isFile() && !socket.isDir();
}

QVariant unwrapped(QVariant value) {
    // Read answers the value inside one more variant than its documentation says.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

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
    // The manager's settings now; nothing where none runs.
    GtkSettings settings() const;

private:
#ifdef QCG_HAVE_XCB
    void findOwner();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t manager_ = XCB_ATOM_NONE;
#endif
};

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

Preferences readPreferences(const QProcessEnvironment& env, const SettingsManager& manager,
                            const QDBusConnection& gnomeBus) {
    Preferences prefs;
    if (env.contains(QStringLiteral("GTK_THEME")))
        prefs.gtkThemeVariable = env.value(QStringLiteral("GTK_THEME"));
    prefs.settingsFile = readGtkSettingsFiles(env);
    prefs.xsettings = manager.settings();
    if (gnomeBus.isConnected())
        prefs.portal = readPortal(gnomeBus, portalTimeoutMs);
    return prefs;
}

QPalette paletteOf(Scheme scheme, const QPalette& light) {
    switch (scheme) {
    case Scheme::Dark:
        return darkPalette();
    case Scheme::HighContrast:
        return highContrastPalette(false);
    case Scheme::HighContrastInverse:
        return highContrastPalette(true);
    case Scheme::Light:
        break;
    }
    return light;
}

// The look's font, timings and distances.
void applyFontAndHints(const Look& look) {
    QApplication::setFont(fontFromPangoName(look.fontName));
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(look.cursorFlashTime);
    hints->setMouseDoubleClickInterval(look.doubleClickInterval);
    hints->setStartDragDistance(look.startDragDistance);
}

// Applies a look; the light one is the palette the application had before any other.
void apply(const Look& look, const QPalette& light) {
    const QPalette palette = paletteOf(look.scheme, light);
    QApplication::setPalette(palette);
    // A tooltip keeps the palette it was first shown with unless told of another.
    QToolTip::setPalette(palette);
    applyFontAndHints(look);
}

// Follows the desktop while the program runs: on GNOME the portal's colour scheme, high contrast,
// theme and font, and everywhere the settings manager's settings, whichever manager runs.
class DesktopWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    DesktopWatcher(Preferences prefs, QPalette light, std::unique_ptr<SettingsManager> manager,
                   QObject* parent)
        : QObject(parent), prefs_(std::move(prefs)), light_(std::move(light)),
          manager_(std::move(manager)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#ifdef QCG_HAVE_XCB
        if (eventType == "xcb_generic_event_t" &&
            manager_->handle(static_cast<const xcb_generic_event_t*>(message)) ==
                SettingsManager::Event::Changed) {
            prefs_.xsettings = manager_->settings();
            apply(resolveLook(prefs_), light_);
        }
#else
        Q_UNUSED(eventType)
        Q_UNUSED(message)
#endif
        return false;
    }

public slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        const QVariant v = unwrapped(QVariant::fromValue(value));
        if (group == appearance && key == QLatin1String("color-scheme"))
            prefs_.portal.colorScheme = v.toUInt();
        else if (group == gnomeInterface && key == QLatin1String("gtk-theme"))
            prefs_.portal.gnomeGtkTheme = v.toString();
        else if (group == gnomeInterface && key == QLatin1String("font-name"))
            prefs_.portal.gnomeFontName = v.toString();
        else if (group == gnomeA11y && key == QLatin1String("high-contrast"))
            prefs_.portal.gnomeHighContrast = v.toBool();
        else
            return;
        apply(resolveLook(prefs_), light_);
    }

private:
    Preferences prefs_;
    QPalette light_;
    std::unique_ptr<SettingsManager> manager_;
};

// The palettes the GTK theme gives, read off it colour by colour, and those of GTK's own
// HighContrast themes (GTK 3.24), read off their style sheets; the inactive group is the active
// one. The inverse theme's selection is GNOME's light blue with black text: its own dark blue
// stands out of the field by 1.6:1 only.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb dark, darkDisabled;
    QRgb contrast, contrastDisabled;
    QRgb inverse, inverseDisabled;
};
constexpr RoleColours roleColours[] = {
    {QPalette::WindowText, 0xfff0f0f0, 0xff828282, 0xff272c2e, 0xff929495, 0xfff3f3f1, 0xff919191},
    {QPalette::Button, 0xff323232, 0xff323232, 0xfffdfdfc, 0xfffefefd, 0xff303030, 0xff2f2f2f},
    {QPalette::Light, 0xff4b4b4b, 0xff4b4b4b, 0xffffffff, 0xffffffff, 0xff919191, 0xff919191},
    {QPalette::Midlight, 0xff2a2a2a, 0xff2a2a2a, 0xfff6f5f4, 0xfff6f5f4, 0xff3a3a3a, 0xff3a3a3a},
    {QPalette::Dark, 0xff212121, 0xffbebebe, 0xff877b6e, 0xff877b6e, 0xff686868, 0xff686868},
    {QPalette::Mid, 0xff262626, 0xff262626, 0xff877b6e, 0xff877b6e, 0xff686868, 0xff686868},
    {QPalette::Text, 0xfff0f0f0, 0xff828282, 0xff000000, 0xff929495, 0xffffffff, 0xff919191},
    {QPalette::BrightText, 0xff4b4b4b, 0xff4b4b4b, 0xffffffff, 0xffffffff, 0xff000000, 0xff000000},
    {QPalette::ButtonText, 0xfff0f0f0, 0xff828282, 0xff272c2e, 0xff929495, 0xfff3f3f1, 0xff919191},
    {QPalette::Base, 0xff242424, 0xff323232, 0xffffffff, 0xffffffff, 0xff2d2d2d, 0xff2d2d2d},
    {QPalette::Window, 0xff323232, 0xff323232, 0xfffdfdfc, 0xfffefefd, 0xff303030, 0xff2f2f2f},
    {QPalette::Shadow, 0xff191919, 0xff252525, 0xff000000, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff1b6acb, 0xff929495, 0xff62a0ea, 0xff919191},
    {QPalette::HighlightedText, 0xfff0f0f0, 0xfff0f0f0, 0xffffffff, 0xffffffff, 0xff000000,
     0xff000000},
    {QPalette::Link, 0xff308cc6, 0xff308cc6, 0xff1b6acb, 0xff1b6acb, 0xff62a0ea, 0xff62a0ea},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xff15539e, 0xff15539e, 0xff99c1f1, 0xff99c1f1},
    {QPalette::AlternateBase, 0xff2b2b2b, 0xff2b2b2b, 0xfff6f5f4, 0xfff6f5f4, 0xff363636,
     0xff363636},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000},
    // GTK draws every tooltip white on black, the high-contrast ones too.
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xff000000, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::PlaceholderText, 0x80f0f0f0, 0x80f0f0f0, 0xff5e6163, 0xff929495, 0xffb8b8b8,
     0xff919191},
};

template <class Pick> QPalette paletteFromTable(Pick pick) {
    QPalette palette;
    for (const RoleColours& r : roleColours) {
        const auto [active, disabled] = pick(r);
        palette.setColor(QPalette::Active, r.role, QColor::fromRgba(active));
        palette.setColor(QPalette::Inactive, r.role, QColor::fromRgba(active));
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(disabled));
    }
    return palette;
}

} // namespace

bool isGtkDesktop(const QByteArray& currentDesktop, const QByteArray& desktopSession,
                  bool gnomeSessionId) {
    if (!currentDesktop.isEmpty()) {
        for (const QByteArray& name : desktopNames(currentDesktop))
            for (const char* gtk : gtkDesktops)
                if (name == gtk)
                    return true;
        return false;
    }
    if (gnomeSessionId)
        return true;
    // DESKTOP_SESSION may be the path of a session file.
    QByteArray session = desktopSession.mid(desktopSession.lastIndexOf('/') + 1);
    if (session.endsWith(".desktop"))
        session.chop(8);
    return session == "gnome" || session == "xfce";
}

bool isGnomeDesktop(const QByteArray& currentDesktop) {
    const QList<QByteArray> names = desktopNames(currentDesktop);
    return names.contains("GNOME") || names.contains("UNITY");
}

bool isDarkThemeName(const QString& name) {
    // As Qt's GTK theme tells a dark theme.
    static const QRegularExpression dark(QStringLiteral("[:-]dark"),
                                         QRegularExpression::CaseInsensitiveOption);
    return dark.match(name).hasMatch();
}

Scheme themeScheme(const QString& name) {
    // A quoted name, quotes and all, names no theme: GTK draws its default, Adwaita, light.
    if (name.startsWith(u'"') || name.startsWith(u'\''))
        return Scheme::Light;
    // GTK has no variant of either high-contrast theme: it draws the theme without one.
    const QString theme = name.left(name.indexOf(u':'));
    if (theme == QLatin1String("HighContrast"))
        return Scheme::HighContrast;
    if (theme == QLatin1String("HighContrastInverse"))
        return Scheme::HighContrastInverse;
    return isDarkThemeName(name) ? Scheme::Dark : Scheme::Light;
}

Look resolveLook(const Preferences& prefs) {
    Look look;
    // The settings manager's word outranks the settings file. GNOME's settings are what its
    // manager publishes, read from the portal where the manager's own are out of reach (Wayland).
    auto first = [](std::initializer_list<QString> values) {
        for (const QString& v : values)
            if (!v.isEmpty())
                return v;
        return QString();
    };
    look.fontName = first({prefs.xsettings.fontName, prefs.portal.gnomeFontName,
                           prefs.settingsFile.fontName, QString::fromLatin1(defaultGtkFont)});
    const GtkSettings gtk = overridden(prefs.settingsFile, prefs.xsettings);
    look.cursorFlashTime = gtk.cursorBlink.value_or(true) ? gtk.cursorBlinkTime.value_or(1200) : 0;
    look.doubleClickInterval = gtk.doubleClickTime.value_or(400);
    look.startDragDistance = gtk.dragThreshold.value_or(8);
    // GTK_THEME names the theme and its variant, and GTK then heeds no setting of either.
    if (prefs.gtkThemeVariable && !prefs.gtkThemeVariable->isEmpty()) {
        look.scheme = themeScheme(*prefs.gtkThemeVariable);
        return look;
    }
    const Scheme theme = themeScheme(first(
        {prefs.xsettings.themeName, prefs.portal.gnomeGtkTheme, prefs.settingsFile.themeName}));
    const bool dark = theme == Scheme::Dark || prefs.settingsFile.preferDark.value_or(false) ||
                      prefs.portal.colorScheme == 1u;
    if (theme == Scheme::HighContrast || theme == Scheme::HighContrastInverse)
        look.scheme = theme;
    else if (prefs.portal.gnomeHighContrast.value_or(false))
        look.scheme = dark ? Scheme::HighContrastInverse : Scheme::HighContrast;
    else
        look.scheme = dark ? Scheme::Dark : Scheme::Light;
    return look;
}

QPalette darkPalette() {
    return paletteFromTable([](const RoleColours& r) { return std::pair(r.dark, r.darkDisabled); });
}

QPalette highContrastPalette(bool inverse) {
    return paletteFromTable([inverse](const RoleColours& r) {
        return inverse ? std::pair(r.inverse, r.inverseDisabled)
                       : std::pair(r.contrast, r.contrastDisabled);
    });
}

QFont fontFromPangoName(const QString& name) {
    // As Qt's GNOME theme reads it: everything before the last space is the family.
    const qsizetype split = name.lastIndexOf(u' ');
    bool ok = false;
    const double size = split > 0 ? name.mid(split + 1).toDouble(&ok) : 0.0;
    // Pango gives a description without a size its default size, which is GTK's default too.
    if (!ok || size <= 0)
        return QFont(name, 10);
    return QFont(name.left(split), int(size));
}

PortalSettings readPortal(const QDBusConnection& bus, int timeoutMs) {
    auto ask = [&](const QString& group, const QString& key) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, "Read");
        call << group << key;
        // A portal that is not running is not worth starting for a colour: that takes seconds.
        call.setAutoStartService(false);
        return bus.asyncCall(call, timeoutMs);
    };
    // All questions are in flight at once, so the timeout bounds the whole wait.
    QDBusPendingCall scheme = ask(appearance, QStringLiteral("color-scheme"));
    QDBusPendingCall theme = ask(gnomeInterface, QStringLiteral("gtk-theme"));
    QDBusPendingCall font = ask(gnomeInterface, QStringLiteral("font-name"));
    QDBusPendingCall contrast = ask(gnomeA11y, QStringLiteral("high-contrast"));
    auto answer = [](QDBusPendingCall& call) -> QVariant {
        call.waitForFinished();
        const QDBusMessage reply = call.reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return unwrapped(reply.arguments().constFirst());
    };
    PortalSettings settings;
    const QVariant s = answer(scheme);
    bool ok = false;
    const uint value = s.toUInt(&ok);
    if (s.isValid() && ok)
        settings.colorScheme = value;
    settings.gnomeGtkTheme = answer(theme).toString();
    settings.gnomeFontName = answer(font).toString();
    const QVariant c = answer(contrast);
    if (c.metaType() == QMetaType::fromType<bool>())
        settings.gnomeHighContrast = c.toBool();
    return settings;
}

QApplication* createApplication(int& argc, char** argv) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QByteArray currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    const bool takeOver = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") &&
                          isGtkDesktop(currentDesktop, qgetenv("DESKTOP_SESSION"),
                                       !qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"));
    if (!takeOver)
        return new QApplication(argc, argv);

    // Qt tries every theme plugin its desktop list names before any theme of its own, so the GTK
    // desktop is hidden from it while it chooses; the environment is as it was once it has.
    const bool hadDesktop = qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
    const bool hadTheme = qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME");
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
    qputenv("QT_QPA_PLATFORMTHEME", "gnome");
    auto* app = new QApplication(argc, argv);
    if (hadDesktop)
        qputenv("XDG_CURRENT_DESKTOP", currentDesktop);
    else
        qunsetenv("XDG_CURRENT_DESKTOP");
    if (hadTheme)
        qputenv("QT_QPA_PLATFORMTHEME", "");
    else
        qunsetenv("QT_QPA_PLATFORMTHEME");

    // GTK programs follow the portal's colour scheme, high contrast, theme and font on GNOME
    // only: elsewhere the desktop's settings manager and GTK's files say what they show.
    const QDBusConnection bus = isGnomeDesktop(currentDesktop) && sessionBusExpected(env)
                                    ? QDBusConnection::sessionBus()
                                    : QDBusConnection(QString());
    auto manager = std::make_unique<SettingsManager>(env);
    const Preferences prefs = readPreferences(env, *manager, bus);
    const QPalette light = QApplication::palette();
    const Look look = resolveLook(prefs);
    // A light desktop keeps Qt's own palette untouched, as the GTK theme leaves it.
    if (look.scheme != Scheme::Light)
        apply(look, light);
    else
        applyFontAndHints(look);

    if (!bus.isConnected() && !manager->watching())
        return app;
    const bool watchX = manager->watching();
    auto* watcher = new DesktopWatcher(prefs, light, std::move(manager), app);
    if (bus.isConnected())
        // Any sender: naming the portal would cost a round trip to look up its owner.
        QDBusConnection(bus).connect(QString(), portalPath, portalSettings,
                                     QStringLiteral("SettingChanged"), watcher,
                                     SLOT(settingChanged(QString, QString, QDBusVariant)));
    if (watchX)
        app->installNativeEventFilter(watcher);
    return app;
}

} // namespace vcl::qt::desktop

#include "DesktopTheme.moc"
