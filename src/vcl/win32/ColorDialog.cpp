#include "vcl/WidgetSet.h"
#include "vcl/win32/Color.h"
#include "vcl/win32/Screen.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>

namespace vcl::win32 {
namespace {

// Places the dialog on the monitor of the window that was active when it opened, and hands that
// window the activation back when it goes.
UINT_PTR CALLBACK placeColorDialog(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    KeptActivation::handle(dialog, message, lParam);
    if (message == WM_INITDIALOG) {
        const auto* choose = reinterpret_cast<const CHOOSECOLORW*>(lParam);
        placeOnMonitorOf(dialog, reinterpret_cast<HWND>(choose->lCustData), 3);
        return TRUE;
    }
    return FALSE;
}

using ChooseColorFunction = BOOL(WINAPI*)(LPCHOOSECOLORW);

// The common dialogs' library is loaded the first time the dialog opens, not at start-up, where
// it and what it pulls in would cost every run that never opens it.
ChooseColorFunction chooseColor() {
    static const ChooseColorFunction function = []() -> ChooseColorFunction {
        HMODULE library = LoadLibraryW(L"comdlg32.dll");
        if (!library)
            return nullptr;
        // Through a plain function pointer: GetProcAddress's type fits no real signature.
        return reinterpret_cast<ChooseColorFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(library, "ChooseColorW")));
    }();
    return function;
}

} // namespace
} // namespace vcl::win32

namespace vcl::ws {

// The system's dialog has no place for a description of what it is for, and names its boxes itself.
bool runColorDialog(ColorChoice& working, const std::string&, const ColorWords&) {
    COLORREF custom[16];
    std::transform(working.customColors.begin(), working.customColors.end(), custom,
                   win32::toColorRef);
    HWND owner = GetActiveWindow();

    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = win32::toColorRef(working.color);
    choose.lpCustColors = custom;
    // No options of its own: the short form, opened on the current colour.
    choose.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    choose.lCustData = reinterpret_cast<LPARAM>(owner);
    choose.lpfnHook = win32::placeColorDialog;
    const win32::ChooseColorFunction run = win32::chooseColor();
    const bool confirmed = [&] {
        const win32::KeptActivation kept(owner);
        return run && run(&choose);
    }();
    if (!confirmed)
        return false;
    working.color = win32::fromColorRef(choose.rgbResult).plain();
    std::transform(std::begin(custom), std::end(custom), working.customColors.begin(),
                   win32::fromColorRef);
    return true;
}

} // namespace vcl::ws
