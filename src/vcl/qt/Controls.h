#pragma once

// The Qt handles of the controls a form creates.

#include "vcl/WidgetSet.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include <QShortcut>
#include <QString>
#include <QWidget>

namespace vcl::qt {

/// What every control's handle does the same way on its widget.
template <class Handle> class ControlHandle : public Handle, public NativeWidget {
public:
    void setBounds(const TRect& r) override {
        widget()->setGeometry(r.left, r.top, r.width, r.height);
    }
    void setFont(const TFont& font) override { widget()->setFont(toQFont(font)); }
    void setHint(const std::string& utf8) override {
        widget()->setToolTip(QString::fromStdString(utf8));
    }
    void setAccessibleName(const std::string& utf8) override {
        widget()->setAccessibleName(QString::fromStdString(utf8));
    }
    void setAccessibleDescription(const std::string& utf8) override {
        widget()->setAccessibleDescription(QString::fromStdString(utf8));
    }
};

/// Gives a new control's widget to its form's window.
void adopt(ws::FormHandle& form, QWidget* widget);

/// A short cut of `widget`'s window that runs `fire`, so that it works wherever the focus is in
/// it; null for no key. It goes with the widget.
QShortcut* windowShortCut(QWidget* widget, TShortCut key, std::function<void()> fire);

} // namespace vcl::qt
