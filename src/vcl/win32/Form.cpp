#include "vcl/Form.h"

#include "vcl/WidgetSet.h"
#include "vcl/win32/Color.h"
#include "vcl/win32/Controls.h"
#include "vcl/win32/Density.h"
#include "vcl/win32/MouseRouting.h"
#include "vcl/win32/Native.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/ToolTips.h"
#include "vcl/win32/Window.h"
#include "vcl/win32/accessible/FormAccessibility.h"

#include <memory>
#include <vector>

namespace vcl::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"VclForm";

// The static's initialiser runs on the first call only, so further forms reuse the registered
// class.
void registerFormClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Messages sent while CreateWindowExW runs go to this default procedure, because the
        // constructor attaches the object and its own procedure only afterwards.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = moduleInstance();
        // A label takes a double-click, which the class must ask for.
        windowClass.style = CS_DBLCLKS;
        // The window stores no icon of its own: its title bar shows the program's.
        windowClass.hIcon = programIcon(false);
        windowClass.hIconSm = programIcon(true);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// WS_CLIPCHILDREN keeps the form's background and painted controls from being drawn over its child
// windows.
DWORD windowStyle(const ws::FormStyle& style) {
    DWORD s = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (style.systemMenu)
        s |= WS_SYSMENU;
    if (style.minimizeButton)
        s |= WS_MINIMIZEBOX;
    if (style.maximizeButton)
        s |= WS_MAXIMIZEBOX;
    if (!style.fixedSize)
        s |= WS_THICKFRAME;
    return s;
}

class FormHandle final : public ws::FormHandle, public FormWindow, public NativeWindow {
public:
    explicit FormHandle(ws::FormEvents events) : events_(std::move(events)) {
        registerFormClass();
        hwnd_ = CreateWindowExW(0, kFormClass, L"", windowStyle({}), CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, applicationWindow(), nullptr,
                                moduleInstance(), nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
        tips_ = std::make_unique<ToolTips>(hwnd_);
    }
    ~FormHandle() override {
        removeShortCuts(this);
        tips_.reset();
        if (hwnd_)
            DestroyWindow(hwnd_);
        if (brush_)
            DeleteObject(brush_);
    }

    HWND hwnd() const override { return hwnd_; }

    void setGeometry(TPoint frameTopLeft, ws::Size client, const ws::FormStyle& style) override {
        const DWORD s =
            windowStyle(style) | (DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE)) & WS_VISIBLE);
        SetWindowLongPtrW(hwnd_, GWL_STYLE, LONG_PTR(s));
        const RECT frame = frameAround(client, s);
        // The frame goes exactly where it is asked to, even partly off the screen.
        SetWindowPos(hwnd_, nullptr, frameTopLeft.x, frameTopLeft.y, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The frame for a client area of `client` in the style `s`: as the system adjusts it at the
    // start's density; past a move to another density, as the system draws the frame now, which
    // it has scaled to the new one (where it scales frames at all).
    RECT frameAround(ws::Size client, DWORD s) const {
        RECT frame{0, 0, client.width, client.height};
        if (density_) {
            RECT window{}, inside{};
            GetWindowRect(hwnd_, &window);
            GetClientRect(hwnd_, &inside);
            frame.right += (window.right - window.left) - inside.right;
            frame.bottom += (window.bottom - window.top) - inside.bottom;
            return frame;
        }
        AdjustWindowRectEx(&frame, s, FALSE, DWORD(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
        return frame;
    }

    TPoint frameTopLeft() const override {
        RECT frame{};
        GetWindowRect(hwnd_, &frame);
        return {frame.left, frame.top};
    }
    ws::Size clientSize() const override {
        RECT client{};
        GetClientRect(hwnd_, &client);
        return {client.right, client.bottom};
    }
    void setCaption(const std::string& utf8) override {
        SetWindowTextW(hwnd_, toWide(utf8).c_str());
    }
    void setColor(Rgb color) override {
        if (brush_)
            DeleteObject(brush_);
        brush_ = CreateSolidBrush(toColorRef(color));
        invalidate();
    }
    void show() override {
        // The field takes the focus once the window is up, not while it is being shown: a focus
        // set from inside the show is told to no reader (Wine 8 tells none).
        showing_ = true;
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        showing_ = false;
        if (focusTarget_ && GetActiveWindow() == hwnd_)
            SetFocus(focusTarget_);
        UpdateWindow(hwnd_);
        // The task-bar entry after the window: the user sees the window the sooner.
        showApplicationWindow();
    }
    void close() override { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }
    void addShortCut(TShortCut key, std::function<void()> pressed) override {
        win32::addShortCut(hwnd_, key, this, std::move(pressed));
    }

    void addWindowless(Windowless* control) override {
        windowless_.push_back(control);
        tips_->add(control);
    }
    void removeWindowless(Windowless* control) override {
        accessibility_.forget(*control);
        tips_->remove(control);
        std::erase(windowless_, control);
        mouse_.remove(control);
    }
    void setFocusTarget(HWND child) override { focusTarget_ = child; }
    void tooltipChanged(Windowless* control) override { tips_->update(control); }
    void accessibleChanged(const Windowless& control, DWORD event) const override {
        accessibility_.changed(control, event);
    }
    void accessibleChanged(HWND child, DWORD event) const override {
        accessibility_.changed(child, event);
    }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FormHandle*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self)
            return self->handle(hwnd, message, wParam, lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (mouse_.handle(hwnd_, message, wParam, lParam, *tips_))
            return 0;
        if (LRESULT result = 0; accessibility_.handle(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_ERASEBKGND:
            fillBackground(reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd_, &paint);
            paintControls(dc, paint.rcPaint);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            // The whole client area into the given context, as it shows on the screen.
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT client{};
            GetClientRect(hwnd_, &client);
            if (lParam & PRF_ERASEBKGND)
                fillBackground(dc);
            paintControls(dc, client);
            return 0;
        }
        case WM_NOTIFY:
            if (LRESULT result = 0; tips_->customDraw(lParam, result))
                return result;
            break;
        case WM_COMMAND:
            if (lParam)
                if (auto* child = reinterpret_cast<ChildWindow*>(
                        GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA)))
                    child->notified(HIWORD(wParam));
            return 0;
        case WM_ACTIVATE:
            // Only the entry field takes the focus, so every activation hands it there.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && focusTarget_) {
                if (!showing_)
                    SetFocus(focusTarget_);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (focusTarget_ && !showing_)
                SetFocus(focusTarget_);
            return 0;
        case WM_DPICHANGED: {
            // On a monitor of another density: laid out again as the form would come up there,
            // its frame's corner where the system suggests.
            const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
            density_ = LOWORD(wParam);
            setMovedDensity(density_);
            if (events_.densityChanged)
                events_.densityChanged(density_);
            tips_->setDensity(density_);
            SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            invalidate();
            return 0;
        }
        case WM_SYSCOLORCHANGE:
            events_.systemColorsChanged();
            invalidate();
            return 0;
        case WM_CLOSE: {
            // A close that comes while one is in hand (its credit box is up) is the same close:
            // one box, and one Enter ends it.
            if (closing_)
                return 0;
            closing_ = true;
            const bool hide = events_.closeQuery();
            closing_ = false;
            // A form that closes is hidden; its window goes with its component.
            if (hide)
                ShowWindow(hwnd_, SW_HIDE);
            return 0;
        }
        case WM_NCDESTROY:
            hwnd_ = nullptr;
            break;
        default:
            break;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    void fillBackground(HDC dc) const {
        RECT client{};
        GetClientRect(hwnd_, &client);
        FillRect(dc, &client, brush_);
    }
    void paintControls(HDC dc, const RECT& area) const {
        for (Windowless* control : windowless_) {
            RECT overlap{};
            const RECT painted = control->paintedRect();
            if (IntersectRect(&overlap, &area, &painted))
                control->paint(dc);
        }
    }

    ws::FormEvents events_;
    HWND hwnd_ = nullptr;
    HBRUSH brush_ = nullptr;
    std::vector<Windowless*> windowless_;
    std::unique_ptr<ToolTips> tips_;
    MouseRouting mouse_{windowless_};
    HWND focusTarget_ = nullptr;
    bool closing_ = false;
    bool showing_ = false;
    int density_ = 0; // 0: the one it started at
    FormAccessibility accessibility_{*this, windowless_};
};

} // namespace

// The form must have a handle; one that is no NativeWindow makes the reference cast throw
// std::bad_cast.
HWND nativeWindow(const TForm& form) {
    return dynamic_cast<const NativeWindow&>(*form.handle()).hwnd();
}

HWND nativeWidget(const TControl& control) {
    // The pointer cast gives null both for a missing handle and for one without a window.
    const auto* native = dynamic_cast<const NativeWindow*>(control.handle());
    return native ? native->hwnd() : nullptr;
}

} // namespace vcl::win32

namespace vcl::ws {

std::unique_ptr<FormHandle> createForm(FormEvents events) {
    return std::make_unique<win32::FormHandle>(std::move(events));
}

} // namespace vcl::ws
