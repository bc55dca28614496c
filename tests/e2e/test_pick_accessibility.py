#!/usr/bin/env python3
"""The screen pick as a screen reader reads it, over AT-SPI: a window named "Pick a colour from
the screen" whose focused element is named by the code and channels of the pixel under the
pointer, and named anew as the pointer moves onto another colour; the colour dialog's Pick alike.

Usage: test_pick_accessibility.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from atspi import AtspiSession, Listener, find_one, states
from e2e import Failure, check, code_of, log, run, wait_until
from test_screen_pick import BLOCK, BLOCKS, lens_shown, show_pattern

PICK_TITLE = "Pick a colour from the screen"


def spoken(rgb):
    return f"{code_of(rgb)}: red {rgb[0]}, green {rgb[1]}, blue {rgb[2]}"


def pick_accessibility(program):
    with AtspiSession("pick-accessibility") as s:
        s.start_display()
        s.start_buses()
        px, py = show_pattern(s)
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        s.app_accessible()

        # The pointer on the last pixel of the first block; the pick opens on it.
        s.x(["xdotool", "mousemove", "--sync", str(px + BLOCK - 1), str(py + BLOCK // 2)])
        w.activate()
        with Listener("object:state-changed:focused",
                      "object:property-change:accessible-name") as heard:
            s.key("ctrl+p")
            window = s.window(PICK_TITLE)
            focused = wait_until("the pick's focused element", lambda: find_one(
                window, "the focused element", lambda n: "focused" in states(n)), timeout=5)
            wait_until("its name to name the pixel", lambda: focused.name == spoken(BLOCKS[0]),
                       timeout=5, state=lambda: repr(focused.name))
            log(f"ok: the pick window reads {PICK_TITLE!r}, its focus {focused.name!r}")
            # As a person would, once the lens shows.
            wait_until("the lens", lambda: lens_shown(s), timeout=10)

            # One pixel right: the next block, and the reader told of the new name.
            s.key("Right")
            try:
                wait_until("the new name", lambda: focused.name == spoken(BLOCKS[1]), timeout=5,
                           state=lambda: repr(focused.name))
            except Failure:
                s.save_screenshot("after-right")
                raise
            heard.wait_for("the new name heard", lambda e: e[2] == spoken(BLOCKS[1]))
            check(focused.name == spoken(BLOCKS[1]), f"the focus reads {focused.name!r}")
            log(f"ok: Right renamed it {focused.name!r}")
        s.key("Escape")
        wait_until("the pick window to go", lambda: not any(
            "showing" in states(c) and c.name == PICK_TITLE
            for c in s.app_accessible()), timeout=5)
        check(w.title() == "0x000000AA", "Esc changed the code")

        # The colour dialog's Pick (Alt+D, Alt+P): the same window, its focus named alike.
        w.activate()
        s.key("ctrl+t")
        s.wait_window("Color")
        s.key("alt+d")
        s.key("alt+p")
        window = s.window(PICK_TITLE)
        focused = wait_until("the dialog's pick's focused element", lambda: find_one(
            window, "the focused element", lambda n: "focused" in states(n)), timeout=5)
        wait_until("its name to name the pixel", lambda: focused.name == spoken(BLOCKS[1]),
                   timeout=5, state=lambda: repr(focused.name))
        log(f"ok: the colour dialog's pick reads {focused.name!r}")
        s.key("Escape")
        s.key("Escape")
        s.wait_no_window("Color")


if __name__ == "__main__":
    run(lambda: pick_accessibility(sys.argv[1]))
