// On GNOME, XFCE and their kin Qt takes its GTK platform theme, which loads GTK itself: start-up
// nearly twice as long and nearly half as much memory again, for a window that looks the same. What
// the program takes from that theme is the palette of a dark GTK theme and GTK's font; both are
// read here from where GTK reads them, and Qt's own GNOME theme, which loads nothing, does the
// rest.
#include "vcl/qt/DesktopTheme.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStyleHints>

#include <QtEndian>

#include <array>
#include <cstdlib>
#include <memory>

#ifdef QCG_HAVE_XCB
#include <xcb/xcb.h>
// After xcb, which names the connection type the native interface hands out.
#include <QGuiApplication>
#endif

namespace vcl::desktop {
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

// Long enough for a running portal, which answers in well under a millisecond; short enough that
// a wedged one costs the user little.
constexpr int portalTimeoutMs = 150;

QList<QByteArray> desktopNames(const QByteArray& currentDesktop) {
    return currentDesktop.toUpper().split(':');
}

QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return value;
}

// The files GTK reads its settings from, the ones read last winning: the system's, then the user's.
QStringList settingsFiles(const QProcessEnvironment& env) {
    QStringList files;
    QString dirs = env.value(QStringLiteral("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    const QStringList system = dirs.split(u':', Qt::SkipEmptyParts);
    // The first of XDG_CONFIG_DIRS is the most important, so it is read last of them.
    for (auto it = system.crbegin(); it != system.crend(); ++it)
        files << *it + QStringLiteral("/gtk-3.0/settings.ini");
    QString home = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (home.isEmpty() && !env.value(QStringLiteral("HOME")).isEmpty())
        home = env.value(QStringLiteral("HOME")) + QStringLiteral("/.config");
    if (!home.isEmpty())
        files << home + QStringLiteral("/gtk-3.0/settings.ini");
    return files;
}

} // namespace

GtkSettings readGtkSettingsFiles(const QProcessEnvironment& env) {
    GtkSettings merged;
    for (const QString& path : settingsFiles(env)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        const GtkSettings one = parseGtkSettings(text);
        if (!one.themeName.isEmpty())
            merged.themeName = one.themeName;
        if (!one.fontName.isEmpty())
            merged.fontName = one.fontName;
        // A later file that says nothing of the dark variant keeps the earlier's word.
        if (text.contains("gtk-application-prefer-dark-theme"))
            merged.preferDark = one.preferDark;
    }
    return merged;
}

namespace {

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

// Where the desktop's settings manager keeps its settings: its window and the property on it.
struct SettingsManager {
#ifdef QCG_HAVE_XCB
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
#endif
    bool found() const;
    QByteArray read() const;
};

#ifdef QCG_HAVE_XCB
template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

bool SettingsManager::found() const {
    return window != XCB_WINDOW_NONE;
}

// The settings manager of the X server the application is connected to, if one runs: a few round
// trips, a fraction of a millisecond.
SettingsManager findSettingsManager(const QProcessEnvironment& env) {
    SettingsManager manager;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return manager;
    // The screen of DISPLAY (":0.1"), as GTK takes it.
    const QString display = env.value(QStringLiteral("DISPLAY"));
    const qsizetype dot = display.lastIndexOf(u'.');
    const int screen = dot > display.lastIndexOf(u':') ? display.mid(dot + 1).toInt() : 0;
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(screen);
    const QByteArray property = "_XSETTINGS_SETTINGS";
    // Only those atoms that exist already: without them there is no settings manager.
    const auto selectionCookie =
        xcb_intern_atom(c, 1, uint16_t(selection.size()), selection.constData());
    const auto propertyCookie =
        xcb_intern_atom(c, 1, uint16_t(property.size()), property.constData());
    XcbReply<xcb_intern_atom_reply_t> selectionAtom(
        xcb_intern_atom_reply(c, selectionCookie, nullptr), &std::free);
    XcbReply<xcb_intern_atom_reply_t> propertyAtom(
        xcb_intern_atom_reply(c, propertyCookie, nullptr), &std::free);
    if (!selectionAtom || !propertyAtom || selectionAtom->atom == XCB_ATOM_NONE ||
        propertyAtom->atom == XCB_ATOM_NONE)
        return manager;
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selectionAtom->atom), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return manager;
    manager.connection = c;
    manager.window = owner->owner;
    manager.property = propertyAtom->atom;
    return manager;
}

QByteArray SettingsManager::read() const {
    if (!found())
        return {};
    XcbReply<xcb_get_property_reply_t> value(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, property, 0, 1 << 16),
            nullptr),
        &std::free);
    if (!value || value->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                      xcb_get_property_value_length(value.get()));
}
#else
bool SettingsManager::found() const {
    return false;
}

SettingsManager findSettingsManager(const QProcessEnvironment&) {
    return {};
}

QByteArray SettingsManager::read() const {
    return {};
}
#endif

Preferences readPreferences(const QProcessEnvironment& env, const SettingsManager& manager) {
    Preferences prefs;
    if (env.contains(QStringLiteral("GTK_THEME")))
        prefs.gtkThemeVariable = env.value(QStringLiteral("GTK_THEME"));
    prefs.settingsFile = readGtkSettingsFiles(env);
    prefs.xsettings = parseXSettings(manager.read());
    if (sessionBusExpected(env)) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected())
            prefs.portal = readPortal(
                bus, isGnomeDesktop(env.value(QStringLiteral("XDG_CURRENT_DESKTOP")).toLocal8Bit()),
                portalTimeoutMs);
    }
    return prefs;
}

// Applies a look; the light one is the palette the application had before any dark one.
void apply(const Look& look, const QPalette& light) {
    QApplication::setPalette(look.dark ? darkPalette() : light);
    QApplication::setFont(fontFromPangoName(look.fontName));
}

// Follows the desktop while the program runs: the portal's colour scheme and GNOME's theme and
// font, and the settings manager's theme and font.
class DesktopWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    DesktopWatcher(Preferences prefs, QPalette light, bool gnome, SettingsManager manager,
                   QObject* parent)
        : QObject(parent), prefs_(std::move(prefs)), light_(std::move(light)), gnome_(gnome),
          manager_(manager) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#ifdef QCG_HAVE_XCB
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == manager_.window && change->atom == manager_.property) {
            prefs_.xsettings = parseXSettings(manager_.read());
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
        else if (group == gnomeInterface && key == QLatin1String("gtk-theme") && gnome_)
            prefs_.portal.gnomeGtkTheme = v.toString();
        else if (group == gnomeInterface && key == QLatin1String("font-name") && gnome_)
            prefs_.portal.gnomeFontName = v.toString();
        else
            return;
        apply(resolveLook(prefs_), light_);
    }

private:
    Preferences prefs_;
    QPalette light_;
    bool gnome_;
    SettingsManager manager_;
};

// What the GTK theme gives for a dark GTK theme, read off it colour by colour; the inactive group
// is the active one.
struct DarkRole {
    QPalette::ColorRole role;
    QRgb active, disabled;
};
constexpr DarkRole darkRoles[] = {
    {QPalette::WindowText, 0xfff0f0f0, 0xff828282},
    {QPalette::Button, 0xff323232, 0xff323232},
    {QPalette::Light, 0xff4b4b4b, 0xff4b4b4b},
    {QPalette::Midlight, 0xff2a2a2a, 0xff2a2a2a},
    {QPalette::Dark, 0xff212121, 0xffbebebe},
    {QPalette::Mid, 0xff262626, 0xff262626},
    {QPalette::Text, 0xfff0f0f0, 0xff828282},
    {QPalette::BrightText, 0xff4b4b4b, 0xff4b4b4b},
    {QPalette::ButtonText, 0xfff0f0f0, 0xff828282},
    {QPalette::Base, 0xff242424, 0xff323232},
    {QPalette::Window, 0xff323232, 0xff323232},
    {QPalette::Shadow, 0xff191919, 0xff252525},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xfff0f0f0, 0xfff0f0f0},
    {QPalette::Link, 0xff308cc6, 0xff308cc6},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xff2b2b2b, 0xff2b2b2b},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80f0f0f0, 0x80f0f0f0},
};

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
    return name.endsWith(QLatin1String(":dark")) ||
           name.endsWith(QLatin1String("-dark"), Qt::CaseInsensitive);
}

GtkSettings parseGtkSettings(const QByteArray& text) {
    GtkSettings settings;
    bool inSettings = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            inSettings = line == QLatin1String("[Settings]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSettings || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unquoted(line.mid(eq + 1));
        if (key == QLatin1String("gtk-theme-name"))
            settings.themeName = value;
        else if (key == QLatin1String("gtk-font-name"))
            settings.fontName = value;
        else if (key == QLatin1String("gtk-application-prefer-dark-theme"))
            settings.preferDark = value == QLatin1String("1") ||
                                  value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return settings;
}

XSettings parseXSettings(const QByteArray& data) {
    XSettings settings;
    if (data.size() < 12)
        return settings;
    const bool bigEndian = data[0] != 0;
    const auto* base = reinterpret_cast<const uchar*>(data.constData());
    auto u16 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<quint16>(base + at)
                         : qFromLittleEndian<quint16>(base + at);
    };
    auto u32 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<quint32>(base + at)
                         : qFromLittleEndian<quint32>(base + at);
    };
    auto padded = [](qsizetype n) { return (n + 3) & ~qsizetype(3); };
    const quint32 count = u32(8);
    qsizetype pos = 12;
    for (quint32 i = 0; i < count; ++i) {
        if (pos + 4 > data.size())
            return {};
        const int type = base[pos];
        const qsizetype nameLength = u16(pos + 2);
        const qsizetype nameAt = pos + 4;
        // The name, then the serial of its last change, then the value.
        pos = nameAt + padded(nameLength) + 4;
        if (pos > data.size())
            return {};
        const QByteArray name = data.mid(nameAt, nameLength);
        if (type == 0) { // an integer
            pos += 4;
        } else if (type == 1) { // a string
            if (pos + 4 > data.size())
                return {};
            const qsizetype length = u32(pos);
            if (length > data.size() - pos - 4)
                return {};
            const QString value = QString::fromUtf8(data.mid(pos + 4, length));
            if (name == "Net/ThemeName")
                settings.themeName = value;
            else if (name == "Gtk/FontName")
                settings.fontName = value;
            pos += 4 + padded(length);
        } else if (type == 2) { // a colour, four channels of 16 bits
            pos += 8;
        } else {
            return {};
        }
        if (pos > data.size())
            return {};
    }
    return settings;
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
    // GTK_THEME names the theme and its variant, and GTK then heeds no setting of either.
    if (prefs.gtkThemeVariable && !prefs.gtkThemeVariable->isEmpty()) {
        look.dark = isDarkThemeName(*prefs.gtkThemeVariable);
        return look;
    }
    const QString theme = first(
        {prefs.xsettings.themeName, prefs.portal.gnomeGtkTheme, prefs.settingsFile.themeName});
    look.dark =
        isDarkThemeName(theme) || prefs.settingsFile.preferDark || prefs.portal.colorScheme == 1u;
    return look;
}

QPalette darkPalette() {
    QPalette palette;
    for (const DarkRole& r : darkRoles) {
        palette.setColor(QPalette::Active, r.role, QColor::fromRgba(r.active));
        palette.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.active));
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return palette;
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

PortalSettings readPortal(const QDBusConnection& bus, bool gnomeKeys, int timeoutMs) {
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
    std::optional<QDBusPendingCall> theme, font;
    if (gnomeKeys) {
        theme = ask(gnomeInterface, QStringLiteral("gtk-theme"));
        font = ask(gnomeInterface, QStringLiteral("font-name"));
    }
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
    if (theme)
        settings.gnomeGtkTheme = answer(*theme).toString();
    if (font)
        settings.gnomeFontName = answer(*font).toString();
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

    // What GTK itself takes where nothing sets them.
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(1200);
    hints->setStartDragDistance(8);

    const SettingsManager manager = findSettingsManager(env);
    const Preferences prefs = readPreferences(env, manager);
    const QPalette light = QApplication::palette();
    const Look look = resolveLook(prefs);
    // A light desktop keeps Qt's own palette untouched, as the GTK theme leaves it.
    if (look.dark)
        QApplication::setPalette(darkPalette());
    QApplication::setFont(fontFromPangoName(look.fontName));

    QDBusConnection bus =
        sessionBusExpected(env) ? QDBusConnection::sessionBus() : QDBusConnection(QString());
    if (!bus.isConnected() && !manager.found())
        return app;
    auto* watcher = new DesktopWatcher(prefs, light, isGnomeDesktop(currentDesktop), manager, app);
    if (bus.isConnected())
        // Any sender: naming the portal would cost a round trip to look up its owner.
        bus.connect(QString(), portalPath, portalSettings, QStringLiteral("SettingChanged"),
                    watcher, SLOT(settingChanged(QString, QString, QDBusVariant)));
#ifdef QCG_HAVE_XCB
    if (manager.found()) {
        // The manager rewrites its property on every change; hearing of that costs nothing else.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(manager.connection, manager.window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(manager.connection);
        app->installNativeEventFilter(watcher);
    }
#endif
    return app;
}

} // namespace vcl::desktop

#include "DesktopTheme.moc"
