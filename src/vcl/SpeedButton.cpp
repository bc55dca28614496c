#include "vcl/SpeedButton.h"

#include "vcl/Form.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace vcl {

TSpeedButton::TSpeedButton(TForm* owner) : TControl(owner) {
    auto* button = new QPushButton;
    // Unlike a Qt push button, a speed button is never a focus stop and never a default button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setFlat(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { click(); });
    setWidget(button);
    parentFontChanged();
}

QPushButton* TSpeedButton::button() const {
    return static_cast<QPushButton*>(widget());
}

void TSpeedButton::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    {
        const QSignalBlocker block(button());
        button()->setText(QString::fromStdString(caption_));
    }
    changed("Caption");
}

void TSpeedButton::click() {
    if (onClick)
        onClick(this);
}

void TSpeedButton::load(const ControlProps& props) {
    TControl::load(props);
    setCaption(props.text);
}

void TSpeedButton::parentFontChanged() {
    button()->setFont(toQFont(form()->font()));
}

} // namespace vcl
