#include "vcl/ScreenPick.h"

#include "vcl/PickLens.h"
#include "vcl/Translate.h"
#include "vcl/WidgetSet.h"

namespace vcl {
namespace {

// Clears the flag however the pick ends, an exception included.
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

} // namespace

TScreenPick::TScreenPick(TComponent* owner) : TComponent(owner) {}

std::string TScreenPick::spokenPixel(Rgb rgb) const {
    return vcl::spokenPixel(rgb, onNameColor);
}

bool TScreenPick::Execute() {
    if (running_)
        return false;
    std::optional<Rgb> taken;
    {
        const RunningFlag flag(running_);
        if (runner_) {
            taken = runner_();
        } else {
            const auto code = onNameColor ? onNameColor : [](Rgb) { return std::string(); };
            taken = ws::runScreenPick(
                pick::PickWords{.title = translate("vcl", kPickTitle),
                                .name = [this](Rgb rgb) { return spokenPixel(rgb); },
                                .code = code,
                                .channels = spokenChannels});
        }
    }
    if (!taken)
        return false;
    const Rgb value = taken->plain();
    if (value != color_) {
        color_ = value;
        changed("Color");
    }
    return true;
}

} // namespace vcl
