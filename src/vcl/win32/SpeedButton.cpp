/*
 * Draws a push button inside its form's window and runs one callback for a mouse click, a short
 * cut or an accessibility default action. A press sets pressed_ and inside_, moves keep inside_ up
 * to date, and a release over the button runs the callback. Changes of state only invalidate the
 * rectangle; paint() later draws from the two flags.
 */
#include "vcl/Translate.h"
#include "vcl/win32/Controls.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Text.h"

#include <oleacc.h>

#include <functional>

namespace vcl::win32 {
namespace {

// Painted by its form and fed its mouse: it has no window, so it can never take the focus.
class ButtonHandle final : public WindowlessHandle<ws::ButtonHandle> {
public:
    ButtonHandle(FormWindow& form, std::function<void()> clicked)
        : WindowlessHandle(form), clicked_(std::move(clicked)) {}
    // The registered short cut captures this, so it must go before the button does.
    ~ButtonHandle() override { removeShortCuts(this); }

    void paint(HDC dc) override {
        // The system's push-button face, in the button-face colour whatever the form's.
        RECT face = rect_;
        DrawFrameControl(dc, &face, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (shownPressed() ? DFCS_PUSHED : 0));
        const HGDIOBJ previous = SelectObject(dc, font_.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = rect_;
        if (shownPressed())
            OffsetRect(&text, 1, 1);
        DrawTextW(dc, caption_.c_str(), int(caption_.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
        SelectObject(dc, previous);
    }
    bool hit(POINT point) const override { return PtInRect(&rect_, point) != FALSE; }
    void mouseDown(POINT) override {
        pressed_ = true;
        inside_ = true;
        form_.invalidate(rect_);
    }
    void mouseMove(POINT point) override {
        const bool inside = hit(point);
        // Repaints only when the pointer crosses the button's edge, not on every move.
        if (inside == inside_)
            return;
        inside_ = inside;
        form_.invalidate(rect_);
    }
    void mouseUp(POINT point) override {
        // Worked out before mouseLost() clears pressed_. Pressed inside but released outside,
        // hit() is false and nothing runs; dragged out and back in before the release, it still
        // clicks.
        const bool click = pressed_ && hit(point);
        mouseLost();
        // Drawn up before the click runs, which may open a modal dialog.
        UpdateWindow(form_.hwnd());
        if (click && clicked_)
            clicked_();
    }
    void mouseLost() override {
        pressed_ = false;
        inside_ = false;
        form_.invalidate(rect_);
    }

    Accessibility accessibility() const override {
        Accessibility a =
            described(ROLE_SYSTEM_PUSHBUTTON, shownPressed() ? STATE_SYSTEM_PRESSED : 0);
        if (shortCut_.key)
            a.shortCut = shortCutText(shortCut_);
        // The word the system's own push buttons give, in the program's language.
        a.defaultAction = pressText();
        return a;
    }
    void doDefaultAction() override { click(); }

    void setShortCut(TShortCut key) override {
        shortCut_ = key;
        // The old entry goes first, so a second call replaces the key instead of adding another; a
        // key of 0 leaves the button with none.
        removeShortCuts(this);
        if (key.key)
            addShortCut(form_.hwnd(), key, this, [this] { click(); });
    }
    void click() {
        if (clicked_)
            clicked_();
    }

private:
    // Dragging off the button keeps pressed_ but shows the face up; coming back shows it down
    // again.
    bool shownPressed() const { return pressed_ && inside_; }

    static const std::wstring& pressText() {
        // Translated on the first call and kept for the rest of the run.
        static const std::wstring text = toWide(ws::translate("vcl", kPressAction));
        return text;
    }

    std::function<void()> clicked_;
    TShortCut shortCut_;
    bool pressed_ = false;
    bool inside_ = false;
};

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

std::unique_ptr<ButtonHandle> createButton(FormHandle& form, std::function<void()> clicked) {
    return std::make_unique<win32::ButtonHandle>(win32::formWindow(form), std::move(clicked));
}

} // namespace vcl::ws
