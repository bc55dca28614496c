#pragma once

// Taking a colour off the screen: which way this desktop allows, and the desktop portal's way.

#include "vcl/Rgb.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QWidget;

namespace vcl::qt {

enum class ScreenPickWay {
    none,   ///< no way here: the colour dialog offers no Pick
    grab,   ///< the program grabs the mouse and reads the pixel under a click itself
    portal, ///< the desktop portal lets the user pick, and hands the colour back
};

/// The way open on this desktop. On a Wayland session an X11 program reads black wherever it
/// looks, so only the portal counts there, and only where one answers on the session bus.
ScreenPickWay screenPickWay();

/// One colour picked through the desktop portal's Screenshot.PickColor on the session bus. Every
/// step is asynchronous: the portal's own picker runs while the program's windows stay live.
class PortalColorPick : public QObject {
    Q_OBJECT
public:
    explicit PortalColorPick(QObject* parent = nullptr);
    ~PortalColorPick() override;

    /// Whether a portal on the session bus can pick colours (its Screenshot interface at
    /// version 2 or later). Waits at most `timeoutMs` for its answer; a portal still starting
    /// then counts as absent.
    static bool available(int timeoutMs = 250);

    /// The colour that a Response's results carry under "color" (three doubles from 0 to 1), or
    /// nothing where there is none or it is malformed or out of range.
    static std::optional<Rgb> colorOf(const QVariantMap& results);

    /// How the portal names `window` as the parent of its picker: "x11:<id>" on X11, and empty
    /// where no public way exists to name it.
    static QString parentWindowId(const QWidget* window);

    bool active() const { return active_; }
    /// Asks the portal for a colour. A second request while one is open is ignored.
    void start(const QString& parentWindow);
    /// Gives the open request up: the portal is asked to close it, and its answer counts no more.
    void cancel();

signals:
    /// The user picked `rgb`.
    void picked(vcl::Rgb rgb);
    /// The request is over, with a colour or without one.
    void finished();

private slots:
    void onResponse(const QDBusMessage& message);

private:
    void subscribe(const QString& path);
    void unsubscribe();
    void finish(std::optional<Rgb> color = std::nullopt);

    bool active_ = false;
    QString requestPath_;
    QDBusPendingCallWatcher* call_ = nullptr;
};

} // namespace vcl::qt
