#include "vcl/Layout.h"

#include "vcl/WidgetSet.h"

namespace vcl {

Scaling::Scaling(int designPixelsPerInch, int designTextHeight, int screenPixelsPerInch)
    : designPpi_(designPixelsPerInch), designTextHeight_(designTextHeight),
      screenPpi_(screenPixelsPerInch), textHeight_(designTextHeight) {}

TFont Scaling::formFont(TFont font) const {
    // From 96 to 144 pixels per inch, -11 becomes -16.5, rounded to -17.
    font.height = mulDiv(font.height, screenPpi_, designPpi_);
    return font;
}

void Scaling::measure(const TFont& scaledFormFont) {
    // At equal densities the designed height stays, so size() returns its input.
    if (screenPpi_ != designPpi_)
        textHeight_ = ws::textHeight(scaledFormFont);
}

int Scaling::size(int designed) const {
    return mulDiv(designed, textHeight_, designTextHeight_);
}

TFont Scaling::ownFont(TFont font) const {
    font.height = size(font.height);
    return font;
}

Scaling screenScaling(int designPixelsPerInch, int designTextHeight) {
    return Scaling(designPixelsPerInch, designTextHeight, ws::screenPixelsPerInch());
}

std::string translateStored(const char* context, std::string_view text) {
    return text.empty() ? std::string() : translate(context, std::string(text).c_str());
}

} // namespace vcl
