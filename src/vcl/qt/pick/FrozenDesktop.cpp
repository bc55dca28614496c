#include "vcl/qt/pick/FrozenDesktop.h"

#include "vcl/PickLens.h"
#include "vcl/qt/Color.h"

#ifdef QCG_HAVE_XCB
// Before QGuiApplication, which names the connection type of its native interface after it.
#include <xcb/xcb.h>
#endif

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vcl::qt::pick {
namespace {

#ifdef __GLIBC__
constexpr int kMappedBlock = 1 << 20;
#endif

QRect physicalOf(const QRect& logical, qreal ratio) {
    // Qt places the screens by their logical corners; their pixels start at the same corner
    // times the ratio (exact where every screen has one ratio, as an X server's do).
    return {QPoint(int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio))),
            QSize(int(std::lround(logical.width() * ratio)),
                  int(std::lround(logical.height() * ratio)))};
}

vcl::TRect toTRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

FrozenDesktop FrozenDesktop::grab() {
#ifdef __GLIBC__
    // Each screen's pixels, and the pick window's backing store, are blocks as large as a screen.
    // glibc maps such a block of its own, but raises that threshold past a block once one is
    // freed, and then serves the next from the heap, which keeps it after the pick: a fixed
    // threshold keeps every such block mapped, and given back as the pick ends.
    static const bool fixed = (mallopt(M_MMAP_THRESHOLD, kMappedBlock), true);
    (void)fixed;
#endif
    FrozenDesktop d;
    for (QScreen* screen : QGuiApplication::screens()) {
        QImage image = screen->grabWindow(0).toImage();
        if (image.isNull())
            continue;
        image = image.convertToFormat(QImage::Format_RGB32);
        const qreal ratio = screen->devicePixelRatio();
        QRect physical = physicalOf(screen->geometry(), ratio);
        physical.setSize(image.size()); // what was read, whatever the rounding
        image.setDevicePixelRatio(1);
        d.monitors_.push_back({screen->geometry(), physical, ratio});
        d.images_.push_back(std::move(image));
    }
    return d;
}

FrozenDesktop FrozenDesktop::fromScreens(std::vector<std::pair<QRect, QImage>> screens,
                                         qreal ratio) {
    FrozenDesktop d;
    for (auto& [logical, image] : screens) {
        QRect physical = physicalOf(logical, ratio);
        physical.setSize(image.size());
        d.monitors_.push_back({logical, physical, ratio});
        d.images_.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
    return d;
}

const Monitor& FrozenDesktop::monitorAt(QPoint physical) const {
    const Monitor* nearest = &monitors_.front();
    long best = -1;
    for (const Monitor& m : monitors_) {
        if (m.physical.contains(physical))
            return m;
        const QPoint c = m.physical.center() - physical;
        const long distance = long(c.x()) * c.x() + long(c.y()) * c.y();
        if (best < 0 || distance < best) {
            best = distance;
            nearest = &m;
        }
    }
    return *nearest;
}

std::optional<Rgb> FrozenDesktop::at(QPoint physical) const {
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        if (!monitors_[i].physical.contains(physical))
            continue;
        const QPoint p = physical - monitors_[i].physical.topLeft();
        return fromQColor(QColor(images_[i].pixel(p)));
    }
    return std::nullopt;
}

QPoint FrozenDesktop::toPhysical(QPointF logical) const {
    for (const Monitor& m : monitors_) {
        if (!QRectF(m.logical).contains(logical))
            continue;
        // Qt divided the pixel's position by the ratio: a hair below a whole pixel is that pixel.
        constexpr double kSlack = 1e-3;
        const QPointF in = (logical - m.logical.topLeft()) * m.ratio;
        const QPoint p = m.physical.topLeft() +
                         QPoint(int(std::floor(in.x() + kSlack)), int(std::floor(in.y() + kSlack)));
        const auto clamped = vcl::pick::clampTo({p.x(), p.y()}, toTRect(m.physical));
        return {clamped.x, clamped.y};
    }
    const Monitor& m = monitors_.front();
    return m.physical.topLeft() + ((logical - m.logical.topLeft()) * m.ratio).toPoint();
}

#ifdef QCG_HAVE_XCB
namespace {

// The X connection and its screen, where the program runs on one.
std::pair<xcb_connection_t*, xcb_window_t> xServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    return {screen ? c : nullptr, screen ? screen->root : 0};
}

} // namespace
#endif

QPoint FrozenDesktop::cursorPixel(QPointF logical) const {
#ifdef QCG_HAVE_XCB
    // Qt gives the pointer's place in whole device-independent pixels; the X server, in the
    // screen's own.
    if (const auto [c, root] = xServer(); c) {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
        if (reply) {
            const QPoint at(reply->root_x, reply->root_y);
            std::free(reply);
            return at;
        }
    }
#endif
    return toPhysical(logical);
}

QPoint FrozenDesktop::placeCursor(QPoint physical) const {
#ifdef QCG_HAVE_XCB
    if (const auto [c, root] = xServer(); c) {
        xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, int16_t(physical.x()),
                         int16_t(physical.y()));
        xcb_flush(c);
        return physical;
    }
#endif
    // Where a whole device-independent pixel allows.
    const QPoint logical = toLogical(physical);
    QCursor::setPos(logical);
    return nativePixel(logical);
}

QPoint FrozenDesktop::nativePixel(QPoint logical) const {
    for (const Monitor& m : monitors_) {
        if (m.logical.contains(logical))
            return m.physical.topLeft() +
                   (QPointF(logical - m.logical.topLeft()) * m.ratio).toPoint();
    }
    return toPhysical(QPointF(logical));
}

QPoint FrozenDesktop::toLogical(QPoint physical) const {
    const Monitor& m = monitorAt(physical);
    // The device-independent pixel that holds it.
    const QPointF in = QPointF(physical - m.physical.topLeft()) / m.ratio;
    return m.logical.topLeft() + QPoint(int(std::floor(in.x())), int(std::floor(in.y())));
}

} // namespace vcl::qt::pick
