#include "vcl/win32/ToolTips.h"

#include "vcl/win32/Density.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace vcl::win32 {
namespace {

using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// The common controls' library is loaded when the first tooltip may be wanted, not at start-up.
// Without a manifest the system gives its classic version, which draws the classic tooltip.
bool registerToolTipClass() {
    static const bool registered = [] {
        HMODULE library = LoadLibraryW(L"comctl32.dll");
        if (!library)
            return false;
        // Through a plain function pointer: GetProcAddress's type fits no real signature.
        const auto init = reinterpret_cast<InitFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(library, "InitCommonControlsEx")));
        const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        return init && init(&classes);
    }();
    return registered;
}

// The classic library takes the structure only in its older size, without the last member.
TTTOOLINFOW toolOf(HWND form, const Windowless* control) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

// How far any letter, digit or sign of the Latin or Cyrillic letters the hints are written in
// draws past its advance in `font`.
int rightOverhang(HFONT font) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    int most = 0;
    for (const auto& [first, last] : {std::pair<UINT, UINT>{0x20, 0x7E}, {0x400, 0x45F}}) {
        ABC widths[0x60] = {};
        if (GetCharABCWidthsW(dc, first, last, widths))
            for (UINT c = 0; c <= last - first; ++c)
                most = std::max(most, -widths[c].abcC);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return most + int(metrics.tmOverhang);
}

} // namespace

bool ToolTips::customDraw(LPARAM lParam, LRESULT& result) const {
    auto* draw = reinterpret_cast<NMTTCUSTOMDRAW*>(lParam);
    if (!tip_ || draw->nmcd.hdr.hwndFrom != tip_ || draw->nmcd.hdr.code != NM_CUSTOMDRAW)
        return false;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        draw->uDrawFlags |= DT_NOCLIP;
    result = CDRF_DODEFAULT;
    return true;
}

ToolTips::~ToolTips() {
    if (tip_ && IsWindow(tip_))
        DestroyWindow(tip_);
    if (font_)
        DeleteObject(font_);
}

void ToolTips::setDensity(int pixelsPerInch) {
    NONCLIENTMETRICSW metrics{};
    if (!nonClientMetrics(metrics, pixelsPerInch))
        return;
    HFONT next = CreateFontIndirectW(&metrics.lfStatusFont);
    if (!next)
        return;
    if (tip_) {
        SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(next), FALSE);
        fitMargin();
    }
    if (font_)
        DeleteObject(font_);
    font_ = next;
}

// The control fits its text to the glyphs' advances and clips it there, cutting the ink a
// substituted face puts past the last one: room for it on the right, and drawn unclipped
// (customDraw()).
void ToolTips::fitMargin() {
    RECT margin{};
    SendMessageW(tip_, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    margin.right -= overhang_;
    overhang_ = rightOverhang(reinterpret_cast<HFONT>(SendMessageW(tip_, WM_GETFONT, 0, 0)));
    margin.right += overhang_;
    SendMessageW(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
}

void ToolTips::relay(UINT message, WPARAM wParam, LPARAM lParam,
                     const std::vector<Windowless*>& controls) {
    if (!tried_)
        create(controls);
    if (!tip_)
        return;
    MSG relayed{};
    relayed.hwnd = form_;
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    relayed.time = DWORD(GetMessageTime());
    const DWORD at = GetMessagePos();
    relayed.pt = POINT{short(LOWORD(at)), short(HIWORD(at))};
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void ToolTips::create(const std::vector<Windowless*>& controls) {
    tried_ = true;
    if (!registerToolTipClass())
        return;
    // Owned by the form: above it, and gone with it.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_,
                           nullptr, moduleInstance(), nullptr);
    if (!tip_)
        return;
    // A hint breaks into lines where it says, never elsewhere: the widest is the screen's width.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    if (font_)
        SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    fitMargin();
    for (const Windowless* control : controls)
        add(control);
}

void ToolTips::add(const Windowless* control) {
    if (!tip_)
        return;
    TTTOOLINFOW tool = toolOf(form_, control);
    tool.rect = control->rect();
    // The control copies the text.
    tool.lpszText = const_cast<wchar_t*>(control->hint().c_str());
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::update(const Windowless* control) {
    if (!tip_)
        return;
    TTTOOLINFOW tool = toolOf(form_, control);
    tool.rect = control->rect();
    SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Shown at the time, the tip takes the new text at once.
    tool.lpszText = const_cast<wchar_t*>(control->hint().c_str());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::remove(const Windowless* control) {
    if (!tip_)
        return;
    TTTOOLINFOW tool = toolOf(form_, control);
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace vcl::win32
