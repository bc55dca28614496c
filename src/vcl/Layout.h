#pragma once

// A form's stored layout as a table, and the loader that builds the form's components from it.

#include "vcl/ColorDialog.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/Translate.h"

#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vcl {

/// One component of a stored layout: where the form keeps it, its name and its properties.
template <class Form> struct ComponentSpec {
    using Slot = std::variant<TColorDialog * Form::*, TLabel * Form::*, TSpeedButton * Form::*,
                              TEdit * Form::*>;
    using Handler = void (Form::*)(TObject* sender);
    using Describer = TLabelDescription (Form::*)(const TLabel& label);
    using FieldDescriber = std::string (Form::*)(const TEdit& edit);

    Slot component;
    std::string_view name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view text = {};
    std::optional<TFont> font = std::nullopt; ///< none: the form's own font
    std::string_view hint = {};
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    TShortCut shortCut = {}; ///< a button's key
    Handler onEvent =
        nullptr; ///< a button's click, an entry field's change, a label's double-click
    Describer onDescribe = nullptr;           ///< what a label says of itself
    FieldDescriber onDescribeField = nullptr; ///< what an entry field says of its text
};

/// A form's stored layout, designed at `pixelsPerInch` with a font `textHeight` pixels high.
template <class Form> struct FormSpec {
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons = {};
    std::string_view caption;
    TColor color = clBtnFace;
    TFont font = {};
    int pixelsPerInch = 96;
    int textHeight = 13;
    /// Where the translations of the hints and accessible texts are found.
    const char* translationContext = "";
    void (Form::*onCreate)(TObject* sender) = nullptr;
    void (Form::*onClose)(TObject* sender, TCloseAction& action) = nullptr;
    std::span<const ComponentSpec<Form>> components;
};

/// How a layout designed at one density is fitted to the screen's.
class Scaling {
public:
    /// Scales nothing when the screen has the designed density.
    Scaling(int designPixelsPerInch, int designTextHeight, int screenPixelsPerInch);

    /// The form's font: its height by the ratio of the densities.
    TFont formFont(TFont font) const;
    /// Measures the scaled form font; every size after this follows its text height.
    void measure(const TFont& scaledFormFont);
    int size(int designed) const;
    TFont ownFont(TFont font) const;

private:
    int designPpi_;
    int designTextHeight_;
    int screenPpi_;
    int textHeight_;
};

/// The scaling for the current screen.
Scaling screenScaling(int designPixelsPerInch, int designTextHeight);

/// Builds the form from its layout: properties first, then the events, then onCreate.
template <class Form> void loadLayout(Form& form, const FormSpec<Form>& layout) {
    Scaling scaling = screenScaling(layout.pixelsPerInch, layout.textHeight);
    const TFont font = scaling.formFont(layout.font);
    scaling.measure(font);
    form.load(FormProps{.left = layout.left,
                        .top = layout.top,
                        .clientWidth = scaling.size(layout.clientWidth),
                        .clientHeight = scaling.size(layout.clientHeight),
                        .caption = std::string(layout.caption),
                        .color = layout.color,
                        .font = font,
                        .borderStyle = layout.borderStyle,
                        .borderIcons = layout.borderIcons});

    const auto tr = [&](std::string_view text) {
        return text.empty() ? std::string()
                            : translate(layout.translationContext, std::string(text).c_str());
    };
    for (const ComponentSpec<Form>& c : layout.components) {
        std::visit(
            [&](auto slot) {
                using T = std::remove_pointer_t<std::remove_reference_t<decltype(form.*slot)>>;
                T* component = new T(&form);
                component->setName(c.name);
                form.*slot = component;
                if constexpr (std::is_base_of_v<TControl, T>) {
                    std::optional<TFont> own;
                    if (c.font)
                        own = scaling.ownFont(*c.font);
                    component->load(
                        ControlProps{.left = scaling.size(c.left),
                                     .top = scaling.size(c.top),
                                     .width = scaling.size(c.width),
                                     .height = scaling.size(c.height),
                                     .text = std::string(c.text),
                                     .font = own,
                                     .hint = tr(c.hint),
                                     .accessibleName = tr(c.accessibleName),
                                     .accessibleDescription = tr(c.accessibleDescription),
                                     .shortCut = c.shortCut});
                }
            },
            c.component);
    }

    // Events are bound only now, so loading the properties above fired none of them.
    for (const ComponentSpec<Form>& c : layout.components) {
        if (!c.onEvent && !c.onDescribe && !c.onDescribeField)
            continue;
        std::visit(
            [&](auto slot) {
                auto* component = form.*slot;
                TNotifyEvent handler;
                if (c.onEvent)
                    handler = [&form, h = c.onEvent](TObject* sender) { (form.*h)(sender); };
                using T = std::remove_pointer_t<decltype(component)>;
                if constexpr (std::is_same_v<T, TSpeedButton>) {
                    component->onClick = handler;
                } else if constexpr (std::is_same_v<T, TEdit>) {
                    component->onChange = handler;
                    if (c.onDescribeField) {
                        component->onDescribe = [&form, d = c.onDescribeField](const TEdit& edit) {
                            return (form.*d)(edit);
                        };
                        component->describe();
                    }
                } else if constexpr (std::is_same_v<T, TLabel>) {
                    component->onDblClick = handler;
                    if (c.onDescribe) {
                        component->onDescribe = [&form, d = c.onDescribe](const TLabel& label) {
                            return (form.*d)(label);
                        };
                        component->describe();
                    }
                }
            },
            c.component);
    }
    if (layout.onClose)
        form.onClose = [&form, h = layout.onClose](TObject* sender, TCloseAction& action) {
            (form.*h)(sender, action);
        };
    if (layout.onCreate) {
        form.onCreate = [&form, h = layout.onCreate](TObject* sender) { (form.*h)(sender); };
        form.doCreate();
    }
}

} // namespace vcl
