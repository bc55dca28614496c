#pragma once

// The Qt objects behind the components, for the back end and for tests of this back end.

class QWidget;

namespace vcl {
class TControl;
class TForm;
} // namespace vcl

namespace vcl::qt {

/// Implemented by every Qt handle of a control or form.
class NativeWidget {
public:
    virtual QWidget* widget() const = 0;

protected:
    ~NativeWidget() = default;
};

QWidget* nativeWidget(const TControl& control);
QWidget* nativeWindow(const TForm& form);

} // namespace vcl::qt
