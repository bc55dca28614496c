// Prints the cost of one call of each colour-code conversion, in nanoseconds.
#include "colorcode.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The body receives the call count and runs the loop itself, so the clock is read only twice and
// the loop's own overhead is part of the figure; calls must not be zero.
template <class F> double nsPerCall(long calls, F&& body) {
    const auto start = std::chrono::steady_clock::now();
    body(calls);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / double(calls);
}

// Volatile stores must be carried out, which keeps the optimiser from dropping the results the
// timed loops compute.
volatile std::uint32_t sink;

} // namespace

int main() {
    constexpr long calls = 20'000'000;
    std::vector<std::string> codes;
    for (std::uint32_t v = 0; v < 4096; ++v)
        codes.push_back(colorcode::ColorToCode(v * 4099u));
    const std::string rejected = "0xFF8000aa";

    const double toCode = nsPerCall(calls, [](long n) {
        for (long i = 0; i < n; ++i)
            sink = std::uint32_t(colorcode::ColorToCode(std::uint32_t(i)).size());
    });
    const double toColor = nsPerCall(calls, [&](long n) {
        // The mask wraps the index over the 4096 prepared codes: i = 4096 reads codes[0] again.
        // Table size and mask must change together.
        for (long i = 0; i < n; ++i)
            sink = colorcode::CodeToColor(codes[std::size_t(i) & 4095]).value_or(0).value();
    });
    const double toColorRejected = nsPerCall(calls, [&](long n) {
        for (long i = 0; i < n; ++i)
            sink = colorcode::CodeToColor(rejected).value_or(0).value();
    });
    std::printf("ColorToCode            %6.2f ns/call\n", toCode);
    std::printf("CodeToColor (valid)    %6.2f ns/call\n", toColor);
    std::printf("CodeToColor (rejected) %6.2f ns/call\n", toColorRejected);
}
