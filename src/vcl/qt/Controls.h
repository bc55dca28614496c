#pragma once

// The Qt handles of the controls a form creates.

#include "vcl/WidgetSet.h"

class QWidget;

namespace vcl::qt {

std::unique_ptr<ws::LabelHandle> createLabel(QWidget* parent);
std::unique_ptr<ws::ButtonHandle> createButton(QWidget* parent, std::function<void()> clicked);
std::unique_ptr<ws::EditHandle> createEdit(QWidget* parent,
                                           std::function<void(const std::string&)> edited);

/// Gives a new control's widget to its form's window.
void adopt(QWidget* window, QWidget* widget);

} // namespace vcl::qt
