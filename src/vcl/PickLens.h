#pragma once

// The rules of a colour taken off the screen, shared by both back ends: the lens's geometry, what
// each key, button and wheel notch does, and how often a screen reader is told of the pixel.
// Header-only: a back end reaches the layer's headers, never its library.

#include "vcl/Screen.h"

#include "vcl/Rgb.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace vcl::pick {

/// The lens shows a square of this many pixels a side, odd, so that one pixel is the centre.
inline constexpr int kCells = 11;
static_assert(kCells % 2 == 1);
/// Its magnifications, smallest first, and the one a pick starts at.
inline constexpr std::array<int, 5> kZooms = {4, 6, 8, 12, 16};
inline constexpr int kStartZoom = 2;
/// Between the pointer and the lens's nearest corner, in pixels of the desktop.
inline constexpr int kGap = 20;
/// What Shift does to an arrow's step.
inline constexpr int kBigStep = 10;
/// A reader hears of the pixel under the pointer at most this often.
inline constexpr long kAnnounceIntervalMs = 250;

/// What a pick shows and says, in the user's language: a back end reaches nothing of the layer's
/// but its headers, so it is handed them.
struct PickWords {
    std::string title;                        ///< the pick window's name for a screen reader
    std::function<std::string(Rgb)> name;     ///< what a reader hears of the pixel
    std::function<std::string(Rgb)> code;     ///< the lens's first line: the pixel's code
    std::function<std::string(Rgb)> channels; ///< its second: the channels in words
};

/// The magnification in use.
class Zoom {
public:
    int factor() const { return kZooms[index_]; }
    /// Each returns whether the factor changed: at either end it stays.
    bool in() { return step(+1); }
    bool out() { return step(-1); }
    /// The lens's magnified square: a cell per pixel and a grid line between and around them.
    int side() const { return kCells * factor() + 1; }

private:
    bool step(int by) {
        const int next = std::clamp(index_ + by, 0, int(kZooms.size()) - 1);
        const bool changed = next != index_;
        index_ = next;
        return changed;
    }
    int index_ = kStartZoom;
};

/// Where a lens of `width` x `height` stands beside `pointer` on `area` (the monitor under the
/// pointer): below and to the right, flipped to the left at the right edge and above at the
/// bottom, and held inside where the area is too small for either side.
constexpr TPoint placeLens(TPoint pointer, int width, int height, const TRect& area) {
    const auto along = [](int at, int size, int start, int length) {
        int p = at + kGap;
        if (p + size > start + length)
            p = at - kGap - size;
        if (p < start)
            p = std::max(start, std::min(at + kGap, start + length - size));
        return p;
    };
    return {along(pointer.x, width, area.left, area.width),
            along(pointer.y, height, area.top, area.height)};
}

/// `p` moved onto the nearest pixel of `area`.
constexpr TPoint clampTo(TPoint p, const TRect& area) {
    return {std::clamp(p.x, area.left, area.left + std::max(area.width, 1) - 1),
            std::clamp(p.y, area.top, area.top + std::max(area.height, 1) - 1)};
}

/// Whether `p` lies on `area`.
constexpr bool contains(const TRect& area, TPoint p) {
    return p.x >= area.left && p.y >= area.top && p.x < area.left + area.width &&
           p.y < area.top + area.height;
}

enum class Key { left, right, up, down, zoomIn, zoomOut, take, cancel, other };
enum class Button { left, right, middle };

/// What an input did to the pick.
struct Step {
    enum Outcome { nothing, moved, zoomed, taken, cancelled } outcome = nothing;
    TPoint by = {}; ///< how far the pointer moves, for `moved`
    friend bool operator==(const Step&, const Step&) = default;
};

/// A key: arrows move one pixel (ten with Shift), + and - zoom, Enter and Space take, Esc
/// cancels, and any other key does nothing, Ctrl+P included.
constexpr Step onKey(Key key, bool shift, Zoom& zoom) {
    const int d = shift ? kBigStep : 1;
    switch (key) {
    case Key::left:
        return {Step::moved, {-d, 0}};
    case Key::right:
        return {Step::moved, {d, 0}};
    case Key::up:
        return {Step::moved, {0, -d}};
    case Key::down:
        return {Step::moved, {0, d}};
    case Key::zoomIn:
        return {zoom.in() ? Step::zoomed : Step::nothing};
    case Key::zoomOut:
        return {zoom.out() ? Step::zoomed : Step::nothing};
    case Key::take:
        return {Step::taken};
    case Key::cancel:
        return {Step::cancelled};
    case Key::other:
        break;
    }
    return {};
}

/// A click: the left button takes, the right cancels, the middle does nothing.
constexpr Step onButton(Button button) {
    switch (button) {
    case Button::left:
        return {Step::taken};
    case Button::right:
        return {Step::cancelled};
    case Button::middle:
        break;
    }
    return {};
}

/// The wheel: `notches` away from the user (positive) zoom in, towards the user out.
constexpr Step onWheel(int notches, Zoom& zoom) {
    bool changed = false;
    for (; notches > 0; --notches)
        changed = zoom.in() || changed;
    for (; notches < 0; ++notches)
        changed = zoom.out() || changed;
    return {changed ? Step::zoomed : Step::nothing};
}

/// How often a reader is told: at once when it has been quiet long enough, else once the interval
/// is over, with whatever pixel is under the pointer by then.
class AnnounceThrottle {
public:
    /// The pixel changed at `nowMs`: whether to tell the reader now. If not, `wait(nowMs)` says
    /// when to call `due` again.
    bool changed(long nowMs) {
        if (told_ && nowMs - last_ < kAnnounceIntervalMs) {
            pending_ = true;
            return false;
        }
        tell(nowMs);
        return true;
    }
    /// Milliseconds until the held-back pixel may be told, or -1 when nothing is held back.
    long wait(long nowMs) const {
        return pending_ ? std::max(0L, last_ + kAnnounceIntervalMs - nowMs) : -1;
    }
    /// Whether the held-back pixel is to be told now.
    bool due(long nowMs) {
        if (!pending_ || nowMs - last_ < kAnnounceIntervalMs)
            return false;
        tell(nowMs);
        return true;
    }

private:
    void tell(long nowMs) {
        told_ = true;
        pending_ = false;
        last_ = nowMs;
    }
    bool told_ = false;
    bool pending_ = false;
    long last_ = 0;
};

} // namespace vcl::pick
