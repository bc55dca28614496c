#include "vcl/win32/Controls.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Text.h"

#include <oleacc.h>

namespace vcl::win32 {
namespace {

constexpr UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

// Painted by its form: its rectangle in its background colour, then its text.
class LabelHandle final : public WindowlessHandle<ws::LabelHandle> {
public:
    LabelHandle(FormWindow& form, std::function<void()> doubleClicked)
        : WindowlessHandle(form), doubleClicked_(std::move(doubleClicked)) {}

    void paint(HDC dc) override {
        const HBRUSH brush = CreateSolidBrush(background_);
        FillRect(dc, &rect_, brush);
        DeleteObject(brush);
        const HGDIOBJ previous = SelectObject(dc, font_.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text_);
        RECT r = rect_;
        DrawTextW(dc, caption_.c_str(), int(caption_.size()), &r, kTextFormat);
        SelectObject(dc, previous);
    }

    Accessibility accessibility() const override {
        return described(ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY);
    }

    bool doubleClicked(POINT point) override {
        if (!PtInRect(&rect_, point))
            return false;
        doubleClicked_();
        return true;
    }

    void setColors(ws::Rgb background, ws::Rgb text) override {
        background_ = background;
        text_ = text;
        form_.invalidate(rect_);
    }
    ws::Size textExtent() const override {
        const ScreenText screen(font_.get());
        SIZE extent{};
        GetTextExtentPoint32W(screen.dc(), caption_.c_str(), int(caption_.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.dc(), &metrics);
        return {int(extent.cx), int(metrics.tmHeight)};
    }

private:
    std::function<void()> doubleClicked_;
    COLORREF background_ = 0;
    COLORREF text_ = 0;
};

} // namespace

std::unique_ptr<ws::LabelHandle> createLabel(FormWindow& form,
                                             std::function<void()> doubleClicked) {
    return std::make_unique<LabelHandle>(form, std::move(doubleClicked));
}

} // namespace vcl::win32
