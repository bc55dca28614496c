#include "vcl/WidgetSet.h"
#include "vcl/win32/Density.h"
#include "vcl/win32/Screen.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Window.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace vcl::win32 {
namespace {

// The system's own message box wraps its text wherever it sees fit; this one wraps at half the
// screen, so its one line of text stays one line.
constexpr int kTextId = 100;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kButtonClass = 0x0080;

struct Message {
    std::wstring caption;
    std::wstring text;
    HWND owner = nullptr;
    HFONT font = nullptr;
};

// A dialog template in memory: sizes and places come later, in pixels, when the font is known.
class DialogTemplate {
public:
    explicit DialogTemplate(DWORD style) {
        DLGTEMPLATE dialog{};
        dialog.style = style;
        dialog.cdit = 0;
        append(&dialog, sizeof dialog);
        word(0); // no menu
        word(0); // the dialog class
        word(0); // no title yet
    }

    void addItem(DWORD style, WORD id, WORD windowClass, const wchar_t* title) {
        align();
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.id = id;
        append(&item, sizeof item);
        word(0xFFFF);
        word(windowClass);
        append(title, (std::wcslen(title) + 1) * sizeof(wchar_t));
        word(0); // no creation data
        ++reinterpret_cast<DLGTEMPLATE*>(bytes_)->cdit;
    }

    const DLGTEMPLATE* get() {
        align();
        return reinterpret_cast<const DLGTEMPLATE*>(bytes_);
    }

private:
    void append(const void* data, std::size_t size) {
        if (used_ + size > sizeof bytes_)
            return;
        std::memcpy(bytes_ + used_, data, size);
        used_ += size;
    }
    void word(WORD w) { append(&w, sizeof w); }
    void align() { used_ = (used_ + 3) & ~std::size_t(3); }

    // Room for a box and its two controls, whose texts are set when it opens.
    alignas(4) unsigned char bytes_[256] = {};
    std::size_t used_ = 0;
};

// Lays the box out in the message font: the text wrapped at half the monitor's width, the OK
// button centred under it, the whole box centred on the monitor.
void layOut(HWND dialog, const Message& message) {
    HWND text = GetDlgItem(dialog, kTextId);
    HWND ok = GetDlgItem(dialog, IDOK);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(message.font), FALSE);
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(message.font), FALSE);
    SetWindowTextW(text, message.text.c_str());

    const RECT monitor = monitorOf(message.owner);
    HDC dc = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(dc, message.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT wrapped{0, 0, (monitor.right - monitor.left) / 2, 0};
    DrawTextW(dc, message.text.c_str(), int(message.text.size()), &wrapped,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SIZE alphabet{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &alphabet);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);

    // Spacing and the button in dialog units of the message font.
    const int unitX = std::max(1, int((alphabet.cx / 26 + 1) / 2));
    const int unitY = std::max(1, int(metrics.tmHeight));
    const int margin = MulDiv(8, unitX, 4) + 4;
    const int buttonWidth = MulDiv(50, unitX, 4);
    const int buttonHeight = MulDiv(14, unitY, 8);
    const int textWidth = wrapped.right - wrapped.left;
    const int textHeight = wrapped.bottom - wrapped.top;
    const int clientWidth = std::max(textWidth, buttonWidth) + 2 * margin;
    const int clientHeight = margin + textHeight + margin + buttonHeight + margin;

    MoveWindow(text, margin, margin, textWidth, textHeight, FALSE);
    MoveWindow(ok, (clientWidth - buttonWidth) / 2, margin + textHeight + margin, buttonWidth,
               buttonHeight, FALSE);
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    placeOnMonitorOf(dialog, message.owner, 2);
}

INT_PTR CALLBACK messageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    KeptActivation::handle(dialog, message, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        const auto* box = reinterpret_cast<const Message*>(lParam);
        SetWindowTextW(dialog, box->caption.c_str());
        layOut(dialog, *box);
        SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
        return TRUE;
    }
    case WM_COMMAND:
        // OK, Enter and Esc all end it the same way.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

// At the density of the monitor the program's window is on.
HFONT messageFont() {
    NONCLIENTMETRICSW metrics{};
    if (nonClientMetrics(metrics, movedDensity()))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    return nullptr;
}

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

void showMessage(const std::string& caption, const std::string& text) {
    using namespace win32;
    Message message{toWide(caption), toWide(text), GetActiveWindow(), messageFont()};
    if (!message.owner)
        message.owner = frontWindow();
    // No icon: a modal frame carries none.
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    dialog.addItem(SS_LEFT | SS_NOPREFIX, kTextId, kStaticClass, L"");
    // The Qt back end's box has the same button, and its translation serves both.
    const std::wstring ok = toWide(translate("vcl::qt::MessageDialog", "OK"));
    dialog.addItem(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, kButtonClass, ok.c_str());
    {
        const KeptActivation kept(message.owner);
        DialogBoxIndirectParamW(moduleInstance(), dialog.get(), message.owner, messageProc,
                                reinterpret_cast<LPARAM>(&message));
    }
    if (message.font)
        DeleteObject(message.font);
}

} // namespace vcl::ws
