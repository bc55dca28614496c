#pragma once

// The window behind TColorDialog; only the layer and its tests include this header.

#include "vcl/ColorChoice.h"
#include "vcl/PickLens.h"
#include "vcl/qt/colordialog/Hsl.h"

#include <QDialog>

#include <array>

class QLayout;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vcl::qt {

class ColorSample;
class ColorSpectrum;
class ColorSwatchGrid;
class LuminanceBar;
class PortalColorPick;
namespace pick {
class PickWindow;
}

/// Basic and custom colour boxes, and on request an editor for hue, saturation, luminance, red,
/// green and blue. Children carry object names for tests: basicColors, customColors,
/// defineCustomColors, spectrum, luminance, sample, hue, sat, lum, red, green, blue,
/// addToCustomColors, pickFromScreen.
class ColorPickerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBasicCount = 48;
    static constexpr int kCustomCount = 16;

    /// Opens on `initial`: its colour is current, and the first box holding exactly it is selected.
    explicit ColorPickerDialog(const ColorChoice& initial, QWidget* parent = nullptr);

    /// The current colour (top byte zero) and the custom colours as they stand in this run.
    ColorChoice choice() const;

    Rgb color() const { return rgb_; }
    Hsl hsl() const { return hsl_; }
    /// Makes `value` (top byte ignored) the current colour, as a click on a box holding it would.
    void setColor(Rgb value);

    /// How a screen reader hears the colours of the boxes and the sample.
    void setColorWords(const ColorWords& words);

    bool editorOpen() const;
    void openEditor();

    /// Stores the current colour in the selected custom box, or else in the next one in turn: the
    /// first empty box, or when none is empty, boxes 0, 1, 2... in rotation. Returns the box used.
    int addToCustomColors();

    /// The 48 basic colours: eight hues across, five shades of each down, then eight greys.
    static const std::array<Rgb, kBasicCount>& basicColors();

    /// Where a window of `size` opens on `screen`: centred across, a third of the free height down.
    /// Each show places it so on the screen of the active window, else the parent's, else the
    /// primary one.
    static QPoint placement(const QRect& screen, QSize size);

    /// Whether this desktop lets a program take a colour off the screen: by reading it itself, or
    /// through the desktop portal on a Wayland session.
    static bool canPickFromScreen();
    bool pickingFromScreen() const;
    /// From now on OK, Cancel, Esc and the close button answer without closing the dialog: it
    /// emits answered(), keeps the first answer as its result, and stays shown until hidden.
    void keepShownOnAnswer() { keepShown_ = true; }

    /// Shows the screen frozen under the lens: a click or Enter takes the colour under it, Esc
    /// gives up. Where the portal picks, asks it instead; its picked colour becomes current, and a
    /// cancel or a refusal changes nothing.
    void startPickFromScreen();

    void done(int result) override;

signals:
    /// The user confirmed or cancelled; result() says which.
    void answered();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildShortForm(QWidget* panel);
    void buildEditor(QWidget* panel);
    QLayout* buildPickers(QWidget* panel);
    QLayout* buildSample(QWidget* panel);
    QLayout* buildFields(QWidget* panel);
    QLayout* buildActions(QWidget* panel);
    void setColorFromHsl(Hsl hsl);
    void showColor();
    void describeUnboxedColor();
    void selectBox(ColorSwatchGrid* grid, int index);
    void endPickFromScreen();

    Rgb rgb_ = 0;
    Hsl hsl_;
    int nextRotatingBox_ = 0;
    pick::PickWindow* lens_ = nullptr;
    pick::PickWindow* retiredLens_ = nullptr; ///< the last pick's, kept as PickWindow::retire says
    vcl::pick::PickWords lensWords_;
    bool keepShown_ = false;
    bool answered_ = false;
    PortalColorPick* portalPick_ = nullptr;

    ColorSwatchGrid* basic_ = nullptr;
    ColorSwatchGrid* custom_ = nullptr;
    QPushButton* define_ = nullptr;
    QWidget* editor_ = nullptr;
    ColorSpectrum* spectrum_ = nullptr;
    LuminanceBar* luminance_ = nullptr;
    ColorSample* sample_ = nullptr;
    QSpinBox* hue_ = nullptr;
    QSpinBox* sat_ = nullptr;
    QSpinBox* lum_ = nullptr;
    QSpinBox* red_ = nullptr;
    QSpinBox* green_ = nullptr;
    QSpinBox* blue_ = nullptr;
};

} // namespace vcl::qt
