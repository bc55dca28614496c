#pragma once

#include <Qt>

namespace vcl::qt {

/// A fixed-size dialog with a title, a system menu and a close button, and no other buttons.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace vcl::qt
