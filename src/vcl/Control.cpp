#include "vcl/Control.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TControl::TControl(TForm* owner) : TComponent(owner), form_(owner) {}

TControl::~TControl() = default;

void TControl::setHandle(std::unique_ptr<ws::ControlHandle> handle) {
    handle_ = std::move(handle);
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

void TControl::load(const ControlProps& props) {
    setBounds(props.left, props.top, props.width, props.height);
    tabOrder_ = props.tabOrder;
}

} // namespace vcl
