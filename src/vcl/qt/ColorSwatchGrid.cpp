#include "vcl/qt/ColorSwatchGrid.h"

#include "vcl/qt/Color.h"
#include "vcl/qt/Screen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace vcl {
namespace {

// At 96 pixels per inch; they grow with the text on a denser screen.
constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 16;
// Room around each box for the selection frame, so that neighbouring frames never overlap a box.
constexpr int kGap = 6;
constexpr int kSelectionWidth = 2;

} // namespace

ColorSwatchGrid::ColorSwatchGrid(int columns, int rows, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows),
      colors_(std::size_t(columns * rows), 0xFFFFFF) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const TextScale scale = textScaleOf(font());
    boxWidth_ = scale(kBoxWidth);
    boxHeight_ = scale(kBoxHeight);
    gap_ = scale(kGap);
    selectionWidth_ = scale(kSelectionWidth);
}

void ColorSwatchGrid::setColorAt(int index, std::uint32_t value) {
    colors_.at(std::size_t(index)) = value;
    update(boxRect(index).adjusted(-gap_, -gap_, gap_, gap_));
}

void ColorSwatchGrid::setSelectedIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    if (index != selected_) {
        selected_ = index;
        update();
    }
}

// Each cell is a box plus one gap, with half the gap on every side. With 8 columns and unscaled
// sizes, index 10 is column 2, row 1, so its corner is at x = 3 + 2 * 26 = 55 and y = 3 + 1 * 22 =
// 25.
QRect ColorSwatchGrid::boxRect(int index) const {
    const int column = index % columns_;
    const int row = index / columns_;
    return QRect(gap_ / 2 + column * (boxWidth_ + gap_), gap_ / 2 + row * (boxHeight_ + gap_),
                 boxWidth_, boxHeight_);
}

QSize ColorSwatchGrid::sizeHint() const {
    return QSize(columns_ * (boxWidth_ + gap_), rows_ * (boxHeight_ + gap_));
}

int ColorSwatchGrid::indexAt(QPoint position) const {
    // A click in the gap belongs to the nearest box, as the gap is part of its cell.
    const int column = position.x() / (boxWidth_ + gap_);
    const int row = position.y() / (boxHeight_ + gap_);
    // Negative positions are tested directly because integer division rounds toward zero: -5 / 26
    // is 0 and would pass for column 0.
    if (position.x() < 0 || position.y() < 0 || column >= columns_ || row >= rows_)
        return -1;
    return row * columns_ + column;
}

void ColorSwatchGrid::select(int index) {
    setSelectedIndex(index);
    // Emitted after the selection is stored, so a slot that reads selectedIndex sees the new box.
    // A click on the box already selected emits again.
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
        // The colour is filled over the black one pixel further in, which leaves a black ring: an
        // unscaled box of 20 by 16 shows 16 by 12 of colour.
        painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::black);
        painter.fillRect(box.adjusted(2, 2, -2, -2), toQColor(colors_[std::size_t(i)]));
    }
    // Without this, drawRect could fill the selected box. The frame is drawn after all the boxes,
    // so none of them paints over it.
    painter.setBrush(Qt::NoBrush);
    if (selected_ >= 0) {
        // Centred a pen's half-width out, so that it rings the box's edge without covering it.
        const int out = (selectionWidth_ + 1) / 2;
        painter.setPen(QPen(pal.color(QPalette::WindowText), selectionWidth_));
        painter.drawRect(boxRect(selected_).adjusted(-out, -out, out, out));
    }
    if (hasFocus()) {
        // Where the arrow keys start from, even when nothing is selected yet.
        QStyleOptionFocusRect option;
        // initFrom also sets the rectangle, to the whole widget, so the box's own has to be
        // assigned after it.
        option.initFrom(this);
        const int out = gap_ / 2;
        option.rect = boxRect(std::max(selected_, 0)).adjusted(-out, -out, out, out);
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
    // A press beyond the last column or row gives -1 and leaves the selection as it was.
    if (index >= 0)
        select(index);
}

void ColorSwatchGrid::keyPressEvent(QKeyEvent* event) {
    // Keypad arrows carry KeypadModifier and still count. Any other modifier passes the key on, so
    // combinations such as Alt+Left stay free for the surrounding window.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected, column, row and step are all 0, so any arrow yields index 0, which
    // differs from -1 and is selected.
    int column = selected_ < 0 ? 0 : selected_ % columns_;
    int row = selected_ < 0 ? 0 : selected_ / columns_;
    // With nothing selected, the first arrow press selects the first box.
    const int step = selected_ < 0 ? 0 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(0, column - step);
        break;
    case Qt::Key_Right:
        // Movement stops at the edges and does not wrap: with 8 columns, Right from column 7 gives
        // min(7, 8) = 7.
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
    // An arrow pressed against an edge leaves the index unchanged, so boxSelected is not emitted
    // for a move that did not happen.
    if (index != selected_)
        select(index);
}

} // namespace vcl
