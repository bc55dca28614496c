#include "vcl/Form.h"

#include "vcl/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPalette>
#include <QWidget>

namespace vcl {
namespace {

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (form_->closeQuery())
            event->accept();
        else
            event->ignore();
    }
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::ApplicationPaletteChange)
            form_->systemColorsChanged();
        return handled;
    }

private:
    TForm* form_;
};

} // namespace

TForm::TForm(TComponent* owner) : TComponent(owner), window_(new FormWindow(this)) {
    window_->setAutoFillBackground(true);
    applyColor();
    if (auto* application = dynamic_cast<TApplication*>(owner))
        application->formCreated(this);
}

TForm::~TForm() {
    destroyComponents();
    delete window_;
}

int TForm::left() const {
    return window_->frameGeometry().x();
}
int TForm::top() const {
    return window_->frameGeometry().y();
}
int TForm::clientWidth() const {
    return window_->width();
}
int TForm::clientHeight() const {
    return window_->height();
}

void TForm::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    window_->setWindowTitle(QString::fromStdString(caption_));
    changed("Caption");
}

void TForm::setColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    systemColorsChanged();
    changed("Color");
}

void TForm::systemColorsChanged() {
    applyColor();
    forEachControl([](TControl& c) { c.parentColorChanged(); });
}

void TForm::setFont(const TFont& font) {
    if (font == font_)
        return;
    font_ = font;
    forEachControl([](TControl& c) { c.parentFontChanged(); });
    changed("Font");
}

QPalette TForm::systemPalette() const {
    return QApplication::palette();
}

void TForm::applyColor() {
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, toQColor(color_, systemPalette()));
    window_->setPalette(palette);
}

template <class F> void TForm::forEachControl(F&& f) {
    for (TComponent* c : components())
        if (auto* control = dynamic_cast<TControl*>(c))
            f(*control);
}

void TForm::load(const FormProps& props) {
    borderStyle_ = props.borderStyle;
    borderIcons_ = props.borderIcons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons_.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (borderIcons_.maximize && borderStyle_ == TFormBorderStyle::bsSizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (borderStyle_ == TFormBorderStyle::bsSingle)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    window_->setWindowFlags(flags);

    if (borderStyle_ == TFormBorderStyle::bsSingle)
        window_->setFixedSize(props.clientWidth, props.clientHeight);
    else
        window_->resize(props.clientWidth, props.clientHeight);
    // A stored position is the frame's, taken as it stands even partly off the screen.
    window_->move(props.left, props.top);
    setCaption(props.caption);
    setFont(props.font);
    setColor(props.color);
}

void TForm::show() {
    window_->show();
}

void TForm::close() {
    window_->close();
}

void TForm::doCreate() {
    if (onCreate)
        onCreate(this);
}

bool TForm::closeQuery() {
    TCloseAction action = TCloseAction::caHide;
    if (onClose)
        onClose(this, action);
    if (action == TCloseAction::caNone)
        return false;
    if (auto* application = dynamic_cast<TApplication*>(owner()))
        application->formClosed(this);
    return true;
}

} // namespace vcl
