/*
 * Works out how large the lens must be and draws it into a rectangle the caller places. The caller
 * gets the rectangle's size from size() and passes it to paint(), which lets paintCells() draw the
 * magnified square and then sets the lines of text below it. Colours come from the frozen desktop,
 * which, like the zoom, is held by reference and must outlive the painter.
 */
#include "vcl/qt/pick/LensPainter.h"

#include "vcl/qt/Color.h"

#include <QPainter>

#include <algorithm>

namespace vcl::qt::pick {
namespace {

constexpr int kBorder = 2;  // the lens's own frame
constexpr int kPadding = 4; // around the text
const QColor kGrid(128, 128, 128);
// The text's colours: black on white, whatever the desktop's, the most contrast there is.
const QColor kText(0, 0, 0);
const QColor kPanel(255, 255, 255);

} // namespace

QSize LensPainter::size(const vcl::pick::Zoom& zoom, const QFontMetrics& metrics,
                        const QStringList& lines) {
    int width = zoom.side();
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line) + 2 * kPadding);
    const int text = int(lines.size()) * metrics.height() + 2 * kPadding;
    return {width + 2 * kBorder, zoom.side() + text + 2 * kBorder};
}

// `at` should have the size that size() gives for the same lines and the painter's font, as
// nothing here shrinks or clips the text to fit.
void LensPainter::paint(QPainter& painter, const QRect& at) const {
    painter.save();
    painter.fillRect(at, kText);
    const QRect inner = at.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    painter.fillRect(inner, kPanel);
    const int side = zoom_.side();
    // Text wider than the square widens the lens, so the square is centred in it.
    paintCells(painter, {inner.left() + (inner.width() - side) / 2, inner.top()});

    painter.setPen(kText);
    const QFontMetrics metrics = painter.fontMetrics();
    int y = inner.top() + side + kPadding;
    for (const QString& line : lines_) {
        painter.drawText(QRect(inner.left(), y, inner.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += metrics.height();
    }
    painter.restore();
}

void LensPainter::paintCells(QPainter& painter, QPoint topLeft) const {
    const int zoom = zoom_.factor();
    const int half = vcl::pick::kCells / 2;
    const int side = zoom_.side();
    painter.fillRect(QRect(topLeft, QSize(side, side)), kGrid);
    for (int row = 0; row < vcl::pick::kCells; ++row) {
        for (int column = 0; column < vcl::pick::kCells; ++column) {
            const auto rgb = desktop_.at(pointer_ + QPoint(column - half, row - half));
            // Beyond every monitor: the grid's own colour.
            if (!rgb)
                continue;
            // The pixel left out on each side shows the fill as a grid line: at a factor of 8,
            // column 0 covers 1 to 7 and column 1 covers 9 to 15.
            const QRect cell(topLeft + QPoint(column * zoom + 1, row * zoom + 1),
                             QSize(zoom - 1, zoom - 1));
            painter.fillRect(cell, toQColor(*rgb));
        }
    }
    // The centre pixel framed twice, black within white, to stand out on any colour.
    const QRect centre(topLeft + QPoint(half * zoom, half * zoom), QSize(zoom + 1, zoom + 1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    // A one-pixel pen draws one pixel past the rectangle's width and height: at a factor of 8,
    // white runs from -1 to 9 and black from 0 to 8, around the cell's 1 to 7.
    painter.drawRect(centre.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(centre.adjusted(0, 0, -1, -1));
}

} // namespace vcl::qt::pick
