#pragma once

#include "vcl/Component.h"
#include "vcl/PickLens.h"
#include "vcl/Rgb.h"

#include <functional>
#include <optional>
#include <string>

namespace vcl {

/// What a pick shows and says in the user's language, a pixel named by `name` before its channels
/// (unset: by its channels alone); the screen pick's and the colour dialog's Pick alike.
pick::PickWords pickWords(std::function<std::string(Rgb)> name);

/// A colour taken off the screen through a lens: remembers the colour of the last pick taken.
class TScreenPick : public TComponent {
public:
    /// Runs one pick; the colour taken, or nothing when it was cancelled or cannot run here.
    using Runner = std::function<std::optional<Rgb>()>;

    explicit TScreenPick(TComponent* owner);

    Rgb color() const { return color_; }

    /// How a pixel's colour is written in the lens and named to a screen reader, before its
    /// channels; unset, by its channels alone.
    std::function<std::string(Rgb)> onNameColor;

    /// Runs a pick; true when the user took a colour. A pick asked for while one runs does
    /// nothing and returns false.
    bool Execute();
    bool running() const { return running_; }

    /// What a reader hears of a pixel: "0x12AB34AA: red 18, green 171, blue 52".
    std::string spokenPixel(Rgb rgb) const;

    /// Replaces the real pick, so that a test can script a take or a cancel.
    void setRunner(Runner runner) { runner_ = std::move(runner); }

private:
    Rgb color_ = 0;
    bool running_ = false;
    Runner runner_;
};

} // namespace vcl
