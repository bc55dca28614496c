// The pick on Windows: a top-most tool window over the virtual screen, showing it frozen with the
// lens beside the pointer. Its class is registered on the first pick, so start-up has none of it.

#include "vcl/WidgetSet.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"
#include "vcl/win32/accessible/FieldAccessibility.h"
#include "vcl/win32/pick/LensPaint.h"

#include <windowsx.h>

#include <memory>

namespace vcl::win32::pick {
namespace {

constexpr wchar_t kClass[] = L"QuorvelColorGenPick";
constexpr wchar_t kReadoutClass[] = L"QuorvelColorGenPickReadout";
// One id for the one timer: setting it again replaces the timer that is running.
constexpr UINT_PTR kAnnounceTimer = 1;

using vcl::pick::Key;

// The keypad's and the main keyboard's plus and minus have separate key codes, so both are listed.
Key keyOf(WPARAM key) {
    switch (key) {
    case VK_LEFT:
        return Key::left;
    case VK_RIGHT:
        return Key::right;
    case VK_UP:
        return Key::up;
    case VK_DOWN:
        return Key::down;
    case VK_ADD:
    case VK_OEM_PLUS:
        return Key::zoomIn;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        return Key::zoomOut;
    case VK_RETURN:
    case VK_SPACE:
        return Key::take;
    case VK_ESCAPE:
        return Key::cancel;
    default:
        return Key::other;
    }
}

// The caller owns the font and deletes it. On nullptr, SelectObject fails and the device context
// keeps the font it has.
HFONT messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    return nullptr;
}

// One pick from start to finish. Mouse messages go through windowProc() to handle(), keys are
// caught in run(), and both become a Step that apply() carries out. Whatever ends the pick goes
// through finish(), which sets over_ and so stops the loop in run(). Both windows hold a raw
// pointer to this object, so it can't be copied and must outlive them.
class Pick {
public:
    explicit Pick(const vcl::pick::PickWords& words) : words_(words), font_(messageFont()) {}
    // The windows go first: destroying them sends messages to the procedures above, which still
    // use the members. The font is deleted once no window can paint with it.
    ~Pick() {
        if (readout_)
            DestroyWindow(readout_);
        if (window_)
            DestroyWindow(window_);
        if (font_)
            DeleteObject(font_);
    }
    Pick(const Pick&) = delete;
    Pick& operator=(const Pick&) = delete;

    std::optional<Rgb> run();

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK readoutProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool create();
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void apply(const vcl::pick::Step& step);
    void finish(std::optional<Rgb> taken);
    void setPointer(TPoint screen);
    std::vector<std::wstring> lines() const;
    RECT lensRect() const;
    void paint();
    void pixelChanged();
    void tellReader();

    // Held by reference: the words must outlive the pick.
    const vcl::pick::PickWords& words_;
    // Filled as the object is constructed, before create() makes a window that would cover the
    // screen.
    FrozenScreen screen_;
    HFONT font_;
    HWND window_ = nullptr;
    HWND readout_ = nullptr;
    vcl::pick::Zoom zoom_;
    TPoint pointer_;
    vcl::pick::AnnounceThrottle throttle_;
    // Declared before accessibility_, whose constructor takes them: members are built in the order
    // of declaration.
    std::wstring name_, description_;
    FieldAccessibility accessibility_{name_, description_};
    // Stays empty when the pick is cancelled or can't start.
    std::optional<Rgb> taken_;
    bool over_ = false;
};

bool Pick::create() {
    // Both classes are registered once for the process. The result is kept, so after a failure
    // later picks give up here too.
    static const bool registered = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = windowProc;
        c.hInstance = moduleInstance();
        c.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        c.lpszClassName = kClass;
        WNDCLASSEXW r = c;
        r.lpfnWndProc = readoutProc;
        r.hCursor = nullptr;
        r.lpszClassName = kReadoutClass;
        return RegisterClassExW(&c) != 0 && RegisterClassExW(&r) != 0;
    }();
    if (!registered || screen_.empty())
        return false;
    // A popup has no frame, so the client's (0, 0) is the bounds' corner. The conversions between
    // window and screen coordinates in handle(), lensRect() and paint() rely on this.
    const TRect& b = screen_.bounds();
    const std::wstring title = toWide(words_.title);
    // Owned by the active window, so that it goes with it; a tool window, so no task bar lists it.
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, title.c_str(), WS_POPUP,
                              b.left, b.top, b.width, b.height, GetActiveWindow(), nullptr,
                              moduleInstance(), this);
    if (!window_)
        return false;
    // A child of one pixel that takes the keyboard focus and answers for accessibility, so a
    // screen reader has an object whose name can change with the colour.
    readout_ = CreateWindowExW(0, kReadoutClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, window_,
                               nullptr, moduleInstance(), this);
    return readout_ != nullptr;
}

// Runs its own message loop and returns when the pick is over; the thread's other windows still
// get their messages meanwhile.
std::optional<Rgb> Pick::run() {
    if (!create())
        return std::nullopt;
    POINT cursor{};
    GetCursorPos(&cursor);
    // Set directly, not through setPointer(): no lens has been drawn yet that would need erasing.
    pointer_ = vcl::pick::clampTo({cursor.x, cursor.y}, screen_.bounds());
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(readout_);
    SetCapture(window_);
    // The first pixel is announced at once, without asking the throttle.
    tellReader();
    MSG message;
    while (!over_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the pick with no colour.
        // The quit is posted again so that the loop outside this one sees it as well.
        if (got <= 0) {
            finish(std::nullopt);
            if (got == 0) // the quit is the program's, not ours
                PostQuitMessage(int(message.wParam));
            break;
        }
        // Keys are taken before dispatch, whichever of the thread's windows has the focus. System
        // keys are included, so Alt+F4 arrives as Key::other and doesn't reach DefWindowProcW,
        // which would close the window.
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            apply(vcl::pick::onKey(keyOf(message.wParam), GetKeyState(VK_SHIFT) < 0, zoom_));
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return taken_;
}

LRESULT CALLBACK Pick::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer passed to CreateWindowExW arrives here and is stored for the messages that
    // follow.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Pick*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // window_ is still null while CreateWindowExW runs, so messages sent during creation get the
    // default handling; handle() can then rely on window_ being set.
    if (self && hwnd == self->window_)
        return self->handle(message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Pick::readoutProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Pick*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    // Unlike windowProc(), this doesn't compare handles: the accessibility object is given hwnd
    // itself. What it doesn't handle gets the default treatment.
    if (self && self->accessibility_.handle(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Pick::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    using vcl::pick::Button;
    // Meaningful just for mouse moves and clicks, where lParam holds client coordinates. With the
    // bounds' left at -1920, a client x of 100 is -1820 on the screen. A wheel message carries
    // screen coordinates, and its case doesn't use this.
    const TPoint at{screen_.bounds().left + GET_X_LPARAM(lParam),
                    screen_.bounds().top + GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased: paint() covers the invalid area itself, and erasing
        // first would flicker.
        return 1;
    case WM_MOUSEMOVE:
        setPointer(at);
        return 0;
    case WM_LBUTTONDOWN:
        // Moves first, so that the colour taken is that of the pixel clicked, even if no move came
        // before the click.
        setPointer(at);
        apply(vcl::pick::onButton(Button::left));
        return 0;
    case WM_RBUTTONDOWN:
        apply(vcl::pick::onButton(Button::right));
        return 0;
    case WM_MOUSEWHEEL:
        // Whole notches: a delta of 240 gives 2 and -120 gives -1.
        apply(vcl::pick::onWheel(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, zoom_));
        return 0;
    case WM_TIMER:
        // A window timer repeats until it is killed, and one announcement is wanted.
        KillTimer(window_, kAnnounceTimer);
        if (throttle_.due(long(GetTickCount64())))
            tellReader();
        else if (throttle_.wait(long(GetTickCount64())) >= 0) // woken a little early
            SetTimer(window_, kAnnounceTimer, UINT(throttle_.wait(long(GetTickCount64())) + 1),
                     nullptr);
        return 0;
    // Whatever takes the pick away ends it, changing nothing: another window in front, the
    // mouse taken, the screens changed, the session ending, the owner gone.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            finish(std::nullopt);
        break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_DISPLAYCHANGE:
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
    case WM_CLOSE:
    case WM_DESTROY:
        finish(std::nullopt);
        break;
    default:
        break;
    }
    // Agrees to the session's end; the pick has nothing to save.
    if (message == WM_QUERYENDSESSION)
        return TRUE;
    // Not passed on, as DefWindowProcW would destroy the window; the destructor does that after
    // the loop has ended.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Pick::apply(const vcl::pick::Step& step) {
    using vcl::pick::Step;
    switch (step.outcome) {
    case Step::moved:
        setPointer({pointer_.x + step.by.x, pointer_.y + step.by.y});
        // Uses pointer_, not the sum above, because setPointer() has clamped it: a step left from
        // the leftmost pixel keeps the cursor there. The mouse move this causes finds the pointer
        // unchanged and does nothing.
        SetCursorPos(pointer_.x, pointer_.y);
        break;
    case Step::zoomed:
        // The lens changes size with the zoom, and lensRect() knows just the current one, so the
        // whole window is redrawn to remove the old lens.
        InvalidateRect(window_, nullptr, FALSE);
        break;
    case Step::taken:
        finish(screen_.at(pointer_));
        break;
    case Step::cancelled:
        finish(std::nullopt);
        break;
    case Step::nothing:
        break;
    }
}

void Pick::finish(std::optional<Rgb> taken) {
    if (over_)
        return;
    // Must come before the calls below: releasing the capture and hiding the window send
    // WM_CAPTURECHANGED and WM_ACTIVATE back into handle(), which calls finish() again with
    // nothing. Without the flag, that would wipe the colour just taken.
    over_ = true;
    taken_ = taken;
    if (GetCapture() == window_)
        ReleaseCapture();
    if (window_)
        ShowWindow(window_, SW_HIDE);
}

void Pick::setPointer(TPoint screen) {
    screen = vcl::pick::clampTo(screen, screen_.bounds());
    if (screen == pointer_)
        return;
    // lensRect() works from pointer_, so the old rectangle must be had before the pointer changes.
    // Both are invalidated: one to restore the screen under the old lens, one to draw the new.
    RECT before = lensRect();
    pointer_ = screen;
    RECT after = lensRect();
    InvalidateRect(window_, &before, FALSE);
    InvalidateRect(window_, &after, FALSE);
    pixelChanged();
}

// Each text function may be empty, and its line is then left out, which makes the lens smaller. A
// pixel that can't be read counts as black here.
std::vector<std::wstring> Pick::lines() const {
    const Rgb rgb = screen_.at(pointer_).value_or(Rgb(0));
    std::vector<std::wstring> out;
    if (words_.code)
        out.push_back(toWide(words_.code(rgb)));
    if (words_.channels)
        out.push_back(toWide(words_.channels(rgb)));
    return out;
}

RECT Pick::lensRect() const {
    const SIZE size = lensSize(zoom_, font_, lines());
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The nearest monitor to the pointer, so that the lens is placed within one monitor and not
    // across the whole virtual screen.
    GetMonitorInfoW(MonitorFromPoint(POINT{pointer_.x, pointer_.y}, MONITOR_DEFAULTTONEAREST),
                    &info);
    const RECT& m = info.rcMonitor;
    const TPoint at = vcl::pick::placeLens(pointer_, int(size.cx), int(size.cy),
                                           {m.left, m.top, m.right - m.left, m.bottom - m.top});
    const TRect& b = screen_.bounds();
    // From screen to window coordinates: with b.left at -1920, a lens at x = -1800 starts at 120
    // in the window.
    return {at.x - b.left, at.y - b.top, at.x - b.left + size.cx, at.y - b.top + size.cy};
}

void Pick::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const RECT& r = ps.rcPaint;
    // Source and target share the same corner, so the coordinates are equal. Just the invalid part
    // is copied, and BeginPaint clips the lens to it as well.
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, screen_.dc(), r.left, r.top,
           SRCCOPY);
    paintLens(dc, lensRect(), screen_, pointer_, zoom_, font_, lines());
    EndPaint(window_, &ps);
}

void Pick::pixelChanged() {
    const long now = long(GetTickCount64());
    // Either announces now or sets the timer for later. A further move restarts that timer, and
    // tellReader() reads the pointer when it runs, so a fast movement ends with the pixel where it
    // stopped.
    if (throttle_.changed(now))
        tellReader();
    else
        SetTimer(window_, kAnnounceTimer, UINT(throttle_.wait(now)), nullptr);
}

void Pick::tellReader() {
    const auto rgb = screen_.at(pointer_);
    if (!rgb || !words_.name || !readout_)
        return;
    // The name is changed before the event is sent, because a reader answers the event by asking
    // for the name.
    name_ = toWide(words_.name(*rgb));
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, readout_, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace
} // namespace vcl::win32::pick

namespace vcl::ws {

std::optional<Rgb> runScreenPick(const vcl::pick::PickWords& words) {
    // The constructor freezes the screen, and the destructor removes the windows before the caller
    // gets the result.
    vcl::win32::pick::Pick pick(words);
    return pick.run();
}

} // namespace vcl::ws
