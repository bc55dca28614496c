#!/usr/bin/env python3
"""Keys typed faster than a person can in the colour dialog, sent back to back with no pause
between them: every one takes effect, in the order pressed. A mnemonic pressed just before Enter
still acts before the dialog closes, and a field's shortcut right after the one that opens the
editor still reaches the field.

Usage: test_quick_keys.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (PICK_TEXT_BUTTON, MainWindow, Session, check, describe_lines, hexcolor,
                 lines_drawn_in, log, run, wait_until)

# The green channel typed into the editor's field, in turn: each round starts from the last, so a
# round whose keys went astray leaves the colour of the one before.
GREENS = [255, 128, 0, 200]


def burst(s, *keys):
    s.x(["xdotool", "key", "--delay", "0", *keys])


def text_color_is(main, color):
    shot = main.w.screenshot()
    check(lines_drawn_in(shot, color),
          lambda: f"the lines are not drawn in {hexcolor(color)}: " + describe_lines(shot, color))


def quick_keys(program):
    with Session("quick-keys") as s:
        s.start_display()
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        main = MainWindow(s, w)

        # Alt+D opens the editor, Alt+G goes to the green field, and the value and Enter follow.
        for green in GREENS:
            dialog = main.open_dialog(PICK_TEXT_BUTTON)
            burst(s, "alt+d", "alt+g", "ctrl+a", *str(green), "Return")
            s.wait_no_window("Color")
            text_color_is(main, (0, green, 0))
        log(f"ok: Alt+D, Alt+G, a value and Enter at once set green to {GREENS} in turn")

        # Alt+A stores the colour as a custom one, and Enter right after it keeps that colour.
        dialog = main.open_dialog(PICK_TEXT_BUTTON)
        index = next(i for i, c in enumerate(dialog.colors()) if c == (255, 0, 0))
        dialog.click_box(index)
        width = dialog.w.client_rect()[2]
        s.key("alt+d")
        wait_until("the editor to open", lambda: dialog.w.client_rect()[2] > width)
        burst(s, "alt+a", "Return")
        s.wait_no_window("Color")
        text_color_is(main, (255, 0, 0))

        # And in one burst from the short form: the editor, the custom colour, Enter.
        dialog = main.open_dialog(PICK_TEXT_BUTTON)
        index = next(i for i, c in enumerate(dialog.colors()) if c == (0, 0, 255))
        dialog.click_box(index)
        burst(s, "alt+d", "alt+a", "Return")
        s.wait_no_window("Color")
        text_color_is(main, (0, 0, 255))

        dialog = main.open_dialog(PICK_TEXT_BUTTON)
        customs = dialog.custom_colors()
        check(customs[:3] == [(255, 0, 0), (0, 0, 255), (255, 255, 255)],
              f"custom boxes hold {[hexcolor(c) for c in customs[:3]]}, expected red, blue and "
              "an empty one")
        s.key("Escape")
        s.wait_no_window("Color")
        log("ok: Alt+A then Enter at once stored the colour each time, and kept it")


if __name__ == "__main__":
    run(lambda: quick_keys(sys.argv[1]))
