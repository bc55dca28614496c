#include "vcl/Control.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TControl::TControl(TForm* owner) : TComponent(owner), form_(owner) {}

// Defaulted here, where ControlHandle is a complete type, as unique_ptr needs to delete it.
TControl::~TControl() = default;

void TControl::setHandle(std::unique_ptr<ws::ControlHandle> handle) {
    handle_ = std::move(handle);
    // Pushed directly, since setBounds would return early for bounds already stored.
    handle_->setBounds(bounds_);
}

void TControl::setBounds(int left, int top, int width, int height) {
    const TRect bounds{left, top, width, height};
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    handle_->setBounds(bounds_);
    changed("Bounds");
}

void TControl::setHint(std::string_view hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    handle_->setHint(hint_);
    changed("Hint");
}

void TControl::setAccessibleName(std::string_view name) {
    if (name == accessibleName_)
        return;
    accessibleName_ = name;
    handle_->setAccessibleName(accessibleName_);
    changed("AccessibleName");
}

void TControl::setAccessibleDescription(std::string_view description) {
    if (description == accessibleDescription_)
        return;
    accessibleDescription_ = description;
    handle_->setAccessibleDescription(accessibleDescription_);
    changed("AccessibleDescription");
}

void TControl::rescale(const TRect& bounds, const std::optional<TFont>&) {
    setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}

void TControl::load(const ControlProps& props) {
    setBounds(props.left, props.top, props.width, props.height);
    setHint(props.hint);
    setAccessibleName(props.accessibleName);
    setAccessibleDescription(props.accessibleDescription);
}

} // namespace vcl
