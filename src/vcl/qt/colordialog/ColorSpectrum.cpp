/*
 * Draws the colour editor's hue and saturation field, luminance bar and colour sample, and
 * describes them to screen readers. In the two pickers, mouse and keyboard input is turned into a
 * value and goes through pick(), which stores it, schedules a repaint, tells the screen reader and
 * only then emits the signal. The setters take the same path without the signal, so an owner can
 * push a colour into one picker from another's signal without a loop. Painting and hit testing
 * share one pair of mappings per picker, so a click lands on the colour drawn there. The
 * accessible classes keep no state and read the live widget on each query.
 */
#include "vcl/qt/colordialog/ColorSpectrum.h"

#include "vcl/qt/Announce.h"
#include "vcl/qt/Color.h"
#include "vcl/qt/colordialog/ColorSwatchGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace vcl::qt {
namespace {

// At 96 pixels per inch, with one column per hue; they grow with the text on a denser screen.
constexpr int kFieldWidth = Hsl::kHueCount;
// Shared by the field and the bar: both size hints add the same two pixels, so the two widgets
// stand equally tall when their fonts match.
constexpr int kFieldHeight = 180;
constexpr int kBarWidth = 14;
constexpr int kMarkerSize = 8;
// The cross-hair: its arms start this far from the centre and end this far.
constexpr int kCrossInner = 3;
constexpr int kCrossOuter = 10;
constexpr int kCrossWidth = 2;
// At either end of the luminance range every hue turns black or white, so the field is drawn
// halfway, where hues differ most.
constexpr int kMiddleLuminance = Hsl::kMax / 2;

// a * b / c rounded to the nearest integer, for the non-negative values of the mappings below.
int scale(int a, int b, int c) {
    // Adding half the divisor before dividing rounds halves up without floating point: scale(1, 3,
    // 2) is (6 + 2) / 4 = 2 for an exact 1.5, and scale(1, 1, 3) is (2 + 3) / 6 = 0. A negative
    // product would round the wrong way, and c must not be zero.
    return (2 * a * b + c) / (2 * c);
}

// Dark above and left, light below and right, makes the area look pressed in. The lines lie on the
// outermost pixels of the rectangle, so contents must start one pixel further in.
void drawSunkenFrame(QPainter& painter, const QRect& r, const QPalette& pal) {
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void drawFocus(QPainter& painter, QWidget* widget, const QRect& r) {
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = r;
    option.backgroundColor = widget->palette().color(QPalette::Window);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

// Sent unguarded: the toolkit itself drops an event when no screen reader listens.
void notify(QWidget* widget, QAccessible::Event type) {
    // The event may live on the stack because updateAccessibility does not take ownership of it.
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

// The translation context is spelled out because a free function has no tr() of its own.
QString spokenHsl(Hsl hsl) {
    //: What a screen reader hears of a colour by hue, saturation and luminance.
    return QCoreApplication::translate("vcl::qt::ColorSpectrum",
                                       "hue %1, saturation %2, luminance %3")
        .arg(hsl.hue)
        .arg(hsl.saturation)
        .arg(hsl.luminance);
}

QString spokenPair(int hue, int saturation) {
    //: What a screen reader hears of the hue and saturation field, after its name, and at each
    //: arrow key in it.
    return QCoreApplication::translate("vcl::qt::ColorSpectrum", "hue %1, saturation %2")
        .arg(hue)
        .arg(saturation);
}

} // namespace

/// The field as a colour chooser, described by the pair it shows.
class ColorSpectrumAccessible : public QAccessibleWidget {
public:
    explicit ColorSpectrumAccessible(ColorSpectrum* spectrum)
        : QAccessibleWidget(spectrum, QAccessible::ColorChooser) {}

    // Orca speaks a colour chooser by its label and its description, never by its name: the
    // description begins with the name, so that the field is heard by what it is.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            // The cast holds because accessiblePicker builds this interface for a ColorSpectrum
            // only; the other accessible classes rely on the same pairing.
            const auto* spectrum = static_cast<ColorSpectrum*>(widget());
            const QString pair = spokenPair(spectrum->hue(), spectrum->saturation());
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? pair : name + QStringLiteral(": ") + pair;
        }
        return QAccessibleWidget::text(t);
    }
};

/// The bar as a slider over every luminance; a value set from outside counts as the user's.
class LuminanceBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit LuminanceBarAccessible(LuminanceBar* bar)
        : QAccessibleWidget(bar, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(bar()->luminance());
        return QAccessibleWidget::text(t);
    }
    // Without this override a client would find a slider but no value to read or set. The explicit
    // cast matters: the value interface is the second base, so its address differs from that of
    // this object, and a void pointer cannot be adjusted afterwards.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return bar()->luminance(); }
    void setCurrentValue(const QVariant& value) override {
        // Going through pick() emits luminancePicked, so the rest of the editor follows as it does
        // for a click. pick() does no range check, hence the clamp; a value that does not convert
        // to a number becomes 0.
        bar()->pick(std::clamp(value.toInt(), 0, Hsl::kMax));
    }
    QVariant maximumValue() const override { return Hsl::kMax; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    LuminanceBar* bar() const { return static_cast<LuminanceBar*>(widget()); }
};

/// The sample as a picture of the colour, described by its code, channels and HSL.
class ColorSampleAccessible : public QAccessibleWidget {
public:
    explicit ColorSampleAccessible(ColorSample* sample)
        : QAccessibleWidget(sample, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            const auto* sample = static_cast<ColorSample*>(widget());
            return spokenColor(sample->color(), sample->colorWords()) + QStringLiteral(": ") +
                   spokenChannels(sample->color(), sample->colorWords()) + QStringLiteral("; ") +
                   spokenHsl(sample->hsl());
        }
        return QAccessibleWidget::text(t);
    }
};

namespace {

// The class name is ignored in favour of qobject_cast, which also accepts subclasses. Returning
// null for any other object lets Qt go on to its other factories.
QAccessibleInterface* accessiblePicker(const QString&, QObject* object) {
    if (auto* spectrum = qobject_cast<ColorSpectrum*>(object))
        return new ColorSpectrumAccessible(spectrum);
    if (auto* bar = qobject_cast<LuminanceBar*>(object))
        return new LuminanceBarAccessible(bar);
    if (auto* sample = qobject_cast<ColorSample*>(object))
        return new ColorSampleAccessible(sample);
    return nullptr;
}

void installAccessibility() {
    // A static local is initialised once, so the factory is registered a single time however many
    // pickers are built. The comma expression just gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(accessiblePicker), true);
    (void)installed;
}

} // namespace

ColorSpectrum::ColorSpectrum(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // Must come before sizeHint(), which multiplies by it. The scale is read once here, so a later
    // font change does not resize the field.
    scale_ = textScaleOf(font());
    setFixedSize(sizeHint());
}

QSize ColorSpectrum::sizeHint() const {
    // The two extra pixels are the one-pixel frame on each side, which the other methods strip
    // again with adjusted(1, 1, -1, -1).
    return QSize(scale_(kFieldWidth) + 2, scale_(kFieldHeight) + 2);
}

void ColorSpectrum::setHueSaturation(int hue, int saturation) {
    // Stops the echo when an owner answers hueSaturationPicked by setting the same pair again.
    // Values are stored as given, so callers must pass a pair in range.
    if (hue == hue_ && saturation == saturation_)
        return;
    hue_ = hue;
    saturation_ = saturation;
    update();
    notify(this, QAccessible::DescriptionChanged);
}

// Scaling by the last index rather than the count puts the first and last hue exactly on the edge
// columns. Saturation is turned over because y grows downwards: kMax gives offset 0, the top row.
QPoint ColorSpectrum::pointOf(int hue, int saturation) const {
    const QRect field = rect().adjusted(1, 1, -1, -1);
    return {field.left() + scale(hue, field.width() - 1, Hsl::kHueCount - 1),
            field.top() + scale(Hsl::kMax - saturation, field.height() - 1, Hsl::kMax)};
}

std::pair<int, int> ColorSpectrum::hueSaturationAt(QPoint point) const {
    const QRect field = rect().adjusted(1, 1, -1, -1);
    // Clamping lets a drag that leaves the widget keep picking along the nearest edge, and keeps
    // the result in range for pick().
    const int x = std::clamp(point.x(), field.left(), field.right()) - field.left();
    const int y = std::clamp(point.y(), field.top(), field.bottom()) - field.top();
    return {scale(x, Hsl::kHueCount - 1, field.width() - 1),
            Hsl::kMax - scale(y, Hsl::kMax, field.height() - 1)};
}

void ColorSpectrum::resizeEvent(QResizeEvent*) {
    // A null image never matches the field's size, so the next paint builds a new one.
    field_ = QImage();
}

void ColorSpectrum::paintEvent(QPaintEvent*) {
    const QRect field = rect().adjusted(1, 1, -1, -1);
    // The image depends on the size alone, not on the current pair, so moving the cross-hair
    // redraws it from the cache without converting every pixel again.
    if (field_.size() != field.size()) {
        // Built on first paint, not in the constructor, so a dialog that never opens the editor
        // never pays for it.
        field_ = QImage(field.size(), QImage::Format_RGB32);
        for (int y = 0; y < field.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(field_.scanLine(y));
            for (int x = 0; x < field.width(); ++x) {
                const auto [h, s] = hueSaturationAt(field.topLeft() + QPoint(x, y));
                line[x] = toQColor(hslToRgb({h, s, kMiddleLuminance})).rgb();
            }
        }
    }
    QPainter painter(this);
    drawSunkenFrame(painter, rect(), palette());
    painter.drawImage(field.topLeft(), field_);

    // A cross with an open centre, so that the picked colour itself stays visible.
    const QPoint c = pointOf(hue_, saturation_);
    // Near an edge the arms reach past the field; the clip keeps them, and the focus rectangle
    // drawn after them, off the frame.
    painter.setClipRect(field);
    painter.setPen(QPen(Qt::black, scale_(kCrossWidth)));
    const int inner = scale_(kCrossInner);
    const int outer = scale_(kCrossOuter);
    painter.drawLine(c.x() - outer, c.y(), c.x() - inner, c.y());
    painter.drawLine(c.x() + inner, c.y(), c.x() + outer, c.y());
    painter.drawLine(c.x(), c.y() - outer, c.x(), c.y() - inner);
    painter.drawLine(c.x(), c.y() + inner, c.x(), c.y() + outer);
    if (hasFocus())
        drawFocus(painter, this,
                  QRect(c, c).adjusted(-outer - 2, -outer - 2, outer + 2, outer + 2));
}

void ColorSpectrum::pick(int hue, int saturation) {
    if (hue == hue_ && saturation == saturation_)
        return;
    // The pair is stored before the signal goes out, so a slot that reads hue() or saturation()
    // sees the new values.
    setHueSaturation(hue, saturation);
    // The new description is not heard: the reader is told of the pair in words.
    if (hasFocus())
        announce(this, spokenPair(hue, saturation));
    emit hueSaturationPicked(hue, saturation);
}

void ColorSpectrum::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const auto [h, s] = hueSaturationAt(event->position().toPoint());
    pick(h, s);
}

void ColorSpectrum::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const auto [h, s] = hueSaturationAt(event->position().toPoint());
    pick(h, s);
}

void ColorSpectrum::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        // Hue is a circle, so the arrows wrap. Adding the count before taking one off avoids a
        // negative remainder: from hue 0, Left gives kHueCount - 1. Saturation has real ends and
        // stops there.
        pick((hue_ + Hsl::kHueCount - 1) % Hsl::kHueCount, saturation_);
        break;
    case Qt::Key_Right:
        pick((hue_ + 1) % Hsl::kHueCount, saturation_);
        break;
    case Qt::Key_Up:
        pick(hue_, std::min(saturation_ + 1, Hsl::kMax));
        break;
    case Qt::Key_Down:
        pick(hue_, std::max(saturation_ - 1, 0));
        break;
    default:
        // Unhandled keys must go on to the base class, or Esc and Enter would never reach the
        // dialog.
        QWidget::keyPressEvent(event);
        break;
    }
}

LuminanceBar::LuminanceBar(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // This local hides the three-argument scale() within the constructor; it converts 96 dpi sizes
    // to the font's size. The three members must be set before sizeHint() uses them.
    const TextScale scale = textScaleOf(font());
    barWidth_ = scale(kBarWidth);
    markerSize_ = scale(kMarkerSize);
    fieldHeight_ = scale(kFieldHeight);
    setFixedSize(sizeHint());
}

QSize LuminanceBar::sizeHint() const {
    // The marker half-height above and below, so that it stays whole at either end.
    return QSize(barWidth_ + 2 + markerSize_ + 2, fieldHeight_ + 2);
}

void LuminanceBar::setColor(Hsl color) {
    if (color == color_)
        return;
    // Compared before color_ is overwritten. A change of hue or saturation alone recolours the bar
    // but leaves the slider's value as it was, so no value change is reported.
    const bool moved = color.luminance != color_.luminance;
    color_ = color;
    update();
    if (moved)
        announceValue();
}

// With a marker of 8 and a height of 182, top is 4 and span 173: kMax lies at y = 4 and 0 at y =
// 177, where the marker's lower corner reaches 181, the last row.
int LuminanceBar::yOf(int luminance) const {
    const int top = markerSize_ / 2;
    const int span = height() - markerSize_ - 1;
    return top + scale(Hsl::kMax - std::clamp(luminance, 0, Hsl::kMax), span, Hsl::kMax);
}

int LuminanceBar::luminanceAt(int y) const {
    const int top = markerSize_ / 2;
    const int span = height() - markerSize_ - 1;
    // The inverse of yOf, up to rounding when rows and luminances differ in number. Heights beyond
    // either end give kMax or 0.
    return Hsl::kMax - scale(std::clamp(y - top, 0, span), Hsl::kMax, span);
}

void LuminanceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One row more than the colours at each end, for the frame. With the sizes above it covers
    // rows 3 to 178, and the loop fills 4 to 177, so both extremes get a row.
    const QRect bar(0, yOf(Hsl::kMax) - 1, barWidth_ + 2, yOf(0) - yOf(Hsl::kMax) + 3);
    drawSunkenFrame(painter, bar, palette());
    for (int y = bar.top() + 1; y < bar.bottom(); ++y) {
        const Hsl row{color_.hue, color_.saturation, luminanceAt(y)};
        painter.fillRect(QRect(bar.left() + 1, y, barWidth_, 1), toQColor(hslToRgb(row)));
    }

    const int y = yOf(color_.luminance);
    // One column is left free between frame and marker. For a bar of 14 and a marker of 8 the tip
    // is at x = 17 and the base at 25, the last column of a widget 26 wide.
    const int x = bar.right() + 2;
    const QPoint marker[] = {
        {x, y}, {x + markerSize_, y - markerSize_ / 2}, {x + markerSize_, y + markerSize_ / 2}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(marker, 3);
    if (hasFocus())
        drawFocus(painter, this, rect());
}

void LuminanceBar::pick(int luminance) {
    if (luminance == color_.luminance)
        return;
    // Only luminance changes, so hue and saturation survive a trip to black or white and return
    // when the user moves back.
    color_.luminance = luminance;
    update();
    announceValue();
    emit luminancePicked(luminance);
}

void LuminanceBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Only the height counts, so a press on the marker's column picks just as one on the bar does.
    pick(luminanceAt(event->position().toPoint().y()));
}

void LuminanceBar::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        pick(luminanceAt(event->position().toPoint().y()));
}

void LuminanceBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        // At either end the value comes out unchanged and pick() drops it, so holding the key down
        // there sends no further signals.
        pick(std::min(color_.luminance + 1, Hsl::kMax));
        break;
    case Qt::Key_Down:
        pick(std::max(color_.luminance - 1, 0));
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void LuminanceBar::announceValue() {
    // Unlike the field's description event, this one carries the new value itself, so the reader
    // gets it with the event.
    QAccessibleValueChangeEvent event(this, color_.luminance);
    QAccessible::updateAccessibility(&event);
}

ColorSample::ColorSample(QWidget* parent) : QFrame(parent) {
    installAccessibility();
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // The background fill is what shows the colour: setColor() only changes the palette, and no
    // paint method is needed.
    setAutoFillBackground(true);
    setColor(0, {});
}

void ColorSample::setColor(Rgb rgb, Hsl hsl) {
    rgb_ = rgb;
    hsl_ = hsl;
    // Starting from the current palette and replacing just the window role keeps the shades that
    // draw the sunken frame.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(rgb));
    setPalette(pal);
    notify(this, QAccessible::DescriptionChanged);
}

} // namespace vcl::qt
