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
    TShortCut shortCut = {}; ///< a button's key, or the key that double-clicks a label
    Handler onEvent =
        nullptr; ///< a button's click, an entry field's change, a label's double-click
    Describer onDescribe = nullptr;           ///< what a label says of itself
    FieldDescriber onDescribeField = nullptr; ///< what an entry field says of its text
};

/// A key of the whole form and the handler it runs.
template <class Form> struct KeySpec {
    TShortCut key;
    void (Form::*onPress)(TObject* sender) = nullptr;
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
    std::span<const KeySpec<Form>> keys = {};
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

/// A stored text in the desktop's language, found under `context`; an empty one stays empty.
std::string translateStored(const char* context, std::string_view text);

namespace layout {

/// The form's member `h` as an event, or no event.
template <class Form> TNotifyEvent handler(Form& form, void (Form::*h)(TObject* sender)) {
    if (!h)
        return {};
    return [&form, h](TObject* sender) { (form.*h)(sender); };
}

/// A control takes its place, its font, its texts and its key, fitted to the screen.
template <class Form>
void loadProperties(TControl& control, const ComponentSpec<Form>& c, const Scaling& scaling,
                    const char* context) {
    std::optional<TFont> own;
    if (c.font)
        own = scaling.ownFont(*c.font);
    control.load(
        ControlProps{.left = scaling.size(c.left),
                     .top = scaling.size(c.top),
                     .width = scaling.size(c.width),
                     .height = scaling.size(c.height),
                     .text = std::string(c.text),
                     .font = own,
                     .hint = translateStored(context, c.hint),
                     .accessibleName = translateStored(context, c.accessibleName),
                     .accessibleDescription = translateStored(context, c.accessibleDescription),
                     .shortCut = c.shortCut});
}
/// A component that is no control has nothing on the form to place.
template <class Form>
void loadProperties(TComponent&, const ComponentSpec<Form>&, const Scaling&, const char*) {}

/// A control takes the place and the font its row gives it at another density.
template <class Form>
void rescaleControl(TControl& control, const ComponentSpec<Form>& c, const Scaling& scaling) {
    std::optional<TFont> own;
    if (c.font)
        own = scaling.ownFont(*c.font);
    control.rescale(TRect{scaling.size(c.left), scaling.size(c.top), scaling.size(c.width),
                          scaling.size(c.height)},
                    own);
}
template <class Form>
void rescaleControl(TComponent&, const ComponentSpec<Form>&, const Scaling&) {}

/// The form laid out again at `pixelsPerInch` by the rule it was loaded with: the font, each
/// control's place and font, the client size, as loadLayout() gives them on such a screen.
template <class Form> void rescale(Form& form, const FormSpec<Form>& layout, int pixelsPerInch) {
    Scaling scaling(layout.pixelsPerInch, layout.textHeight, pixelsPerInch);
    const TFont font = scaling.formFont(layout.font);
    scaling.measure(font);
    form.setFont(font);
    for (const ComponentSpec<Form>& c : layout.components)
        std::visit([&](auto slot) { rescaleControl(*(form.*slot), c, scaling); }, c.component);
    form.setClientSize(scaling.size(layout.clientWidth), scaling.size(layout.clientHeight));
}

template <class Form>
void createComponent(Form& form, const ComponentSpec<Form>& c, const Scaling& scaling,
                     const char* context) {
    std::visit(
        [&](auto slot) {
            using T = std::remove_pointer_t<std::remove_reference_t<decltype(form.*slot)>>;
            T* component = new T(&form);
            component->setName(c.name);
            form.*slot = component;
            loadProperties(*component, c, scaling, context);
        },
        c.component);
}

// One overload per component: the row's event becomes the event that component has.
template <class Form>
void bindEvents(TSpeedButton& button, const ComponentSpec<Form>& c, Form& form) {
    button.onClick = handler(form, c.onEvent);
}
template <class Form> void bindEvents(TEdit& edit, const ComponentSpec<Form>& c, Form& form) {
    edit.onChange = handler(form, c.onEvent);
    if (c.onDescribeField) {
        edit.onDescribe = [&form, d = c.onDescribeField](const TEdit& e) { return (form.*d)(e); };
        edit.describe();
    }
}
template <class Form> void bindEvents(TLabel& label, const ComponentSpec<Form>& c, Form& form) {
    label.onDblClick = handler(form, c.onEvent);
    if (c.onDescribe) {
        label.onDescribe = [&form, d = c.onDescribe](const TLabel& l) { return (form.*d)(l); };
        label.describe();
    }
}
/// The colour dialog answers whoever runs it, and has no events.
template <class Form> void bindEvents(TColorDialog&, const ComponentSpec<Form>&, Form&) {}

} // namespace layout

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
    for (const ComponentSpec<Form>& c : layout.components)
        layout::createComponent(form, c, scaling, layout.translationContext);

    // Events are bound only now, so loading the properties above fired none of them.
    for (const ComponentSpec<Form>& c : layout.components) {
        if (c.onEvent || c.onDescribe || c.onDescribeField)
            std::visit([&](auto slot) { layout::bindEvents(*(form.*slot), c, form); }, c.component);
    }
    form.densityRule = [&form, &layout](int ppi) { layout::rescale(form, layout, ppi); };
    for (const KeySpec<Form>& k : layout.keys)
        form.addShortCut(k.key, layout::handler(form, k.onPress));
    if (layout.onClose)
        form.onClose = [&form, h = layout.onClose](TObject* sender, TCloseAction& action) {
            (form.*h)(sender, action);
        };
    if (layout.onCreate) {
        form.onCreate = layout::handler(form, layout.onCreate);
        form.doCreate();
    }
}

} // namespace vcl
