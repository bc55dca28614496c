#include "vcl/Control.h"

#include "vcl/Form.h"

#include <QWidget>

namespace vcl {

TControl::TControl(TForm* owner) : TComponent(owner), form_(owner) {}

TControl::~TControl() {
    delete widget_;
}

void TControl::setWidget(QWidget* widget) {
    widget_ = widget;
    widget_->setParent(form_->window());
    // A hidden form shows its children with itself; shown now, each would be laid out for
    // nothing before its bounds and font arrive.
    if (form_->window()->isVisible())
        widget_->show();
}

int TControl::left() const {
    return widget_->x();
}
int TControl::top() const {
    return widget_->y();
}
int TControl::width() const {
    return widget_->width();
}
int TControl::height() const {
    return widget_->height();
}

void TControl::setBounds(int left, int top, int width, int height) {
    const QRect bounds(left, top, width, height);
    if (widget_->geometry() == bounds)
        return;
    widget_->setGeometry(bounds);
    changed("Bounds");
}

void TControl::load(const ControlProps& props) {
    setBounds(props.left, props.top, props.width, props.height);
    tabOrder_ = props.tabOrder;
}

} // namespace vcl
