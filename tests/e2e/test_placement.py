#!/usr/bin/env python3
"""Where the dialogs stand, measured by their frames as the window manager draws them, on screens
of three sizes: the credit box centred, the colour dialog centred across with its top at a third
of the height left over; and the credit on one line wherever half the screen holds it.

Usage: test_placement.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (APP_TITLE, PICK_BACKGROUND_BUTTON, PICK_TEXT_BUTTON, MainWindow, Session, check,
                 log, run, wait_until)

# The screen, and how many lines the credit takes on it: one wherever half the screen holds it.
SCREENS = [((1920, 1080), 1), ((1280, 1024), 1), ((800, 600), 2)]


def placed(frame, screen, share):
    """Whether a frame stands centred across `screen` with its top at 1/`share` of the height left
    over, to the pixel that the halving or the third rounds away."""
    x, y, w, h = frame
    width, height = screen
    return abs(x - (width - w) / 2) <= 1 and abs(y - (height - h) / share) <= 1


def describe(frame, screen, share):
    x, y, w, h = frame
    width, height = screen
    return (f"frame {w}x{h} at ({x}, {y}); expected at ({(width - w) / 2:g}, "
            f"{(height - h) / share:.1f}) on {width}x{height}")


def text_bands(box):
    """The bands of rows of the box's client area that hold dark pixels above its button, as
    (first, last) rows from the top: one for each line of text. The button starts at the first row
    with a long straight run of pixels off the background, its frame's top edge, which no line of
    letters draws."""
    shot = box.screenshot()
    background = shot.pixel(2, 2)
    bands = []
    for y in range(shot.height):
        row = list(shot.image.region(shot.x0, shot.y0 + y, shot.width, 1))
        run = longest = 0
        for p in row:
            run = run + 1 if p != background else 0
            longest = max(longest, run)
        if longest >= 40:
            break
        if any(max(p) < 100 for p in row):
            if bands and bands[-1][1] == y - 1:
                bands[-1] = (bands[-1][0], y)
            else:
                bands.append((y, y))
    return bands


def on_screen(s, w, screen):
    """Brings the main window wholly onto a screen too small for its stored place."""
    x, y, width, height = w.frame_rect()
    if x + width > screen[0] or y + height > screen[1]:
        s.x(["xdotool", "windowmove", "--sync", str(w.id), "20", "20"])
        wait_until(f"{w} to come onto the screen", lambda: w.frame_rect()[:2] == (20, 20))


def check_screen(program, screen, lines):
    with Session("placement") as s:
        s.start_display("%dx%dx24" % screen)
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        on_screen(s, w, screen)
        main = MainWindow(s, w)

        # Twice: the first show places a window never framed, the second one framed before.
        for button in (PICK_TEXT_BUTTON, PICK_BACKGROUND_BUTTON):
            dialog = main.open_dialog(button)
            frame = dialog.w.frame_rect()
            check(placed(frame, screen, 3), "colour dialog: " + describe(frame, screen, 3))
            log(f"ok: colour dialog {describe(frame, screen, 3)}")
            s.key("Escape")
            s.wait_no_window("Color")

        w.activate()
        s.key("alt+F4")
        box = s.wait_window(APP_TITLE)
        wait_until("the credit box to have the focus", lambda: s.active_window() == box.id)
        frame = box.frame_rect()
        check(placed(frame, screen, 2), "credit box: " + describe(frame, screen, 2))
        bands = text_bands(box)
        shown = len(bands)
        check(shown == lines, f"the credit takes {shown} lines, expected {lines}, in a box "
              f"{frame[2]} wide on a screen {screen[0]} wide; dark rows {bands}")
        check(frame[2] <= screen[0] / 2 + 40 or lines == 1,
              f"the wrapped credit's box is {frame[2]} wide, more than half of {screen[0]}")
        log(f"ok: credit box {describe(frame, screen, 2)}, {shown} line(s)")
        s.key("Return")
        status = s.wait_app_exit()
        check(status == 0, f"exit status {status}, expected 0")


def placement(program):
    for screen, lines in SCREENS:
        check_screen(program, screen, lines)


if __name__ == "__main__":
    run(lambda: placement(sys.argv[1]))
