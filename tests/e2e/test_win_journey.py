#!/usr/bin/env python3
"""The journey of test_journey.py with the Windows program, under Wine in a prefix of the test's
own: look at the window, type a code, pick a text colour (with the mouse, then with the keyboard)
and a background in the system's colour dialog, think better of a pick, close, read the credit,
leave.

Where Wine does not behave as Windows does, the test says so where it meets it.

Usage: test_win_journey.py PROGRAM.exe"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (APP_TITLE, BACKGROUND_PROBE, EDIT_TEXT, LABEL_AREA, LABELS, MAIN_POSITION,
                 MAIN_SIZE, PICK_BACKGROUND_BUTTON, PICK_TEXT_BUTTON, WINE_FIRST_START, Failure,
                 Session, WinColorDialog, WinMainWindow, check, code_of, columns_changed,
                 describe_lines, hexcolor, lines_drawn_in_any_smoothing, log, run, wait_until)
from test_journey import BLACK, RED, far_from, first_box, type_red_key_by_key

# Wine smooths the text of some sizes per colour channel, as Windows' ClearType does: the lines'
# pixels leave the blend of background and text colour that grey smoothing keeps to.
lines_drawn_in = lines_drawn_in_any_smoothing

# Under a window manager Wine lets it draw the frame, and puts the client area where Windows would
# have it: inside Windows' own frame, whose corner is the stored place. Wine's metrics for a
# single fixed border with a caption: a 3-pixel border, and a 19-pixel caption below the top one.
WINE_NONCLIENT = (3, 3 + 19)

# A preview line's hint: its contrast on the background, then what a double-click does.
LINE_HINT = re.compile(r"Contrast \d+(\.\d)?:1, (passes AA and AAA|passes AA, fails AAA|"
                       r"fails AA and AAA)\nDouble-click to copy the code")


def tooltips(s):
    """The texts of the tooltips showing on the desktop, read from another program."""
    out = s.wine.run(["wine", os.environ["QCG_WIN_TOOLTIP_TEXT"]])
    return [line.replace("\\n", "\n") for line in out.splitlines() if line]


def rest_on(s, w, point, what, matches):
    """Rests the pointer on `point` of the window until a tooltip shows a text that `matches`;
    returns that text. A tip goes by itself after some seconds, and shows again only once the
    pointer has left: a look that a busy machine made too slow gets one more rest."""
    x, y, _, _ = w.client_rect()
    found = lambda: next((t for t in tooltips(s) if matches(t)), None)
    for attempt in range(3):
        s.x(["xdotool", "mousemove", "--sync", str(x + point[0]), str(y + point[1])])
        try:
            return wait_until(f"the tooltip of {what}", found, timeout=4,
                              state=lambda: repr(tooltips(s)))
        except Failure:
            if attempt == 2:
                raise
            s.x(["xdotool", "mousemove", "--sync", "5", "5"])


def move_away(s):
    """The pointer off the window, until no tooltip shows: none covers what is looked at next."""
    s.x(["xdotool", "mousemove", "--sync", "5", "5"])
    wait_until("the tooltips to go", lambda: not tooltips(s), timeout=10,
               state=lambda: repr(tooltips(s)))


def journey(program):
    with Session("win-journey") as s:
        s.start_display()
        s.start_wine()
        s.start_wine_app(program)
        w = s.wait_window("0x000000AA", timeout=WINE_FIRST_START)
        main = WinMainWindow(s, w)

        # --- the window as it opens ---
        check(w.titles() == ("0x000000AA", "0x000000AA"), f"titles at start: {w.titles()}")
        # Windows has no WM_CLASS: Wine names the window after the .exe.
        wm_class = w.prop("WM_CLASS")
        check(wm_class == '"quorvel-color-gen.exe", "quorvel-color-gen.exe"',
              f"WM_CLASS is {wm_class}")
        hints = w.prop("WM_NORMAL_HINTS") or ""
        size = "%d by %d" % MAIN_SIZE
        check(f"minimum size: {size}" in hints and f"maximum size: {size}" in hints,
              f"the window is not fixed at {size}: WM_NORMAL_HINTS {hints}")
        x, y, width, height = w.client_rect()
        frame = (x - WINE_NONCLIENT[0], y - WINE_NONCLIENT[1])
        check(frame == MAIN_POSITION, f"Windows' frame at {frame}, expected {MAIN_POSITION}")
        check((width, height) == MAIN_SIZE, f"client {width}x{height}, expected {MAIN_SIZE}")
        log(f"opened: {w} frame at {frame}, client {width}x{height}, {wm_class}")

        shot = w.screenshot()
        check(lines_drawn_in(shot, BLACK), lambda: "lines not black at start: "
              + describe_lines(shot, BLACK))
        background = shot.dominant(BACKGROUND_PROBE)

        # --- the pointer resting on a button, then on a line: their tooltips ---
        w.activate()
        for point, hint in ((PICK_TEXT_BUTTON, "Choose the text colour (Ctrl+T)"),
                            (PICK_BACKGROUND_BUTTON, "Choose the background (Ctrl+B)")):
            rest_on(s, w, point, hint, lambda t: t == hint)
        line = LABELS[2]
        line_point = (line[0] + line[2] // 2, line[1] + line[3] // 2)
        hint_at_start = rest_on(s, w, line_point, "a line", LINE_HINT.fullmatch)
        s.save_screenshot("tooltip")
        move_away(s)
        log(f"tooltips: the buttons' with their keys, a line's {hint_at_start!r}")

        # --- typing a code key by key: only the tenth key completes it ---
        code = type_red_key_by_key(main, w)

        # --- Ctrl+A, then a code typed: the code takes the whole field's place ---
        for replacement in ("0x00FF00AA", code):
            main.replace_text(replacement)
            main.wait_title(replacement)
        log("Ctrl+A and a typed code replaced the field's text, twice")

        def shows(color):
            main.wait_title(code_of(color))
            wait_until(f"the lines to turn {hexcolor(color)}",
                       lambda: lines_drawn_in(w.screenshot(), color), timeout=5,
                       state=lambda: describe_lines(w.screenshot(), color))
            check(w.titles() == (code_of(color),) * 2, f"titles after the pick: {w.titles()}")

        # --- a text colour from the dialog, with the mouse ---
        dialog = main.open_dialog(PICK_TEXT_BUTTON)
        # The dialog's owner is the main window, so the window manager keeps it above it.
        owner = dialog.w.prop("WM_TRANSIENT_FOR") or ""
        check(owner.endswith("0x%x" % w.id), f"the dialog is transient for {owner!r}, not {w}")
        # Three different channels, so that a swapped red and blue would show.
        index, text_color = first_box(dialog, lambda c: len(set(c)) == 3,
                                      far_from(RED, background))
        dialog.click_box(index)
        dialog.ok()
        shows(text_color)
        log(f"picked box {index} {hexcolor(text_color)} with the mouse: title and lines follow")

        # --- a text colour with the keyboard: arrows in the basic colours, Enter for OK ---
        # On Windows the arrow keys move the choice from box to box once the boxes have the focus.
        # Wine 8's dialog takes no arrow keys there: the choice stays on the box clicked. Either
        # way Enter confirms what the dialog shows as chosen, and that is what must come through.
        dialog = main.open_dialog(PICK_TEXT_BUTTON)
        # A box with a neighbour to the right and below, both readable on the background and
        # unlike each other, so that either outcome shows which it was.
        readable = far_from(text_color, background)
        colors = dialog.colors()
        start = next(i for i in range(len(colors) - dialog.COLUMNS)
                     if i % dialog.COLUMNS < dialog.COLUMNS - 1 and readable(colors[i])
                     and readable(colors[i + dialog.COLUMNS + 1])
                     and colors[i] != colors[i + dialog.COLUMNS + 1])
        moved = start + dialog.COLUMNS + 1
        dialog.click_box(start)
        s.key("Right", "Down")
        s.key("Return")
        s.wait_no_window(WinColorDialog.TITLE)
        confirmed = {code_of(dialog.box_color(start)): start, code_of(dialog.box_color(moved)): moved}
        wait_until("the title to take the confirmed colour", lambda: w.title() in confirmed,
                   timeout=5, state=lambda: repr(w.titles()))
        index = confirmed[w.title()]
        text_color = dialog.box_color(index)
        shows(text_color)
        log(f"keyboard pick: Right, Down, Enter from box {start} confirmed box {index}"
            + (" (Wine: the arrows do not move the choice)" if index == start else ""))

        # The lines and the field read what the title says: typing it over changes nothing.
        picked = main.select_line()
        retyped = main.replace_text(code_of(text_color))
        check(retyped.columns(LABEL_AREA) == picked.columns(LABEL_AREA),
              "the lines do not read the picked code: typing it over redrew them")
        check(columns_changed(picked.columns(EDIT_TEXT), retyped.columns(EDIT_TEXT)) <= 1,
              "the entry field does not hold the picked code: typing it over changed it")

        # --- a background from the dialog ---
        dialog = main.open_dialog(PICK_BACKGROUND_BUTTON)
        index, new_background = first_box(dialog, far_from(text_color, background))
        dialog.click_box(index)
        dialog.ok()
        wait_until(f"the background to turn {hexcolor(new_background)}",
                   lambda: w.screenshot().dominant(BACKGROUND_PROBE) == new_background, timeout=5,
                   state=lambda: hexcolor(w.screenshot().dominant(BACKGROUND_PROBE)))
        shot = w.screenshot()
        check(w.title() == code_of(text_color), f"a background pick changed the title to "
              f"{w.title()!r}")
        check(lines_drawn_in(shot, text_color), lambda: "a background pick changed the lines: "
              + describe_lines(shot, text_color))
        log(f"background box {index} {hexcolor(new_background)}: title still {w.title()}")

        # The line's tooltip follows the new contrast.
        w.activate()
        hint = rest_on(s, w, line_point, "a line after the picks",
                       lambda t: LINE_HINT.fullmatch(t) and t != hint_at_start)
        move_away(s)
        log(f"a line's tooltip after the picks: {hint!r}")

        # --- changing one's mind: a box chosen, then given up, changes nothing ---
        before = shot.columns(LABEL_AREA)
        for button, give_up in ((PICK_TEXT_BUTTON, "Cancel"), (PICK_BACKGROUND_BUTTON, "Cancel"),
                                (PICK_TEXT_BUTTON, "Escape")):
            dialog = main.open_dialog(button)
            index, _ = first_box(dialog, far_from(text_color, new_background))
            dialog.click_box(index)
            if give_up == "Cancel":
                dialog.cancel()
            else:
                s.key("Escape")
                s.wait_no_window(WinColorDialog.TITLE)
            shot = w.screenshot()
            check(w.title() == code_of(text_color),
                  f"{give_up} changed the title to {w.title()!r}")
            check(shot.columns(LABEL_AREA) == before,
                  lambda: f"{give_up} in the dialog changed the lines or the background: "
                  + describe_lines(shot, text_color)
                  + f"; background {hexcolor(shot.dominant(BACKGROUND_PROBE))}")
        log("Cancel (twice) and Escape changed nothing")

        # --- closing: the credit, then the end ---
        # Alt+F4 goes to the window manager here, which asks the window to close (WM_CLOSE by way
        # of Wine), as Windows' own Alt+F4 does.
        w.activate()
        s.key("alt+F4")
        # The application window, which carries the task-bar entry, has the same title: the box is
        # the window of that title that stands over the main window.
        def credit_box():
            for c in s.app_windows():
                owner = c.prop("WM_TRANSIENT_FOR") or ""
                if c.title() == APP_TITLE and owner.endswith("0x%x" % w.id):
                    return c
            return None

        box = wait_until("the credit box over the main window", credit_box,
                         state=s.describe_windows)
        check(box.titles() == (APP_TITLE, APP_TITLE), f"credit box titles {box.titles()}")
        # Wine marks no window modal (_NET_WM_STATE_MODAL) for the window manager, whatever the
        # program does: that a modal box blocks its owner is Windows' (and Wine's) own affair.
        s.save_screenshot("credit")
        wait_until("the credit box to have the focus", lambda: s.active_window() == box.id)
        s.key("Return")
        status = s.wait_app_exit()
        check(status == 0, f"exit status {status}, expected 0")
        err = s.app_stderr()
        check(err == "", f"the program or Wine wrote to stderr: {err!r}")
        # The program's home and working folder, as on Linux; what it might write in the Windows
        # profile inside the prefix is not looked at, as Wine writes there itself.
        s.check_no_files_created()
        log("credit box dismissed with Enter; exit status 0; no file created")


if __name__ == "__main__":
    run(lambda: journey(sys.argv[1]))
