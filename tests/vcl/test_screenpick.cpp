// The rules of a colour taken off the screen: the lens's place and size, what each input does,
// how often a reader hears of the pixel, and what the pick component keeps.
#include "Semantics.h"

#include "vcl/PickLens.h"
#include "vcl/ScreenPick.h"

#include <doctest/doctest.h>

#include <optional>

using namespace vcl;
using namespace vcl::pick;

// Each step of the zoom answers whether the factor changed, and the side is always a whole number
// of cells plus one closing line: an even product, as kCells * 8 is, plus one gives the odd side.
TEST_CASE("the lens is an odd square on a grid, and zooms in steps that stop at either end") {
    Zoom zoom;
    CHECK(zoom.factor() == 8);
    CHECK(zoom.side() == kCells * 8 + 1);
    CHECK(zoom.in());
    CHECK(zoom.factor() == 12);
    // The answer false is what ends these loops, so a step that went on claiming success at the
    // last factor would hang the test instead of failing it.
    while (zoom.in()) {
    }
    CHECK(zoom.factor() == kZooms.back());
    CHECK_FALSE(zoom.in());
    while (zoom.out()) {
    }
    CHECK(zoom.factor() == kZooms.front());
    CHECK_FALSE(zoom.out());
}

TEST_CASE("the lens stands beside the pointer and flips to stay on the monitor") {
    const TRect monitor{0, 0, 1920, 1080};
    const int w = 100, h = 120;
    struct Case {
        const char* where;
        TPoint pointer;
        TPoint lens;
    };
    // Each axis flips on its own. At 1900 the lens would need 100 pixels and the gap but only 20
    // are left, so x goes to the pointer's left, while y stays below it.
    const Case cases[] = {
        {"middle", {500, 400}, {500 + kGap, 400 + kGap}},
        {"right edge", {1900, 400}, {1900 - kGap - w, 400 + kGap}},
        {"bottom edge", {500, 1070}, {500 + kGap, 1070 - kGap - h}},
        {"bottom-right corner", {1919, 1079}, {1919 - kGap - w, 1079 - kGap - h}},
        {"top-left corner", {0, 0}, {kGap, kGap}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.where);
        CHECK(placeLens(c.pointer, w, h, monitor) == c.lens);
    }
    // A second monitor to the left, at negative coordinates: the lens stays on it.
    const TRect left{-1280, 0, 1280, 1024};
    // A rectangle is left, top, width and height, so this monitor ends before x = 0. From -10
    // there is no room for 100 pixels to the right, nor from 1000 for 120 above 1024, and both
    // axes flip.
    CHECK(placeLens({-10, 1000}, w, h, left) == TPoint{-10 - kGap - w, 1000 - kGap - h});
    // A monitor too small for either side: held inside it.
    const TRect tiny{0, 0, 150, 150};
    // From 75 a side of 100 fits neither before nor after the pointer, so flipping cannot help.
    // Only the bounds are checked, not the exact spot.
    const TPoint held = placeLens({75, 75}, w, h, tiny);
    CHECK(held.x >= 0);
    CHECK(held.x + w <= 150);
    CHECK(held.y >= 0);
    CHECK(held.y + h <= 150);
}

TEST_CASE("a pointer is held on the desktop's pixels") {
    const TRect area{-1280, 0, 3200, 1080};
    // The last pixel held is left + width - 1: -1280 + 3200 - 1 = 1919. The position 1920 is
    // already outside, as contains() confirms below.
    CHECK(clampTo({-2000, -5}, area) == TPoint{-1280, 0});
    CHECK(clampTo({5000, 2000}, area) == TPoint{1919, 1079});
    CHECK(clampTo({3, 4}, area) == TPoint{3, 4});
    CHECK(contains(area, {-1280, 0}));
    CHECK_FALSE(contains(area, {1920, 0}));
}

TEST_CASE("keys, buttons and the wheel") {
    Zoom zoom;
    struct Case {
        Key key;
        bool shift;
        Step step;
    };
    // Shift makes an arrow's step ten pixels instead of one. Keys that do not move leave the
    // offset at its default, and an unknown key gives the default step.
    const Case cases[] = {
        {Key::left, false, {Step::moved, {-1, 0}}},
        {Key::right, false, {Step::moved, {1, 0}}},
        {Key::up, false, {Step::moved, {0, -1}}},
        {Key::down, false, {Step::moved, {0, 1}}},
        {Key::left, true, {Step::moved, {-10, 0}}},
        {Key::down, true, {Step::moved, {0, 10}}},
        {Key::take, false, {Step::taken}},
        {Key::cancel, false, {Step::cancelled}},
        {Key::other, false, {}},
        {Key::other, true, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(int(c.key));
        CAPTURE(c.shift);
        // No key in the table zooms, so the shared zoom is still at 8 when the checks after the
        // loop expect 12.
        CHECK(onKey(c.key, c.shift, zoom) == c.step);
    }
    CHECK(onKey(Key::zoomIn, false, zoom) == Step{Step::zoomed});
    CHECK(zoom.factor() == 12);
    CHECK(onKey(Key::zoomOut, false, zoom) == Step{Step::zoomed});
    CHECK(onButton(Button::left) == Step{Step::taken});
    CHECK(onButton(Button::right) == Step{Step::cancelled});
    CHECK(onButton(Button::middle) == Step{});
    CHECK(onWheel(1, zoom) == Step{Step::zoomed});
    // Ten notches down from 12 run past the smallest factor and stop there. It still counts as
    // zoomed because the factor changed; one more notch changes nothing and gives the empty step.
    CHECK(onWheel(-10, zoom) == Step{Step::zoomed});
    CHECK(zoom.factor() == kZooms.front());
    CHECK(onWheel(-1, zoom) == Step{});
    CHECK(onWheel(0, zoom) == Step{});
}

TEST_CASE("a reader hears of the pixel at once, then at most every interval, and the last one") {
    // The throttle is handed the time in milliseconds with each call, so the test needs no
    // sleeping. A wait of -1 means no pixel is pending.
    AnnounceThrottle t;
    CHECK(t.changed(1000));
    CHECK(t.wait(1000) == -1);
    // Moves within the interval are held back, the last one told when it is over.
    CHECK_FALSE(t.changed(1050));
    CHECK_FALSE(t.changed(1100));
    // The wait is counted from the last announcement at 1000, not from the last move at 1100, so
    // steady movement cannot put the news off for ever.
    CHECK(t.wait(1100) == 1000 + kAnnounceIntervalMs - 1100);
    CHECK_FALSE(t.due(1200));
    CHECK(t.due(1000 + kAnnounceIntervalMs));
    // Announcing the pending pixel uses it up, so a later call has nothing to tell.
    CHECK_FALSE(t.due(2000));
    CHECK(t.wait(2000) == -1);
    // After a quiet spell, at once again.
    CHECK(t.changed(5000));
}

namespace {

// The runner stands in for the lens on the screen and hands back `answer`. It asks for a second
// pick from within each run; were that not refused, it would call the runner again without end.
struct Pick {
    TScreenPick pick{nullptr};
    std::optional<Rgb> answer;
    int runs = 0;
    Pick() {
        pick.setName("SP1");
        pick.onNameColor = [](Rgb) { return std::string("0x12AB34AA"); };
        pick.setRunner([this]() -> std::optional<Rgb> {
            ++runs;
            // A second pick asked for while this one runs does nothing.
            CHECK(pick.running());
            CHECK_FALSE(pick.Execute());
            return answer;
        });
    }
};

} // namespace

TEST_CASE_FIXTURE(Pick, "a pick taken is kept, top byte cleared; a cancelled one changes nothing") {
    std::vector<std::string> seen;
    TComponent::setChangeObserver([&](const TComponent& who, std::string_view property) {
        seen.push_back(who.name() + "." + std::string(property));
    });
    answer = Rgb(0x7F34AB12);
    CHECK(pick.Execute());
    CHECK(pick.color() == 0x34AB12u);
    CHECK_FALSE(pick.running());
    answer = std::nullopt;
    CHECK_FALSE(pick.Execute());
    CHECK(pick.color() == 0x34AB12u);
    CHECK(runs == 2);
    // Two runs but one entry: the cancelled pick reports no change.
    CHECK(seen == std::vector<std::string>{"SP1.Color"});
    // The observer is shared by all components and refers to the local `seen`, so it must be gone
    // before this test returns.
    TComponent::setChangeObserver(nullptr);
}

TEST_CASE_FIXTURE(Pick, "a reader hears the pixel's code, then its channels") {
    CHECK(pick.spokenPixel(Rgb(18, 171, 52)) == "0x12AB34AA: red 18, green 171, blue 52");
    // Without a handler to name the colour, the colon goes too and the channels stand alone.
    pick.onNameColor = nullptr;
    CHECK(pick.spokenPixel(Rgb(18, 171, 52)) == "red 18, green 171, blue 52");
}
