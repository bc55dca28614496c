#pragma once

#include "vcl/ColorChoice.h"
#include "vcl/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vcl {

/// The colour-choice dialog component: remembers what the user confirmed, forgets what was
/// cancelled.
class TColorDialog : public TComponent {
public:
    /// Runs one dialog on a working copy; returns true when the user confirmed it.
    using Runner = std::function<bool(ColorChoice& working)>;

    explicit TColorDialog(TComponent* owner);

    Rgb color() const { return choice_.color; }
    void setColor(Rgb value);
    const std::array<Rgb, 16>& customColors() const { return choice_.customColors; }

    /// What the colour is for ("for the text colour"), which a screen reader says as the dialog
    /// opens; the dialog's title stays as it is.
    const std::string& description() const { return description_; }
    void setDescription(std::string_view description);

    /// How the dialog names a colour to a screen reader, where the back end's dialog names its
    /// boxes; unset, a colour is named by its channels.
    std::function<std::string(Rgb)> onNameColor;

    /// Shows the dialog modally; on confirm keeps its colour and custom colours, on cancel neither.
    bool Execute();

    /// Replaces the real dialog, so that a test can script a confirm or a cancel.
    void setRunner(Runner runner) { runner_ = std::move(runner); }

private:
    bool runDialog(ColorChoice& working);

    ColorChoice choice_;
    std::string description_;
    Runner runner_;
};

} // namespace vcl
