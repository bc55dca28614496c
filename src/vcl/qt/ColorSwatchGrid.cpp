#include "vcl/qt/ColorSwatchGrid.h"

#include "vcl/qt/Color.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace vcl {
namespace {

constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 16;
// Room around each box for the selection frame, so that neighbouring frames never overlap a box.
constexpr int kGap = 6;

} // namespace

ColorSwatchGrid::ColorSwatchGrid(int columns, int rows, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows),
      colors_(std::size_t(columns * rows), 0xFFFFFF) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColorSwatchGrid::setColorAt(int index, std::uint32_t value) {
    colors_.at(std::size_t(index)) = value;
    update(boxRect(index).adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2));
}

void ColorSwatchGrid::setSelectedIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    if (index != selected_) {
        selected_ = index;
        update();
    }
}

QRect ColorSwatchGrid::boxRect(int index) const {
    const int column = index % columns_;
    const int row = index / columns_;
    return QRect(kGap / 2 + column * (kBoxWidth + kGap), kGap / 2 + row * (kBoxHeight + kGap),
                 kBoxWidth, kBoxHeight);
}

QSize ColorSwatchGrid::sizeHint() const {
    return QSize(columns_ * (kBoxWidth + kGap), rows_ * (kBoxHeight + kGap));
}

int ColorSwatchGrid::indexAt(QPoint position) const {
    // A click in the gap belongs to the nearest box, as the gap is part of its cell.
    const int column = position.x() / (kBoxWidth + kGap);
    const int row = position.y() / (kBoxHeight + kGap);
    if (position.x() < 0 || position.y() < 0 || column >= columns_ || row >= rows_)
        return -1;
    return row * columns_ + column;
}

void ColorSwatchGrid::select(int index) {
    setSelectedIndex(index);
    emit boxSelected(index);
}

void ColorSwatchGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    for (int i = 0; i < count(); ++i) {
        const QRect box = boxRect(i);
        // A sunken edge: shadow on the top and left, light on the bottom and right.
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::black);
        painter.fillRect(box.adjusted(2, 2, -2, -2), toQColor(colors_[std::size_t(i)]));
    }
    painter.setBrush(Qt::NoBrush);
    if (selected_ >= 0) {
        painter.setPen(QPen(pal.color(QPalette::WindowText), 2));
        painter.drawRect(boxRect(selected_).adjusted(-1, -1, 1, 1));
    }
    if (hasFocus()) {
        // Where the arrow keys start from, even when nothing is selected yet.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = boxRect(std::max(selected_, 0)).adjusted(-3, -3, 3, 3);
        option.backgroundColor = pal.color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ColorSwatchGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = indexAt(event->position().toPoint());
    if (index >= 0)
        select(index);
}

void ColorSwatchGrid::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    int column = selected_ < 0 ? 0 : selected_ % columns_;
    int row = selected_ < 0 ? 0 : selected_ / columns_;
    // With nothing selected, the first arrow press selects the first box.
    const int step = selected_ < 0 ? 0 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(0, column - step);
        break;
    case Qt::Key_Right:
        column = std::min(columns_ - 1, column + step);
        break;
    case Qt::Key_Up:
        row = std::max(0, row - step);
        break;
    case Qt::Key_Down:
        row = std::min(rows_ - 1, row + step);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const int index = row * columns_ + column;
    if (index != selected_)
        select(index);
}

} // namespace vcl
