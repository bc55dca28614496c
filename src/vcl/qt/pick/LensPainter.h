#pragma once

// The lens: the pixels around the pointer magnified on a grid, the centre one framed, and below
// them the pixel's code and channels in the window's font, black on white (21:1).

#include "vcl/PickLens.h"
#include "vcl/qt/pick/FrozenDesktop.h"

#include <QFontMetrics>
#include <QStringList>

class QPainter;

namespace vcl::qt::pick {

class LensPainter {
public:
    LensPainter(const FrozenDesktop& desktop, const vcl::pick::Zoom& zoom, QPoint pointer,
                QStringList lines)
        : desktop_(desktop), zoom_(zoom), pointer_(pointer), lines_(std::move(lines)) {}

    /// The lens's size with `lines` of text under the magnified square.
    static QSize size(const vcl::pick::Zoom& zoom, const QFontMetrics& metrics,
                      const QStringList& lines);
    void paint(QPainter& painter, const QRect& at) const;

private:
    void paintCells(QPainter& painter, QPoint topLeft) const;

    const FrozenDesktop& desktop_;
    const vcl::pick::Zoom& zoom_;
    QPoint pointer_;
    QStringList lines_;
};

} // namespace vcl::qt::pick
