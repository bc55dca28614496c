#pragma once

// The screen's density as a program aware of each monitor's sees it: declared at start, and
// followed as a window moves to a monitor of another density.

#include <windows.h>

#include <functional>

namespace vcl::win32 {

/// Tells the system that the program lays itself out for each monitor's density (per-monitor
/// v2), where the system knows that; for the system's one density where it knows only that.
void declareDensityAwareness();

/// The system's declarations, each empty where the system lacks it, most capable first.
struct DensityDeclarations {
    std::function<bool(HANDLE context)> setContext;     ///< SetProcessDpiAwarenessContext
    std::function<HRESULT(int awareness)> setAwareness; ///< shcore's SetProcessDpiAwareness
    std::function<bool()> setAware;                     ///< SetProcessDPIAware
};
inline const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(LONG_PTR(-4));
inline const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(LONG_PTR(-3));
/// The first of them the system takes.
void declareDensityAwareness(const DensityDeclarations& system);

/// The density the program's window went to last, in pixels per inch; 0 while it is on the one
/// it started on.
int movedDensity();
void setMovedDensity(int pixelsPerInch);

/// The system's fonts and metrics of window parts at `pixelsPerInch` (0: the start's).
bool nonClientMetrics(NONCLIENTMETRICSW& metrics, int pixelsPerInch);

} // namespace vcl::win32
