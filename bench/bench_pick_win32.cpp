// Prints what the screen pick costs on Windows (or under Wine): from the start of a pick to its
// window painted (the virtual screen read, the window made, shown and painted), the lens following
// one pointer move (its update and repaint), and the memory the picks leave behind. Each figure is
// the median of RUNS picks, after one to warm up.
//
//   bench_pick_win32.exe [RUNS] [MOVES]
#include "vcl/WidgetSet.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

LARGE_INTEGER frequency, started;
int moves = 200;
double shownMs = 0, moveMs = 0;

double msSince(const LARGE_INTEGER& from) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Polled from the pick's own message loop, every millisecond the system's timer allows: once the
// pick's window shows, it is painted, moved over, and ended with Esc. The poll's own interval is
// in the figure, an upper bound.
void CALLBACK poll(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND window = FindWindowW(L"QuorvelColorGenPick", nullptr);
    if (!window || !IsWindowVisible(window))
        return;
    KillTimer(nullptr, id);
    UpdateWindow(window);
    shownMs = msSince(started);
    std::vector<double> each;
    for (int i = 0; i < moves; ++i) {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(100 + i % 200, 100 + (i / 200) % 100));
        UpdateWindow(window);
        each.push_back(msSince(t));
    }
    moveMs = median(each);
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
}

long workingSetKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.WorkingSetSize / 1024);
}

void onePick() {
    QueryPerformanceCounter(&started);
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, poll);
    vcl::ws::runScreenPick({.title = "Pick a colour from the screen",
                            .name = [](vcl::Rgb) { return std::string("0x000000AA"); },
                            .code = [](vcl::Rgb) { return std::string("0x000000AA"); },
                            .channels = [](vcl::Rgb) { return std::string("red 0"); }});
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    moves = argc > 2 ? std::atoi(argv[2]) : 200;
    QueryPerformanceFrequency(&frequency);
    vcl::ws::initialize("bench_pick_win32");
    onePick();
    const long before = workingSetKiB();
    std::vector<double> shownAll, moveAll;
    for (int i = 0; i < runs; ++i) {
        onePick();
        shownAll.push_back(shownMs);
        moveAll.push_back(moveMs);
    }
    const long after = workingSetKiB();
    std::printf(
        "virtual screen %dx%d: pick to window painted %.1f ms, lens follows a move %.2f ms, "
        "working set after %d picks %+ld KiB\n",
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
        median(shownAll), median(moveAll), runs, after - before);
    return 0;
}
