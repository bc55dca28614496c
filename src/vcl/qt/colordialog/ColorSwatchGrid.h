#pragma once

// A grid of colour boxes for the colour dialog; only the layer and its tests include it.

#include "vcl/ColorChoice.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace vcl::qt {

/// How a screen reader names a colour value: by the name `words` gives it (the top byte ignored),
/// or "empty" for the value an unused custom box holds.
QString spokenColor(Rgb value, const ColorWords& words);
/// A colour value's channels in the layer's words, as `words` hands them on; nothing without them.
QString spokenChannels(Rgb value, const ColorWords& words);
/// What a screen reader hears after a box's name: its channels in words, "red 255, green 128,
/// blue 0", or for an unused box what choosing it gives.
QString boxDescription(Rgb value, const ColorWords& words);

/// Boxes of colour values in rows and columns, sized by the text of its font. At most one box is
/// selected; the user selects one by clicking it or by moving the selection with the arrow keys. To
/// a screen reader it is a table of radio buttons named by their colours; the selected one reports
/// itself selected and checked, and focused while the grid has the focus.
class ColorSwatchGrid : public QWidget {
    Q_OBJECT
public:
    ColorSwatchGrid(int columns, int rows, QWidget* parent = nullptr);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int count() const { return int(colors_.size()); }

    /// The value as stored; a value with bits in the top byte is drawn by its low three bytes.
    Rgb colorAt(int index) const { return colors_.at(std::size_t(index)); }
    void setColorAt(int index, Rgb value);

    /// How a screen reader hears the boxes' colours.
    const ColorWords& colorWords() const { return words_; }
    void setColorWords(ColorWords words) { words_ = std::move(words); }
    /// Whether a screen reader hears each box by its number among the custom colours, "custom
    /// colour 3", before its colour.
    bool customBoxes() const { return custom_; }
    void setCustomBoxes(bool custom) { custom_ = custom; }
    /// What a screen reader calls box `index`: its colour, after its number where the boxes are
    /// custom ones.
    QString boxName(int index) const;

    /// The selected box, or -1 when none is.
    int selectedIndex() const { return selected_; }
    /// Selects a box (-1: none) without emitting boxSelected.
    void setSelectedIndex(int index);

    /// Where box `index` is drawn, in this widget's coordinates.
    QRect boxRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    /// The user selected box `index`.
    void boxSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class ColorSwatchGridAccessible;

    int indexAt(QPoint position) const;
    void select(int index);
    void announceSelection(int previous);

    int columns_;
    int rows_;
    std::vector<Rgb> colors_;
    ColorWords words_;
    int selected_ = -1;
    bool custom_ = false;
    int boxWidth_ = 0;
    int boxHeight_ = 0;
    int gap_ = 0;
    int selectionWidth_ = 0;
};

} // namespace vcl::qt
