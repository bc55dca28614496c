#include "vcl/qt/colordialog/ColorSwatchGrid.h"

#include "vcl/qt/Color.h"
#include "vcl/qt/Screen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <map>

namespace vcl::qt {
namespace {

// At 96 pixels per inch; they grow with the text on a denser screen.
constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 16;
// Room around each box for the selection frame, so that neighbouring frames never overlap a box.
constexpr int kGap = 6;
constexpr int kSelectionWidth = 2;

// Sent unguarded: the toolkit itself drops an event when no screen reader listens.
void notify(ColorSwatchGrid* grid, QAccessible::Event type, int box) {
    QAccessibleEvent event(grid, type);
    event.setChild(box);
    QAccessible::updateAccessibility(&event);
}

} // namespace

QString spokenColor(Rgb value, const ColorWords& words) {
    if (value == ColorChoice::kEmptySlot)
        //: What a screen reader calls a custom colour box that holds no colour yet.
        return QCoreApplication::translate("vcl::qt::ColorSwatchGrid", "empty");
    if (!words.name)
        return spokenChannels(value, words);
    return QString::fromStdString(words.name(value.plain()));
}

QString spokenChannels(Rgb value, const ColorWords& words) {
    return words.channels ? QString::fromStdString(words.channels(value.plain())) : QString();
}

QString boxDescription(Rgb value, const ColorWords& words) {
    if (value == ColorChoice::kEmptySlot)
        //: What a screen reader hears after "empty": choosing a box that holds no colour yet.
        return QCoreApplication::translate("vcl::qt::ColorSwatchGrid",
                                           "no colour yet; choosing it gives white");
    return spokenChannels(value, words);
}

/// One box as a radio button in a table cell. It is no object of its own, so the grid's interface
/// makes it and keeps it registered for as long as the grid lives.
class ColorSwatchCellAccessible : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface {
public:
    ColorSwatchCellAccessible(ColorSwatchGrid* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override { return grid_ && index_ < grid_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!grid_)
            return {};
        const Rgb value = grid_->colorAt(index_);
        switch (t) {
        case QAccessible::Name:
            return grid_->boxName(index_);
        case QAccessible::Description:
            //: After a colour box's channels: where it stands in its grid.
            return QCoreApplication::translate("vcl::qt::ColorSwatchGrid", "%1; row %2, column %3")
                .arg(boxDescription(value, grid_->colorWords()))
                .arg(rowIndex() + 1)
                .arg(columnIndex() + 1);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!grid_)
            return {};
        const QRect box = grid_->boxRect(index_);
        return QRect(grid_->mapToGlobal(box.topLeft()), box.size());
    }
    // Orca reads a whole row of table cells when the focus moves to another row; a radio button
    // it reads alone, as it does GTK's colour swatches.
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!grid_)
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.checkable = true;
        s.checked = s.selected;
        s.focused = s.selected && grid_->hasFocus();
        s.disabled = !grid_->isEnabled();
        s.invisible = !grid_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return grid_ && grid_->selectedIndex() == index_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return grid_ ? index_ % grid_->columns() : -1; }
    int rowIndex() const override { return grid_ ? index_ / grid_->columns() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<ColorSwatchGrid> grid_;
    int index_;
};

/// The grid as a table of its boxes, row by row as they are drawn.
class ColorSwatchGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ColorSwatchGridAccessible(ColorSwatchGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table) {}
    ~ColorSwatchGridAccessible() override {
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return grid()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= grid()->count())
            return nullptr;
        auto found = cells_.find(index);
        if (found == cells_.end())
            found = cells_
                        .emplace(index, QAccessible::registerAccessibleInterface(
                                            new ColorSwatchCellAccessible(grid(), index)))
                        .first;
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int index = grid()->indexAt(grid()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 && grid()->boxRect(index).contains(grid()->mapFromGlobal(QPoint(x, y)))
                   ? child(index)
                   : nullptr;
    }
    // Where the arrow keys act: the selected box, or the grid itself while none is.
    QAccessibleInterface* focusChild() const override {
        if (grid()->hasFocus() && grid()->selectedIndex() >= 0)
            return child(grid()->selectedIndex());
        return QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= grid()->rows() || column < 0 || column >= grid()->columns())
            return nullptr;
        return child(row * grid()->columns() + column);
    }
    int selectedCellCount() const override { return grid()->selectedIndex() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        if (grid()->selectedIndex() < 0)
            return {};
        return {child(grid()->selectedIndex())};
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    // A box, never a whole row or column, is what can be selected.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid()->columns(); }
    int rowCount() const override { return grid()->rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ColorSwatchGrid* grid() const { return static_cast<ColorSwatchGrid*>(widget()); }

    mutable std::map<int, QAccessible::Id> cells_;
};

namespace {

QAccessibleInterface* accessibleGrid(const QString&, QObject* object) {
    if (auto* grid = qobject_cast<ColorSwatchGrid*>(object))
        return new ColorSwatchGridAccessible(grid);
    return nullptr;
}

} // namespace

ColorSwatchGrid::ColorSwatchGrid(int columns, int rows, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows),
      colors_(std::size_t(columns * rows), 0xFFFFFF) {
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleGrid), true);
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const TextScale scale = textScaleOf(font());
    boxWidth_ = scale(kBoxWidth);
    boxHeight_ = scale(kBoxHeight);
    gap_ = scale(kGap);
    selectionWidth_ = scale(kSelectionWidth);
}

QString ColorSwatchGrid::boxName(int index) const {
    const QString color = spokenColor(colorAt(index), words_);
    if (!custom_)
        return color;
    //: A custom colour box as a screen reader hears it: its number among the sixteen, then its
    //: colour ("empty" for none yet).
    return QCoreApplication::translate("vcl::qt::ColorSwatchGrid", "custom colour %1, %2")
        .arg(index + 1)
        .arg(color);
}

void ColorSwatchGrid::setColorAt(int index, Rgb value) {
    const bool renamed = colors_.at(std::size_t(index)) != value;
    colors_.at(std::size_t(index)) = value;
    update(boxRect(index).adjusted(-gap_, -gap_, gap_, gap_));
    if (renamed) {
        notify(this, QAccessible::NameChanged, index);
        notify(this, QAccessible::DescriptionChanged, index);
    }
}

void ColorSwatchGrid::setSelectedIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    if (index != selected_) {
        const int previous = selected_;
        selected_ = index;
        update();
        announceSelection(previous);
    }
}

void ColorSwatchGrid::announceSelection(int previous) {
    if (previous >= 0)
        notify(this, QAccessible::SelectionRemove, previous);
    if (selected_ >= 0) {
        notify(this, QAccessible::Selection, selected_);
        if (hasFocus())
            notify(this, QAccessible::Focus, selected_);
    }
}

void ColorSwatchGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The toolkit announces the grid itself as focused once this returns; the box that the
    // arrow keys move from is announced after that, so that it is what a screen reader ends on.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && selected_ >= 0)
                notify(this, QAccessible::Focus, selected_);
        },
        Qt::QueuedConnection);
}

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
        // Centred a pen's half-width out, so that it rings the box's edge without covering it.
        const int out = (selectionWidth_ + 1) / 2;
        painter.setPen(QPen(pal.color(QPalette::WindowText), selectionWidth_));
        painter.drawRect(boxRect(selected_).adjusted(-out, -out, out, out));
    }
    if (hasFocus()) {
        // Where the arrow keys start from, even when nothing is selected yet.
        QStyleOptionFocusRect option;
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

} // namespace vcl::qt
