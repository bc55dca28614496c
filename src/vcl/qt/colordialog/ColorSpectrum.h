#pragma once

// The colour editor's two pickers; only the layer and its tests include this header.

#include "vcl/ColorChoice.h"
#include "vcl/qt/Screen.h"
#include "vcl/qt/colordialog/Hsl.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <utility>

namespace vcl::qt {

/// A field of every hue (left to right) and saturation (bottom to top) at middle luminance, with a
/// cross-hair on the current pair, sized by the text of its font. Setters never emit; only what
/// the user does does. A screen reader hears it as a colour chooser that describes its pair.
class ColorSpectrum : public QWidget {
    Q_OBJECT
public:
    explicit ColorSpectrum(QWidget* parent = nullptr);

    int hue() const { return hue_; }
    int saturation() const { return saturation_; }
    void setHueSaturation(int hue, int saturation);

    /// The point that shows `hue` and `saturation`, and the pair a point shows.
    QPoint pointOf(int hue, int saturation) const;
    std::pair<int, int> hueSaturationAt(QPoint point) const;

    QSize sizeHint() const override;

signals:
    void hueSaturationPicked(int hue, int saturation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick(int hue, int saturation);

    int hue_ = Hsl::kGreyHue;
    int saturation_ = 0;
    TextScale scale_;
    QImage field_;
};

/// A vertical bar of every luminance (bottom black, top white) of the current hue and saturation,
/// with a marker beside it on the current luminance. Setters never emit. A screen reader hears it
/// as a slider whose value is the luminance.
class LuminanceBar : public QWidget {
    Q_OBJECT
public:
    explicit LuminanceBar(QWidget* parent = nullptr);

    Hsl color() const { return color_; }
    int luminance() const { return color_.luminance; }
    void setColor(Hsl color);

    /// The height on which `luminance` is drawn, and the luminance drawn at height `y`.
    int yOf(int luminance) const;
    int luminanceAt(int y) const;

    QSize sizeHint() const override;

signals:
    void luminancePicked(int luminance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LuminanceBarAccessible;

    void pick(int luminance);
    void announceValue();

    Hsl color_;
    int barWidth_ = 0;
    int markerSize_ = 0;
    int fieldHeight_ = 0;
};

/// The current colour, filled in, for the eye; described in words, with its code and both of its
/// forms, for a screen reader.
class ColorSample : public QFrame {
    Q_OBJECT
public:
    explicit ColorSample(QWidget* parent = nullptr);

    Rgb color() const { return rgb_; }
    Hsl hsl() const { return hsl_; }
    /// `hsl` as the dialog holds it, which a grey or a black keeps apart from what `rgb` gives.
    void setColor(Rgb rgb, Hsl hsl);

    /// How a screen reader hears the colour.
    const ColorWords& colorWords() const { return words_; }
    void setColorWords(ColorWords words) { words_ = std::move(words); }

private:
    Rgb rgb_ = 0;
    Hsl hsl_;
    ColorWords words_;
};

} // namespace vcl::qt
