#include "vcl/win32/Color.h"
#include "vcl/win32/Controls.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Text.h"

#include <oleacc.h>

#include <algorithm>
#include <optional>

namespace vcl::win32 {
namespace {

// DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

// Painted by its form: its rectangle in its background colour, then its text.
class LabelHandle final : public WindowlessHandle<ws::LabelHandle> {
public:
    LabelHandle(FormWindow& form, std::function<void()> doubleClicked)
        : WindowlessHandle(form), doubleClicked_(std::move(doubleClicked)) {}
    ~LabelHandle() override { removeShortCuts(this); }

    void paint(HDC dc) override {
        const HBRUSH brush = CreateSolidBrush(background_);
        FillRect(dc, &rect_, brush);
        DeleteObject(brush);
        const HGDIOBJ previous = SelectObject(dc, font_.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text_);
        // Unclipped: a glyph whose ink reaches past its advance keeps every column, in the
        // margin paintedRect() adds.
        RECT r = rect_;
        DrawTextW(dc, caption_.c_str(), int(caption_.size()), &r, kTextFormat | DT_NOCLIP);
        SelectObject(dc, previous);
    }

    RECT paintedRect() const override {
        if (!overhang_)
            overhang_ = measureOverhang();
        return RECT{rect_.left - overhang_->left, rect_.top, rect_.right + overhang_->right,
                    rect_.bottom};
    }

    Accessibility accessibility() const override {
        Accessibility a = described(ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY);
        if (shortCut_.key)
            a.shortCut = shortCutText(shortCut_);
        return a;
    }
    void setShortCut(TShortCut key) override {
        shortCut_ = key;
        removeShortCuts(this);
        if (key.key)
            addShortCut(form_.hwnd(), key, this, doubleClicked_);
    }

    bool doubleClicked(POINT point) override {
        if (!PtInRect(&rect_, point))
            return false;
        doubleClicked_();
        // True ends the form's search, so the double-click is not treated as another press.
        return true;
    }

    void setColors(Rgb background, Rgb text) override {
        background_ = toColorRef(background);
        text_ = toColorRef(text);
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
    struct Overhang {
        int left = 0;
        int right = 0;
    };

    void textChanged() override { overhang_.reset(); }

    // How far the text's ink goes past its advance on either side: the first glyph's may start
    // before its origin, the last one's end past its advance (a substituted TrueType face does
    // this); a face without these widths draws within its advances.
    Overhang measureOverhang() const {
        if (caption_.empty() || !font_.get())
            return {};
        const ScreenText screen(font_.get());
        Overhang o;
        ABC first{}, last{};
        if (GetCharABCWidthsW(screen.dc(), caption_.front(), caption_.front(), &first) &&
            GetCharABCWidthsW(screen.dc(), caption_.back(), caption_.back(), &last)) {
            o.left = std::max(0, -first.abcA);
            o.right = std::max(0, -last.abcC);
        }
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.dc(), &metrics);
        o.right += metrics.tmOverhang;
        return o;
    }

    std::function<void()> doubleClicked_;
    TShortCut shortCut_;
    mutable std::optional<Overhang> overhang_;
    COLORREF background_ = 0;
    COLORREF text_ = 0;
};

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

std::unique_ptr<LabelHandle> createLabel(FormHandle& form, std::function<void()> doubleClicked) {
    return std::make_unique<win32::LabelHandle>(win32::formWindow(form), std::move(doubleClicked));
}

} // namespace vcl::ws
