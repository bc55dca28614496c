/*
 * Runs one colour pick at a time and remembers the last colour taken. Execute asks the injected
 * runner if there is one, else the back end, which gets its texts and callbacks from pickWords. A
 * cancelled pick leaves the stored colour alone.
 */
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

pick::PickWords pickWords(std::function<std::string(Rgb)> name) {
    // Calling an empty std::function throws, so an unset name yields an empty line instead.
    const auto code = name ? name : [](Rgb) { return std::string(); };
    return {.title = translate("vcl", kPickTitle),
            .name = [name](Rgb rgb) { return spokenPixel(rgb, name); },
            .code = code,
            .channels = spokenChannels};
}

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
            taken = ws::runScreenPick(pickWords(onNameColor));
        }
    }
    if (!taken)
        return false;
    // Without the top byte, 0xFF0080FF equals a stored 0x0080FF and reports no change.
    const Rgb value = taken->plain();
    if (value != color_) {
        color_ = value;
        changed("Color");
    }
    return true;
}

} // namespace vcl
