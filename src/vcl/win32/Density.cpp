#include "vcl/win32/Density.h"

namespace vcl::win32 {
namespace {

// Looked up by name, never imported: a system without them runs the same .exe.
template <class Function> Function systemFunction(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        return nullptr;
    // Through a plain function pointer: GetProcAddress's type fits no real signature.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

int& moved() {
    static int pixelsPerInch = 0;
    return pixelsPerInch;
}

} // namespace

void declareDensityAwareness(const DensityDeclarations& system) {
    // Windows 10 1703 and later: each monitor's density, frames and dialogs included; 1607, and
    // Wine 8, only the first version of it, the same as Windows 8.1's below but with no library
    // to load for it.
    if (system.setContext &&
        (system.setContext(kPerMonitorAwareV2) || system.setContext(kPerMonitorAware)))
        return;
    // Windows 8.1: each monitor's density, in a library of its own.
    constexpr int kProcessPerMonitorAware = 2;
    if (system.setAwareness && SUCCEEDED(system.setAwareness(kProcessPerMonitorAware)))
        return;
    // Older: the system's one density, which the forms scale themselves by; without this the
    // system would report 96 and stretch the finished window instead.
    if (system.setAware)
        system.setAware();
}

void declareDensityAwareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    using SetAwareness = HRESULT(WINAPI*)(int);
    static const auto setContext =
        systemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext");
    declareDensityAwareness(
        {.setContext = setContext ? [](HANDLE context) {
             // Refused as declared already (by a manifest, or by a system that declares it for
             // every program, as Wine 8 does): it stays, and no older declaration would change it.
             return setContext(context) != FALSE || GetLastError() == ERROR_ACCESS_DENIED;
         }
                                  : std::function<bool(HANDLE)>(),
         // The library is loaded only where it is asked.
         .setAwareness = [](int awareness) -> HRESULT {
             HMODULE shcore = LoadLibraryW(L"shcore.dll");
             const auto set = shcore ? reinterpret_cast<SetAwareness>(reinterpret_cast<void (*)()>(
                                           GetProcAddress(shcore, "SetProcessDpiAwareness")))
                                     : nullptr;
             return set ? set(awareness) : E_NOTIMPL;
         },
         .setAware = [] { return SetProcessDPIAware() != FALSE; }});
}

int movedDensity() {
    return moved();
}

void setMovedDensity(int pixelsPerInch) {
    moved() = pixelsPerInch;
}

bool nonClientMetrics(NONCLIENTMETRICSW& metrics, int pixelsPerInch) {
    metrics = {};
    metrics.cbSize = sizeof metrics;
    using Get = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto getForDpi = systemFunction<Get>(L"user32.dll", "SystemParametersInfoForDpi");
    if (pixelsPerInch > 0 && getForDpi &&
        getForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(pixelsPerInch)))
        return true;
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
}

} // namespace vcl::win32
