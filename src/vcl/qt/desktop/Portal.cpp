#include "vcl/qt/desktop/Portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace vcl::qt::desktop {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeA11y = QStringLiteral("org.gnome.desktop.a11y.interface");

QVariant unwrapped(QVariant value) {
    // Read answers the value inside one more variant than its documentation says.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// The colour scheme is a uint32: GTK and Qt take no other type for it, not even a number in a
// string.
std::optional<uint> colorSchemeOf(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return value.toUInt();
}

} // namespace

bool sessionBusExpected(const QProcessEnvironment& env) {
    if (!env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return true;
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty())
        return false;
    const QFileInfo socket(runtime + QStringLiteral("/bus"));
    return socket.exists() && !socket.isFile() && !socket.isDir();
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
    settings.colorScheme = colorSchemeOf(answer(scheme));
    settings.gnomeGtkTheme = answer(theme).toString();
    settings.gnomeFontName = answer(font).toString();
    const QVariant c = answer(contrast);
    if (c.metaType() == QMetaType::fromType<bool>())
        settings.gnomeHighContrast = c.toBool();
    return settings;
}

bool takePortalChange(PortalSettings& settings, const QString& group, const QString& key,
                      const QDBusVariant& value) {
    const QVariant v = unwrapped(QVariant::fromValue(value));
    if (group == appearance && key == QLatin1String("color-scheme")) {
        if (const std::optional<uint> scheme = colorSchemeOf(v))
            settings.colorScheme = scheme;
    } else if (group == gnomeInterface && key == QLatin1String("gtk-theme"))
        settings.gnomeGtkTheme = v.toString();
    else if (group == gnomeInterface && key == QLatin1String("font-name"))
        settings.gnomeFontName = v.toString();
    else if (group == gnomeA11y && key == QLatin1String("high-contrast"))
        settings.gnomeHighContrast = v.toBool();
    else
        return false;
    return true;
}

void watchPortal(const QDBusConnection& bus, QObject* receiver, const char* slot) {
    // Any sender: naming the portal would cost a round trip to look up its owner.
    QDBusConnection(bus).connect(QString(), portalPath, portalSettings,
                                 QStringLiteral("SettingChanged"), receiver, slot);
}

} // namespace vcl::qt::desktop
