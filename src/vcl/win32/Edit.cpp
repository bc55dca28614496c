#include "vcl/win32/Controls.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/Native.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/accessible/FieldAccessibility.h"

namespace vcl::win32 {
namespace {

// The system's entry field. Its notifications come back through its form; its own messages pass
// here first, for the focus and for the keys that a field outside a dialog would only beep at.
class EditHandle final : public ControlHandle<ws::EditHandle>,
                         public ChildWindow,
                         public NativeWindow {
public:
    EditHandle(FormWindow& form, std::function<void(std::string)> edited)
        : form_(form), edited_(std::move(edited)) {
        hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                form.hwnd(), nullptr, moduleInstance(), nullptr);
        // No limit: zero lifts it to the most the control can hold.
        SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<ChildWindow*>(this)));
        SetPropW(hwnd_, kSelf, this);
        systemProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc)));
        form_.setFocusTarget(hwnd_);
    }
    ~EditHandle() override {
        form_.setFocusTarget(nullptr);
        if (hwnd_)
            DestroyWindow(hwnd_);
    }

    HWND hwnd() const override { return hwnd_; }

    void setBounds(const TRect& r) override {
        MoveWindow(hwnd_, r.left, r.top, r.width, r.height, TRUE);
    }
    void setFont(const TFont& font) override {
        HFONT next = createFont(font);
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(next), TRUE);
        font_.reset(next);
    }
    void setText(const std::string& utf8) override {
        // The field reports the text it is given as a change, inside this call: not an edit.
        pushing_ = true;
        SetWindowTextW(hwnd_, toWide(utf8).c_str());
        pushing_ = false;
    }

    void setAccessibleDescription(const std::string& utf8) override {
        std::wstring description = toWide(utf8);
        if (description == accessibleDescription_)
            return;
        accessibleDescription_ = std::move(description);
        form_.accessibleChanged(hwnd_, EVENT_OBJECT_DESCRIPTIONCHANGE);
    }

    void notified(WORD code) override {
        if (code != EN_CHANGE)
            return;
        // The system's field tells no reader of a new text here (Wine's not at all); typed or
        // set, it is told once.
        form_.accessibleChanged(hwnd_, EVENT_OBJECT_VALUECHANGE);
        if (pushing_ || !edited_)
            return;
        std::wstring text(std::size_t(GetWindowTextLengthW(hwnd_)), L'\0');
        const int length = GetWindowTextW(hwnd_, text.data(), int(text.size() + 1));
        text.resize(std::size_t(length));
        edited_(toUtf8(text));
    }

private:
    static constexpr wchar_t kSelf[] = L"VclEdit";

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<EditHandle*>(GetPropW(hwnd, kSelf));
        const WNDPROC system = self->systemProc_;
        if (LRESULT result = 0; self->accessibility_.handle(hwnd, message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_SETFOCUS: {
            const LRESULT result = CallWindowProcW(system, hwnd, message, wParam, lParam);
            // The whole text is selected the first time only; afterwards the user's selection
            // stays as it was left.
            if (!self->focusedBefore_) {
                self->focusedBefore_ = true;
                SendMessageW(hwnd, EM_SETSEL, 0, -1);
            }
            return result;
        }
        case WM_CHAR:
            if (wParam == L'\t' || wParam == L'\r' || wParam == 0x1B)
                return 0;
            // Ctrl+A, which the classic field takes for nothing, selects the whole text.
            if (wParam == 0x01) {
                SendMessageW(hwnd, EM_SETSEL, 0, -1);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemovePropW(hwnd, kSelf);
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
            self->hwnd_ = nullptr;
            break;
        default:
            break;
        }
        return CallWindowProcW(system, hwnd, message, wParam, lParam);
    }

    FormWindow& form_;
    std::function<void(std::string)> edited_;
    HWND hwnd_ = nullptr;
    WNDPROC systemProc_ = nullptr;
    FontHolder font_;
    bool pushing_ = false;
    bool focusedBefore_ = false;
    FieldAccessibility accessibility_{accessibleName_, accessibleDescription_};
};

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

std::unique_ptr<EditHandle> createEdit(FormHandle& form, std::function<void(std::string)> edited) {
    return std::make_unique<win32::EditHandle>(win32::formWindow(form), std::move(edited));
}

} // namespace vcl::ws
