#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/WidgetSet.h"

namespace vcl {

Rgb resolveColor(TColor color) {
    return color.isSystem() ? ws::systemColor(color.systemColor()) : color.value();
}

TForm::TForm(TComponent* owner)
    : TComponent(owner),
      handle_(ws::createForm({.closeQuery = [this] { return closeQuery(); },
                              .systemColorsChanged = [this] { systemColorsChanged(); },
                              .densityChanged = [this](int ppi) { scaleForDensity(ppi); }})) {
    handle_->setColor(resolveColor(color_));
    if (auto* application = dynamic_cast<TApplication*>(owner))
        application->formCreated(this);
}

TForm::~TForm() {
    // The controls' native parts go before the window they stand in.
    destroyComponents();
}

int TForm::left() const {
    return handle_->frameTopLeft().x;
}
int TForm::top() const {
    return handle_->frameTopLeft().y;
}
int TForm::clientWidth() const {
    return handle_->clientSize().width;
}
int TForm::clientHeight() const {
    return handle_->clientSize().height;
}

void TForm::setCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    handle_->setCaption(caption_);
    changed("Caption");
}

void TForm::setColor(TColor color) {
    if (color == color_)
        return;
    // Stored before the controls are told, because labels read color() back from the form.
    color_ = color;
    systemColorsChanged();
    changed("Color");
}

void TForm::systemColorsChanged() {
    handle_->setColor(resolveColor(color_));
    forEachControl([](TControl& c) { c.parentColorChanged(); });
}

void TForm::setFont(const TFont& font) {
    if (font == font_)
        return;
    font_ = font;
    forEachControl([](TControl& c) { c.parentFontChanged(); });
    changed("Font");
}

template <class F> void TForm::forEachControl(F&& f) {
    for (TComponent* c : components())
        if (auto* control = dynamic_cast<TControl*>(c))
            f(*control);
}

ws::FormStyle TForm::style() const {
    const bool fixed = borderStyle_ == TFormBorderStyle::bsSingle;
    return {.fixedSize = fixed,
            .systemMenu = borderIcons_.systemMenu,
            .minimizeButton = borderIcons_.minimize,
            // A window the user cannot resize has nothing to maximise to.
            .maximizeButton = borderIcons_.maximize && !fixed};
}

void TForm::setClientSize(int width, int height) {
    handle_->setGeometry(handle_->frameTopLeft(), {width, height}, style());
}

void TForm::scaleForDensity(int pixelsPerInch) {
    if (densityRule)
        densityRule(pixelsPerInch);
}

void TForm::load(const FormProps& props) {
    borderStyle_ = props.borderStyle;
    borderIcons_ = props.borderIcons;
    handle_->setGeometry({props.left, props.top}, {props.clientWidth, props.clientHeight}, style());
    setCaption(props.caption);
    setFont(props.font);
    setColor(props.color);
}

void TForm::show() {
    handle_->show();
}

void TForm::announce(std::string_view text) {
    handle_->announce(std::string(text));
}

void TForm::addShortCut(TShortCut key, TNotifyEvent pressed) {
    handle_->addShortCut(key, [this, pressed = std::move(pressed)] {
        if (pressed)
            pressed(this);
    });
}

void TForm::close() {
    handle_->close();
}

void TForm::doCreate() {
    if (onCreate)
        onCreate(this);
    // A screen reader names the window by the program, which the create event has named: it
    // says the name as the window becomes active and on a request for the title. The caption
    // stays in the title bar; it repeats what the window shows, and would be heard twice.
    if (!Application->title().empty())
        handle_->setAccessibleName(Application->title());
}

// With no onClose handler the action stays caHide and the form closes; caNone is the one action
// that refuses. The application hears of the close only once the handler has let it through.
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
