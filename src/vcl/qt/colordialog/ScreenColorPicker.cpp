/*
 * Decides how a colour can be read off the screen here and runs the portal's asynchronous way of
 * doing it. A pick goes from start(), which subscribes to a predicted request path and then calls
 * PickColor, to onResponse(), which decodes the answer with colorOf(). The request's endings,
 * whether an answer, a failed call or cancel(), meet in finish(), which drops the subscription and
 * resets the state before it signals. requestPath_ and call_ tie incoming messages to the open
 * request, so that leftovers of an earlier one are ignored.
 */
#include "vcl/qt/colordialog/ScreenColorPicker.h"

#include "vcl/qt/Color.h"
#include "vcl/qt/desktop/Platform.h"

#include <QColor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vcl::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The first version of the Screenshot interface with PickColor.
constexpr uint kPickColorVersion = 2;

// Where the portal puts the request for `token`: under the caller's unique name, without its
// colon and with its dots as underscores.
QString requestPathFor(const QDBusConnection& bus, const QString& token) {
    // Unique name ":1.42" and token "qcg1" give
    // "/org/freedesktop/portal/desktop/request/1_42/qcg1".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QLatin1String("/request/") + sender + QLatin1Char('/') + token;
}

std::optional<int> channel(double value) {
    // A little rounding error from the portal is no reason to drop the colour; a value far outside
    // (a portal sending 0-255, NaN) is.
    constexpr double kSlack = 1e-6;
    // Written as a negated range test because every comparison with NaN is false: NaN fails the
    // range and is rejected, where testing for "too small or too large" would let it through.
    if (!(value >= -kSlack && value <= 1 + kSlack))
        return std::nullopt;
    return std::clamp(int(std::lround(value * 255)), 0, 255);
}

} // namespace

ScreenPickWay screenPickWay() {
    // Asked before the platform name, since a program running through XWayland also reports "xcb"
    // and would otherwise be sent to grab. This branch can block for as long as available() waits.
    if (desktop::waylandSession())
        return PortalColorPick::available() ? ScreenPickWay::portal : ScreenPickWay::none;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
        platform == QLatin1String("cocoa"))
        return ScreenPickWay::grab;
    return ScreenPickWay::none;
}

PortalColorPick::PortalColorPick(QObject* parent) : QObject(parent) {}

PortalColorPick::~PortalColorPick() {
    // Nobody is left to hear that it ended.
    blockSignals(true);
    // Does nothing unless a pick is open; otherwise the portal is told to close its request.
    cancel();
}

bool PortalColorPick::available(int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    // Blocks the calling thread until the answer or the timeout; a timeout arrives as an error
    // message, so the type test below covers it too.
    const QDBusMessage reply = bus.call(get, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QVariant version = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return version.userType() == QMetaType::UInt && version.toUInt() >= kPickColorVersion;
}

std::optional<Rgb> PortalColorPick::colorOf(const QVariantMap& results) {
    const QVariant color = results.value(QStringLiteral("color"));
    if (color.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    // Must stay const: QDBusArgument overloads beginStructure() and endStructure(), and the
    // non-const ones are for writing a structure, not reading one.
    const auto argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double r = 0, g = 0, b = 0;
    argument.beginStructure();
    argument >> r >> g >> b;
    argument.endStructure();
    const auto red = channel(r), green = channel(g), blue = channel(b);
    if (!red || !green || !blue)
        return std::nullopt;
    return fromQColor(QColor(*red, *green, *blue));
}

QString PortalColorPick::parentWindowId(const QWidget* window) {
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    // The id is in hexadecimal without a "0x" prefix, so window 255 becomes "x11:ff". winId()
    // creates the native window if there is none yet.
    return QStringLiteral("x11:%1").arg(quintptr(window->window()->winId()), 0, 16);
}

void PortalColorPick::start(const QString& parentWindow) {
    if (active_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Emitted before start() returns, so a caller has to connect to finished() beforehand.
        emit finished();
        return;
    }
    // Shared by all instances, so that two picks in one program get different tokens and hence
    // different request paths.
    static unsigned serial = 0;
    const QString token = QStringLiteral("qcg%1").arg(++serial);
    active_ = true;
    // Listening before asking: the answer may come before the reply that names the request.
    subscribe(requestPathFor(bus, token));

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    call_ = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(call_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // finish() has cleared call_ if the pick ended before this reply, and a later start() has
        // put another watcher there. Going on would subscribe to a request that is already over.
        if (w != call_)
            return;
        call_ = nullptr;
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            finish();
            return;
        }
        // A portal older than handle_token puts the request elsewhere.
        const QString path = reply.value().path();
        if (path != requestPath_) {
            unsubscribe();
            subscribe(path);
        }
    });
}

void PortalColorPick::cancel() {
    if (!active_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Until the call's reply arrives, requestPath_ is still the predicted path. Nothing waits for
    // an answer to Close.
    bus.send(
        QDBusMessage::createMethodCall(kService, requestPath_, kRequest, QStringLiteral("Close")));
    finish();
}

void PortalColorPick::onResponse(const QDBusMessage& message) {
    if (!active_ || message.path() != requestPath_)
        return;
    const QVariantList arguments = message.arguments();
    std::optional<Rgb> color;
    // 0 is success; 1 the user cancelled; 2 the portal refused or failed.
    if (arguments.size() == 2 && arguments[0].userType() == QMetaType::UInt &&
        arguments[0].toUInt() == 0 && arguments[1].userType() == qMetaTypeId<QDBusArgument>())
        color = colorOf(qdbus_cast<QVariantMap>(arguments[1]));
    // Still empty after a cancel, a refusal or a malformed colour, in which case finished() is
    // emitted without picked().
    finish(color);
}

void PortalColorPick::subscribe(const QString& path) {
    // Kept because unsubscribe() must disconnect with the same path that was connected here.
    requestPath_ = path;
    QDBusConnection::sessionBus().connect(kService, path, kRequest, QStringLiteral("Response"),
                                          this, SLOT(onResponse(QDBusMessage)));
}

void PortalColorPick::unsubscribe() {
    if (requestPath_.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(kService, requestPath_, kRequest,
                                             QStringLiteral("Response"), this,
                                             SLOT(onResponse(QDBusMessage)));
    requestPath_.clear();
}

void PortalColorPick::finish(std::optional<Rgb> color) {
    // State is reset before the signals, so a slot sees active() as false and may call start()
    // again.
    unsubscribe();
    call_ = nullptr;
    active_ = false;
    if (color)
        emit picked(*color);
    emit finished();
}

} // namespace vcl::qt
