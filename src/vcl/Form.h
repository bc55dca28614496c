#pragma once

#include "vcl/Component.h"
#include "vcl/Control.h"
#include "vcl/Font.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl {

namespace ws {
class FormHandle;
struct FormStyle;
} // namespace ws

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormBorderStyle { bsSizeable, bsSingle };

/// The title-bar buttons a form asks the window manager for.
struct TBorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

/// What a stored layout gives the form itself.
struct FormProps {
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    std::string caption = {};
    TColor color = clBtnFace;
    TFont font = {};
    TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons = {};
};

/// A top-level window that owns its components.
class TForm : public TComponent {
public:
    /// The first form created with the application as owner becomes the main form.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    /// The back end's native window, for the back end and its tests.
    ws::FormHandle* handle() const { return handle_.get(); }

    /// Position of the frame's top-left corner on the screen.
    int left() const;
    int top() const;
    int clientWidth() const;
    int clientHeight() const;
    TFormBorderStyle borderStyle() const { return borderStyle_; }
    const TBorderIcons& borderIcons() const { return borderIcons_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption);

    TColor color() const { return color_; }
    /// Labels that follow their form's colour repaint in the new one.
    void setColor(TColor color);

    const TFont& font() const { return font_; }
    void setFont(const TFont& font);

    /// The size of the client area; the frame's corner stays where it is.
    void setClientSize(int width, int height);
    /// Lays the form out again for a screen of `pixelsPerInch`, by the rule of the layout it was
    /// loaded from: as it would have come up on that screen. Nothing for a form without one.
    void scaleForDensity(int pixelsPerInch);
    /// What scaleForDensity() runs; set by the layout the form is loaded from.
    std::function<void(int pixelsPerInch)> densityRule;

    void show();
    /// Has a screen reader say `text` now, for a change that the focused control does not show.
    void announce(std::string_view text);
    /// A key of the whole window: `pressed` runs wherever the focus is in it.
    void addShortCut(TShortCut key, TNotifyEvent pressed);
    /// Asks to close: onClose may keep the form open by setting the action to caNone.
    void close();

    TNotifyEvent onCreate;
    TCloseEvent onClose;

    /// Applies the form's stored properties; no event fires while a layout loads.
    void load(const FormProps& props);
    /// Fires onCreate, once the stored layout has been loaded.
    void doCreate();
    /// Runs the close event; returns whether the close goes ahead.
    bool closeQuery();
    /// Resolves the system colours again, after the desktop's palette changed.
    void systemColorsChanged();

private:
    template <class F> void forEachControl(F&& f);
    ws::FormStyle style() const;

    std::unique_ptr<ws::FormHandle> handle_;
    std::string caption_;
    TColor color_ = clBtnFace;
    TFont font_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons_;
};

/// The value a colour has now: a plain value as it is, a system colour as the desktop has it.
Rgb resolveColor(TColor color);

} // namespace vcl
