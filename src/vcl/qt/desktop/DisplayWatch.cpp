#include "vcl/qt/desktop/DisplayWatch.h"

#include "vcl/qt/Fatal.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <dlfcn.h>

#include <csignal>
#include <cstdint>
#include <cstring>

namespace vcl::qt::desktop {
namespace {

constexpr char kDisplayLost[] = "the connection to the display was lost";

// libX11's handler of a broken connection must not return: libX11 would print and exit itself.
int onIoError(void*) {
    exitFatally(kDisplayLost);
}

// The core protocol's DestroyNotify: event code 17, the destroyed window at byte 8. Qt's windows
// select the structure events that bring it.
constexpr unsigned char kDestroyNotify = 17;

class NativeWindowWatch final : public QAbstractNativeEventFilter {
public:
    void add(QWidget* window) { windows_.append(window); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        if ((event[0] & 0x7F) != kDestroyNotify)
            return false;
        std::uint32_t gone = 0;
        std::memcpy(&gone, event + 8, sizeof gone);
        // A window Qt destroys itself has given up its id before the server reports it gone.
        for (const QPointer<QWidget>& window : windows_) {
            if (window && window->effectiveWinId() == gone)
                exitFatally("the window was destroyed by another program");
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> windows_;
};

} // namespace

void watchDisplay() {
    // libxcb writes to the display with writev: a server gone between two requests would end the
    // program by SIGPIPE, with no word said, where the failed write is otherwise reported as a
    // broken connection. The program has no pipe or socket of its own that needs the signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Looked up rather than linked: libX11 is there only when Qt's X11 platform loaded it.
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")))
        set(onIoError);
}

void reportDisplayLost() {
    reportFatal(kDisplayLost);
}

void watchNativeWindow(QWidget* window) {
    static NativeWindowWatch* const watch = new NativeWindowWatch;
    // Installed again on a later application object; once on each.
    QCoreApplication::instance()->installNativeEventFilter(watch);
    watch->add(window);
}

} // namespace vcl::qt::desktop
