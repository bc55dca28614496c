#include "vcl/qt/desktop/DesktopTheme.h"

#include <utility>

namespace vcl::qt::desktop {
namespace {

// The palettes the GTK theme gives, read off it colour by colour, and those of GTK's own
// HighContrast themes (GTK 3.24), read off their style sheets; the inactive group is the active
// one. The inverse theme's selection is GNOME's light blue with black text: its own dark blue
// stands out of the field by 1.6:1 only.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb dark, darkDisabled;
    QRgb contrast, contrastDisabled;
    QRgb inverse, inverseDisabled;
};
constexpr RoleColours roleColours[] = {
    {QPalette::WindowText, 0xfff0f0f0, 0xff828282, 0xff272c2e, 0xff929495, 0xfff3f3f1, 0xff919191},
    {QPalette::Button, 0xff323232, 0xff323232, 0xfffdfdfc, 0xfffefefd, 0xff303030, 0xff2f2f2f},
    {QPalette::Light, 0xff4b4b4b, 0xff4b4b4b, 0xffffffff, 0xffffffff, 0xff919191, 0xff919191},
    {QPalette::Midlight, 0xff2a2a2a, 0xff2a2a2a, 0xfff6f5f4, 0xfff6f5f4, 0xff3a3a3a, 0xff3a3a3a},
    {QPalette::Dark, 0xff212121, 0xffbebebe, 0xff877b6e, 0xff877b6e, 0xff686868, 0xff686868},
    {QPalette::Mid, 0xff262626, 0xff262626, 0xff877b6e, 0xff877b6e, 0xff686868, 0xff686868},
    {QPalette::Text, 0xfff0f0f0, 0xff828282, 0xff000000, 0xff929495, 0xffffffff, 0xff919191},
    {QPalette::BrightText, 0xff4b4b4b, 0xff4b4b4b, 0xffffffff, 0xffffffff, 0xff000000, 0xff000000},
    {QPalette::ButtonText, 0xfff0f0f0, 0xff828282, 0xff272c2e, 0xff929495, 0xfff3f3f1, 0xff919191},
    {QPalette::Base, 0xff242424, 0xff323232, 0xffffffff, 0xffffffff, 0xff2d2d2d, 0xff2d2d2d},
    {QPalette::Window, 0xff323232, 0xff323232, 0xfffdfdfc, 0xfffefefd, 0xff303030, 0xff2f2f2f},
    {QPalette::Shadow, 0xff191919, 0xff252525, 0xff000000, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff1b6acb, 0xff929495, 0xff62a0ea, 0xff919191},
    {QPalette::HighlightedText, 0xfff0f0f0, 0xfff0f0f0, 0xffffffff, 0xffffffff, 0xff000000,
     0xff000000},
    {QPalette::Link, 0xff308cc6, 0xff308cc6, 0xff1b6acb, 0xff1b6acb, 0xff62a0ea, 0xff62a0ea},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xff15539e, 0xff15539e, 0xff99c1f1, 0xff99c1f1},
    {QPalette::AlternateBase, 0xff2b2b2b, 0xff2b2b2b, 0xfff6f5f4, 0xfff6f5f4, 0xff363636,
     0xff363636},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000},
    // GTK draws every tooltip white on black, the high-contrast ones too.
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xff000000, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::PlaceholderText, 0x80f0f0f0, 0x80f0f0f0, 0xff5e6163, 0xff929495, 0xffb8b8b8,
     0xff919191},
};

template <class Pick> QPalette paletteFromTable(Pick pick) {
    QPalette palette;
    for (const RoleColours& r : roleColours) {
        const auto [active, disabled] = pick(r);
        palette.setColor(QPalette::Active, r.role, QColor::fromRgba(active));
        palette.setColor(QPalette::Inactive, r.role, QColor::fromRgba(active));
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(disabled));
    }
    return palette;
}

} // namespace

QPalette darkPalette() {
    return paletteFromTable([](const RoleColours& r) { return std::pair(r.dark, r.darkDisabled); });
}

QPalette highContrastPalette(bool inverse) {
    return paletteFromTable([inverse](const RoleColours& r) {
        return inverse ? std::pair(r.inverse, r.inverseDisabled)
                       : std::pair(r.contrast, r.contrastDisabled);
    });
}

} // namespace vcl::qt::desktop
