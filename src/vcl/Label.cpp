#include "vcl/Label.h"

#include "vcl/Form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>

namespace vcl {

TLabel::TLabel(TForm* owner) : TControl(owner), font_(owner->font()) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    label->setAutoFillBackground(true);
    setWidget(label);
    applyFont();
    applyColors();
}

QLabel* TLabel::label() const {
    return static_cast<QLabel*>(widget());
}

void TLabel::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    {
        const QSignalBlocker block(label());
        label()->setText(QString::fromStdString(caption_));
    }
    changed("Caption");
    autoSize();
}

void TLabel::setFont(const TFont& font) {
    parentFont_ = false;
    if (font == font_)
        return;
    const bool onlyColor = TFont{font.name, font.height, font.bold, font_.color} == font_;
    font_ = font;
    if (onlyColor) {
        applyColors();
    } else {
        applyFont();
        applyColors();
    }
    changed("Font");
    autoSize();
}

void TLabel::setFontColor(TColor color) {
    if (color == font_.color)
        return;
    TFont font = font_;
    font.color = color;
    parentFont_ = false;
    font_ = font;
    applyColors();
    changed("Font.Color");
}

void TLabel::load(const ControlProps& props) {
    TControl::load(props);
    if (props.font) {
        setFont(*props.font);
    } else {
        parentFont_ = true;
        parentFontChanged();
    }
    setCaption(props.text);
    autoSize();
}

void TLabel::parentColorChanged() {
    applyColors();
}

void TLabel::parentFontChanged() {
    if (!parentFont_ || font_ == form()->font())
        return;
    font_ = form()->font();
    applyFont();
    applyColors();
    autoSize();
}

void TLabel::applyFont() {
    label()->setFont(toQFont(font_));
}

// The label paints its own rectangle in its form's colour, so it follows every change of it.
void TLabel::applyColors() {
    QPalette palette = label()->palette();
    const QPalette& system = form()->systemPalette();
    palette.setColor(QPalette::Window, toQColor(form()->color(), system));
    palette.setColor(QPalette::WindowText, toQColor(font_.color, system));
    label()->setPalette(palette);
}

void TLabel::autoSize() {
    const QFontMetrics metrics(label()->font());
    const int width = metrics.horizontalAdvance(label()->text());
    setBounds(left(), top(), width, metrics.height());
}

} // namespace vcl
