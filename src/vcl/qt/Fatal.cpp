#include "vcl/qt/Fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vcl::qt {

std::string& programName() {
    static std::string name = "program";
    return name;
}

void reportFatal(const char* what) {
    static std::atomic_flag written = ATOMIC_FLAG_INIT;
    if (written.test_and_set())
        return;
    std::fprintf(stderr, "%s: %s\n", programName().c_str(), what);
    std::fflush(stderr);
}

void exitFatally(const char* what) {
    reportFatal(what);
    std::_Exit(1);
}

} // namespace vcl::qt
