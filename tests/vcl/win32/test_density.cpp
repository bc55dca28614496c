// How the program declares at start that it lays itself out for each monitor's density: the most
// capable declaration the system takes, falling back to the older ones where it lacks it.
#include "vcl/win32/Density.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vcl::win32;

namespace {

// A system that takes only what `takes` names: "v2", "v1", "shcore", "aware"; one without a
// function at all where `lacks` names it ("context", "shcore").
struct FakeSystem {
    std::vector<std::string> takes;
    std::vector<std::string> lacks;
    std::vector<std::string> asked;

    bool has(const std::string& what, const std::vector<std::string>& in) const {
        return std::find(in.begin(), in.end(), what) != in.end();
    }
    DensityDeclarations declarations() {
        DensityDeclarations d;
        if (!has("context", lacks))
            d.setContext = [this](HANDLE context) {
                const std::string what = context == kPerMonitorAwareV2 ? "v2"
                                         : context == kPerMonitorAware ? "v1"
                                                                       : "other";
                asked.push_back(what);
                return has(what, takes);
            };
        if (!has("shcore", lacks))
            d.setAwareness = [this](int awareness) {
                asked.push_back("shcore " + std::to_string(awareness));
                return has("shcore", takes) ? S_OK : E_ACCESSDENIED;
            };
        d.setAware = [this] {
            asked.push_back("aware");
            return has("aware", takes);
        };
        return d;
    }
};

} // namespace

TEST_CASE("the declaration of density awareness falls back as far as the system needs") {
    struct Case {
        const char* system;
        std::vector<std::string> takes, lacks, asked;
    };
    const Case cases[] = {
        {"Windows 10 1703 and later", {"v2", "v1", "shcore", "aware"}, {}, {"v2"}},
        {"Windows 10 1607, Wine 8", {"v1", "shcore", "aware"}, {}, {"v2", "v1"}},
        {"Windows 8.1", {"shcore", "aware"}, {"context"}, {"shcore 2"}},
        {"Windows 7", {"aware"}, {"context", "shcore"}, {"aware"}},
        {"a system that refuses them all", {}, {}, {"v2", "v1", "shcore 2", "aware"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.system);
        FakeSystem system{c.takes, c.lacks, {}};
        declareDensityAwareness(system.declarations());
        CHECK(system.asked == c.asked);
    }
}
