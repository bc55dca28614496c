#pragma once

// The whole desktop, every monitor, read once at its physical pixels: what the user saw when the
// pick began is what is picked, and the pick's own window never shows in it.

#include "vcl/Rgb.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <utility>
#include <vector>

namespace vcl::qt::pick {

struct Monitor {
    QRect logical;  ///< where Qt places it, in device-independent pixels
    QRect physical; ///< its pixels, in the desktop's physical coordinates
    qreal ratio = 1;
};

class FrozenDesktop {
public:
    /// Reads every screen; empty where no screen could be read.
    static FrozenDesktop grab();
    /// A desktop of the given screens, each where Qt would place it and its pixels, all at
    /// `ratio`: what a test shows the pick.
    static FrozenDesktop fromScreens(std::vector<std::pair<QRect, QImage>> screens,
                                     qreal ratio = 1);

    bool empty() const { return monitors_.empty(); }
    const std::vector<Monitor>& monitors() const { return monitors_; }
    /// The monitor a physical pixel lies on, or the nearest one.
    const Monitor& monitorAt(QPoint physical) const;
    /// The pixel's colour, or nothing off every monitor.
    std::optional<Rgb> at(QPoint physical) const;
    /// The monitor's pixels, for drawing.
    const QImage& pixels(const Monitor& m) const { return images_[&m - monitors_.data()]; }

    QPoint toPhysical(QPointF logical) const;
    QPoint toLogical(QPoint physical) const;
    /// The pixel under the system's pointer now, which Qt reports at `logical`.
    QPoint cursorPixel(QPointF logical) const;
    /// Puts the system's pointer on `physical`, or as near as the platform allows; returns the
    /// pixel it is on.
    QPoint placeCursor(QPoint physical) const;
    /// The pixel under the pointer put at `logical`, as Qt rounds it to the screen's pixels.
    QPoint nativePixel(QPoint logical) const;

private:
    std::vector<Monitor> monitors_;
    std::vector<QImage> images_;
};

} // namespace vcl::qt::pick
