#pragma once

#include <functional>
#include <string_view>

namespace vcl {

/// Shows `text` in a modal box captioned with the application title, with one OK button.
void ShowMessage(std::string_view text);

/// Replaces the real box, so that a test can see what would be shown without a modal loop.
using MessageRunner = std::function<void(std::string_view text)>;
void setMessageRunner(MessageRunner runner);

} // namespace vcl
