#pragma once

#include "vcl/Component.h"
#include "vcl/Font.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace vcl {

class TForm;

/// An event with only its sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// What a stored layout gives one control.
struct ControlProps {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text = {};
    std::optional<TFont> font = std::nullopt; ///< none: the control uses its form's font
    int tabOrder = -1;
};

/// A visible component placed on a form.
class TControl : public TComponent {
public:
    explicit TControl(TForm* owner);
    ~TControl() override;

    TForm* form() const { return form_; }
    /// The Qt widget behind the control, for the layer and for tests.
    QWidget* widget() const { return widget_; }

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setBounds(int left, int top, int width, int height);
    /// Position in the form's keyboard order; -1 for a control outside it.
    int tabOrder() const { return tabOrder_; }

    /// Applies stored properties; no event fires while a layout loads.
    virtual void load(const ControlProps& props);

    /// Called by the form after its colour or font changed.
    virtual void parentColorChanged() {}
    virtual void parentFontChanged() {}

protected:
    void setWidget(QWidget* widget);

private:
    TForm* form_;
    QWidget* widget_ = nullptr;
    int tabOrder_ = -1;
};

} // namespace vcl
