#include "vcl/WidgetSet.h"

namespace vcl::ws {

std::optional<Rgb> runScreenPick(const vcl::pick::PickWords&) {
    return std::nullopt;
}

} // namespace vcl::ws
