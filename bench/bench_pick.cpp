// Prints what the screen pick costs on the X server it runs on: from the start of a pick to its
// window painted on the screen (the whole desktop read, the window made, shown and painted), the
// lens following one pointer move (its update and repaint), and the memory the pick leaves behind
// once it is over. Each figure is the median of RUNS picks, after one to warm up.
//
//   bench_pick [RUNS] [MOVES]
#include "vcl/qt/pick/PickWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long rssKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

struct Pick {
    double shownMs = 0;
    double moveMs = 0;
};

Pick onePick(int moves) {
    using namespace vcl::qt::pick;
    const vcl::pick::PickWords words{
        .title = "Pick a colour from the screen",
        .name = [](vcl::Rgb) { return std::string("0x000000AA: red 0, green 0, blue 0"); },
        .code = [](vcl::Rgb) { return std::string("0x000000AA"); },
        .channels = [](vcl::Rgb) { return std::string("red 0, green 0, blue 0"); }};
    Pick p;
    const auto start = Clock::now();
    PickWindow window(FrozenDesktop::grab(), words);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    window.repaint();
    p.shownMs = msSince(start);

    std::vector<double> each;
    const QPoint from = window.pointer();
    for (int i = 0; i < moves; ++i) {
        const auto t = Clock::now();
        window.setPointer(from + QPoint(i % 200, (i / 200) % 100));
        window.repaint(window.lensRect().adjusted(-60, -60, 60, 60));
        each.push_back(msSince(t));
    }
    p.moveMs = median(each);
    window.cancel();
    return p;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 200;
    QApplication app(argc, argv);
    onePick(moves); // warm up: fonts, the platform's own caches
    QCoreApplication::processEvents();
    const long before = rssKiB();
    std::vector<double> shown, move;
    for (int i = 0; i < runs; ++i) {
        const Pick p = onePick(moves);
        QCoreApplication::processEvents();
        shown.push_back(p.shownMs);
        move.push_back(p.moveMs);
    }
    const long after = rssKiB();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("screen %dx%d: pick to window painted %.1f ms, lens follows a move %.2f ms, "
                "RSS after %d picks %+ld KiB\n",
                screen.width(), screen.height(), median(shown), median(move), runs, after - before);
    return 0;
}
