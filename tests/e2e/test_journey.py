#!/usr/bin/env python3
"""One person's whole session with the program: look at the window, rest the pointer on the
buttons and a line, type a code, pick a text colour (with the mouse, then with the keyboard, the
dialog opened with Ctrl+T) and a background (through the button, then through Ctrl+B) in the
dialog, think better of a pick, close, read the credit, leave.

The steps are written once; a driver says how each back end's program is started and what its
desktop shows differently: the Linux program on an X server, or the Windows program under Wine in
a prefix of the test's own, with the system's colour dialog. Where Wine does not behave as
Windows does, its driver says so where it meets it.

Usage: test_journey.py [--wine] PROGRAM"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (APP_TITLE, BACKGROUND_PROBE, EDIT_TEXT, LABEL_AREA, LABELS, MAIN_POSITION,
                 MAIN_SIZE, PICK_BACKGROUND_BUTTON, PICK_TEXT_BUTTON, WINE_FIRST_START, Failure,
                 MainWindow, Session, WinColorDialog, WinMainWindow, check, code_of,
                 columns_changed, describe_lines, hexcolor, lines_drawn_in,
                 lines_drawn_in_any_smoothing, log, require_tools, run, wait_until)

BLACK = (0, 0, 0)
RED = (255, 0, 0)

# A preview line's hint: its contrast on the background, then what a double-click does.
LINE_HINT = re.compile(r"Contrast \d+(\.\d)?:1, (passes AA and AAA|passes AA, fails AAA|"
                       r"fails AA and AAA)\nDouble-click to copy the code")


class X11:
    """The Linux program on the test's X server."""

    SESSION = "journey"
    WM_CLASS = '"quorvel-color-gen", "Quorvel Color gen"'
    DIALOG_TITLE = "Color"
    lines_drawn_in = staticmethod(lines_drawn_in)
    # What writes to the program's standard error, that a failure names.
    WRITERS = "the program"

    def __init__(self, s):
        self.s = s

    def start(self, program):
        self.s.start_display()
        self.s.start_app(program)
        w = self.s.wait_window("0x000000AA")
        return w, MainWindow(self.s, w)

    def frame_corner(self, w):
        x, y, _, _ = w.client_rect()
        left, _, top, _ = w.frame_extents()
        return (x - left, y - top)

    def tooltip(self, w, point, what, matches):
        """The text of the tooltip that resting on `point` shows; None where another program
        cannot read it, as Qt's tooltips on an X server."""
        return None

    def move_away(self):
        pass

    def check_credit_modal(self, box):
        check("_NET_WM_STATE_MODAL" in (box.prop("_NET_WM_STATE") or ""),
              f"credit box is not modal: {box.prop('_NET_WM_STATE')}")


class Wine(X11):
    """The Windows program under Wine, in a prefix of the test's own."""

    SESSION = "win-journey"
    # Windows has no WM_CLASS: Wine names the window after the .exe.
    WM_CLASS = '"quorvel-color-gen.exe", "quorvel-color-gen.exe"'
    DIALOG_TITLE = WinColorDialog.TITLE
    # Wine smooths the text of some sizes per colour channel, as Windows' ClearType does: the
    # lines' pixels leave the blend of background and text colour that grey smoothing keeps to.
    lines_drawn_in = staticmethod(lines_drawn_in_any_smoothing)
    WRITERS = "the program or Wine"
    # Under a window manager Wine lets it draw the frame, and puts the client area where Windows
    # would have it: inside Windows' own frame, whose corner is the stored place. Wine's metrics
    # for a single fixed border with a caption: a 3-pixel border, and a 19-pixel caption below
    # the top one.
    NONCLIENT = (3, 3 + 19)

    def start(self, program):
        self.s.start_display()
        self.s.start_wine()
        self.s.start_wine_app(program)
        w = self.s.wait_window("0x000000AA", timeout=WINE_FIRST_START)
        return w, WinMainWindow(self.s, w)

    def frame_corner(self, w):
        x, y, _, _ = w.client_rect()
        return (x - self.NONCLIENT[0], y - self.NONCLIENT[1])

    def tooltips(self):
        """The texts of the tooltips showing on the desktop, read from another program."""
        out = self.s.wine.run(["wine", os.environ["QCG_WIN_TOOLTIP_TEXT"]])
        return [line.replace("\\n", "\n") for line in out.splitlines() if line]

    def tooltip(self, w, point, what, matches):
        """Rests the pointer on `point` of the window until a tooltip shows a text that
        `matches`; returns that text. A tip goes by itself after some seconds, and shows again only
        once the pointer has left: a look that a busy machine made too slow gets one more rest."""
        x, y, _, _ = w.client_rect()
        found = lambda: next((t for t in self.tooltips() if matches(t)), None)
        for attempt in range(3):
            self.s.x(["xdotool", "mousemove", "--sync", str(x + point[0]), str(y + point[1])])
            try:
                return wait_until(f"the tooltip of {what}", found, timeout=4,
                                  state=lambda: repr(self.tooltips()))
            except Failure:
                if attempt == 2:
                    raise
                self.s.x(["xdotool", "mousemove", "--sync", "5", "5"])

    def move_away(self):
        """The pointer off the window, until no tooltip shows: none covers what is looked at
        next."""
        self.s.x(["xdotool", "mousemove", "--sync", "5", "5"])
        wait_until("the tooltips to go", lambda: not self.tooltips(), timeout=10,
                   state=lambda: repr(self.tooltips()))

    def check_credit_modal(self, box):
        # Wine marks no window modal (_NET_WM_STATE_MODAL) for the window manager, whatever the
        # program does: that a modal box blocks its owner is Windows' (and Wine's) own affair.
        pass


def far_from(*colors):
    """Whether a colour stands out against each of `colors`, so that the lines stay readable and
    a change cannot be mistaken for anti-aliasing."""
    return lambda c: all(sum((a - b) ** 2 for a, b in zip(c, o)) >= 150 ** 2 for o in colors)


def first_box(dialog, *wanted):
    """The first basic box whose colour satisfies every test in `wanted`."""
    for index, color in enumerate(dialog.colors()):
        if all(test(color) for test in wanted):
            return index, color
    raise Failure(f"no basic colour fits among {[hexcolor(c) for c in dialog.colors()]}")


def type_red_key_by_key(main, w):
    """Types a red code into the field key by key, from black lines: the title and the lines change
    on the tenth key only. Returns the code."""
    main.focus_field()
    code = "0xFF0000AA"

    def after_key(count, typed, shot):
        if count < len(code):
            check(w.title() == "0x000000AA", f"title became {w.title()!r} after typing {typed!r}")
            check(lines_drawn_in(shot, BLACK),
                  lambda: f"lines changed after typing {typed!r}: " + describe_lines(shot, BLACK))
        else:
            check(w.titles() == (code, code), f"titles after the tenth key: {w.titles()}")
            wait_until("the lines to turn red", lambda: lines_drawn_in(w.screenshot(), RED),
                       timeout=5, state=lambda: describe_lines(w.screenshot(), RED))

    main.type_text(code, after_key)
    log(f"typed {code}: title and lines changed on the tenth key only")
    return code


def check_opened(d, w):
    """The window as it opens: its titles, class, fixed size and stored place, black lines.
    Returns the background the lines stand on."""
    check(w.titles() == ("0x000000AA", "0x000000AA"), f"titles at start: {w.titles()}")
    wm_class = w.prop("WM_CLASS")
    check(wm_class == d.WM_CLASS, f"WM_CLASS is {wm_class}")
    hints = w.prop("WM_NORMAL_HINTS") or ""
    size = "%d by %d" % MAIN_SIZE
    check(f"minimum size: {size}" in hints and f"maximum size: {size}" in hints,
          f"the window is not fixed at {size}: WM_NORMAL_HINTS {hints}")
    _, _, width, height = w.client_rect()
    frame = d.frame_corner(w)
    check(frame == MAIN_POSITION, f"frame at {frame}, expected {MAIN_POSITION}")
    check((width, height) == MAIN_SIZE, f"client {width}x{height}, expected {MAIN_SIZE}")
    log(f"opened: {w} frame at {frame}, client {width}x{height}, {wm_class}")

    shot = w.screenshot()
    check(d.lines_drawn_in(shot, BLACK), lambda: "lines not black at start: "
          + describe_lines(shot, BLACK))
    return shot.dominant(BACKGROUND_PROBE)


def shows(d, main, w, color):
    """Waits for the title and the lines to take a picked colour."""
    main.wait_title(code_of(color))
    wait_until(f"the lines to turn {hexcolor(color)}",
               lambda: d.lines_drawn_in(w.screenshot(), color), timeout=5,
               state=lambda: describe_lines(w.screenshot(), color))
    check(w.titles() == (code_of(color),) * 2, f"titles after the pick: {w.titles()}")


def pick_with_the_mouse(d, main, w, background):
    """A box clicked, then OK; returns the colour picked."""
    dialog = main.open_dialog(PICK_TEXT_BUTTON)
    # The dialog's owner is the main window, so the window manager keeps it above it.
    owner = dialog.w.prop("WM_TRANSIENT_FOR") or ""
    check(owner.endswith("0x%x" % w.id), f"the dialog is transient for {owner!r}, not {w}")
    # Three different channels, so that a swapped red and blue would show.
    index, color = first_box(dialog, lambda c: len(set(c)) == 3, far_from(RED, background))
    dialog.click_box(index)
    dialog.ok()
    shows(d, main, w, color)
    log(f"picked box {index} {hexcolor(color)} with the mouse: title and lines follow")
    return color


def pick_with_the_keyboard(d, main, w, text_color, background):
    """Arrows in the basic colours, Enter for OK; returns the colour confirmed.

    On Windows the arrow keys move the choice from box to box once the boxes have the focus.
    Wine 8's dialog takes no arrow keys there: the choice stays on the box clicked. Either way
    Enter confirms what the dialog shows as chosen, and that is what must come through. The
    dialog opens with Ctrl+T, the text colour's key."""
    dialog = main.open_dialog("ctrl+t")
    # A box with a neighbour to the right and below, both readable on the background and unlike
    # each other, so that either outcome shows which it was.
    readable = far_from(text_color, background)
    colors = dialog.colors()
    start = next(i for i in range(len(colors) - dialog.COLUMNS)
                 if i % dialog.COLUMNS < dialog.COLUMNS - 1 and readable(colors[i])
                 and readable(colors[i + dialog.COLUMNS + 1])
                 and colors[i] != colors[i + dialog.COLUMNS + 1])
    moved = start + dialog.COLUMNS + 1
    dialog.click_box(start)
    d.s.key("Right", "Down")
    d.s.key("Return")
    d.s.wait_no_window(d.DIALOG_TITLE)
    confirmed = {code_of(dialog.box_color(start)): start, code_of(dialog.box_color(moved)): moved}
    wait_until("the title to take the confirmed colour", lambda: w.title() in confirmed,
               timeout=5, state=lambda: repr(w.titles()))
    index = confirmed[w.title()]
    color = dialog.box_color(index)
    shows(d, main, w, color)
    log(f"keyboard pick: Ctrl+T, Right, Down, Enter from box {start} confirmed box {index}"
        + (" (the arrows do not move the choice)" if index == start else ""))
    return color


def pick_background(d, main, w, text_color, background, opener):
    """A box for the background, the dialog opened by `opener` (the button, or its key); returns
    the new background and the window as it shows it."""
    dialog = main.open_dialog(opener)
    index, new_background = first_box(dialog, far_from(text_color, background))
    dialog.click_box(index)
    dialog.ok()
    wait_until(f"the background to turn {hexcolor(new_background)}",
               lambda: w.screenshot().dominant(BACKGROUND_PROBE) == new_background, timeout=5,
               state=lambda: hexcolor(w.screenshot().dominant(BACKGROUND_PROBE)))
    shot = w.screenshot()
    check(w.title() == code_of(text_color), f"a background pick changed the title to "
          f"{w.title()!r}")
    check(d.lines_drawn_in(shot, text_color), lambda: "a background pick changed the lines: "
          + describe_lines(shot, text_color))
    how = opener if isinstance(opener, str) else "the button"
    log(f"background box {index} {hexcolor(new_background)} through {how}: title still "
        f"{w.title()}")
    return new_background, shot


def give_up_picks(d, main, w, shot, text_color, new_background):
    """A box chosen, then given up, changes nothing."""
    before = shot.columns(LABEL_AREA)
    for button, give_up in ((PICK_TEXT_BUTTON, "Cancel"), (PICK_BACKGROUND_BUTTON, "Cancel"),
                            (PICK_TEXT_BUTTON, "Escape")):
        dialog = main.open_dialog(button)
        index, _ = first_box(dialog, far_from(text_color, new_background))
        dialog.click_box(index)
        if give_up == "Cancel":
            dialog.cancel()
        else:
            d.s.key("Escape")
            d.s.wait_no_window(d.DIALOG_TITLE)
        shot = w.screenshot()
        check(w.title() == code_of(text_color),
              f"{give_up} changed the title to {w.title()!r}")
        check(shot.columns(LABEL_AREA) == before,
              lambda: f"{give_up} in the dialog changed the lines or the background: "
              + describe_lines(shot, text_color)
              + f"; background {hexcolor(shot.dominant(BACKGROUND_PROBE))}")
    log("Cancel (twice) and Escape changed nothing")


def close_and_leave(d, s, w):
    """Alt+F4, the credit over the main window, Enter, and a clean exit."""
    # Under Wine Alt+F4 goes to the window manager, which asks the window to close (WM_CLOSE by
    # way of Wine), as Windows' own Alt+F4 does.
    w.activate()
    s.key("alt+F4")

    # Under Wine the application window, which carries the task-bar entry, has the same title:
    # the box is the window of that title that stands over the main window.
    def credit_box():
        for c in s.app_windows():
            if c.title() == APP_TITLE and (c.prop("WM_TRANSIENT_FOR") or "").endswith(
                    "0x%x" % w.id):
                return c
        return None

    box = wait_until("the credit box over the main window", credit_box, state=s.describe_windows)
    check(box.titles() == (APP_TITLE, APP_TITLE), f"credit box titles {box.titles()}")
    d.check_credit_modal(box)
    s.save_screenshot("credit")
    wait_until("the credit box to have the focus", lambda: s.active_window() == box.id)
    s.key("Return")
    status = s.wait_app_exit()
    check(status == 0, f"exit status {status}, expected 0")
    err = s.app_stderr()
    check(err == "", f"{d.WRITERS} wrote to stderr: {err!r}")
    # The program's home and working folder; what the Windows program might write in the profile
    # inside the prefix is not looked at, as Wine writes there itself.
    s.check_no_files_created()
    log("credit box dismissed with Enter; exit status 0; no file created")


def journey(driver, program):
    with Session(driver.SESSION) as s:
        d = driver(s)
        w, main = d.start(program)
        background = check_opened(d, w)

        # --- the pointer resting on a button, then on a line: their tooltips ---
        line = LABELS[2]
        line_point = (line[0] + line[2] // 2, line[1] + line[3] // 2)
        w.activate()
        hints = ((PICK_TEXT_BUTTON,
                  "Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)"),
                 (PICK_BACKGROUND_BUTTON,
                  "Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)"))
        for point, hint in hints:
            d.tooltip(w, point, hint, lambda t: t == hint)
        hint_at_start = d.tooltip(w, line_point, "a line", LINE_HINT.fullmatch)
        if hint_at_start is not None:
            s.save_screenshot("tooltip")
            d.move_away()
            log(f"tooltips: the buttons' with their keys, a line's {hint_at_start!r}")

        # --- typing a code key by key: only the tenth key completes it ---
        code = type_red_key_by_key(main, w)

        # --- Ctrl+A, then a code typed: the code takes the whole field's place ---
        for replacement in ("0x00FF00AA", code):
            main.replace_text(replacement)
            main.wait_title(replacement)
        log("Ctrl+A and a typed code replaced the field's text, twice")

        # --- Ctrl+Shift+C: the lines' code on the clipboard, as a double-click on a line puts
        # it, through each system's own clipboard and key handling.
        require_tools("xclip")
        s.key("ctrl+shift+c")
        wait_until("Ctrl+Shift+C's code on the clipboard",
                   lambda: s.x(["xclip", "-o", "-selection", "clipboard"], check_rc=False) == code,
                   timeout=10)
        check(w.title() == code, f"Ctrl+Shift+C changed the title to {w.title()!r}")
        log(f"Ctrl+Shift+C put {code} on the clipboard")

        # --- a text colour from the dialog, with the mouse, then with the keyboard ---
        text_color = pick_with_the_mouse(d, main, w, background)
        text_color = pick_with_the_keyboard(d, main, w, text_color, background)

        # The lines and the field read what the title says: typing it over changes nothing.
        picked = main.select_line()
        retyped = main.replace_text(code_of(text_color))
        check(retyped.columns(LABEL_AREA) == picked.columns(LABEL_AREA),
              "the lines do not read the picked code: typing it over redrew them")
        check(columns_changed(picked.columns(EDIT_TEXT), retyped.columns(EDIT_TEXT)) <= 1,
              "the entry field does not hold the picked code: typing it over changed it")
        log(f"title, lines and field read {w.title()}")

        # --- a background from the dialog, opened with the button, then with Ctrl+B ---
        new_background, shot = pick_background(d, main, w, text_color, background,
                                               PICK_BACKGROUND_BUTTON)
        new_background, shot = pick_background(d, main, w, text_color, new_background, "ctrl+b")

        # The line's tooltip follows the new contrast.
        if hint_at_start is not None:
            w.activate()
            hint = d.tooltip(w, line_point, "a line after the picks",
                             lambda t: LINE_HINT.fullmatch(t) and t != hint_at_start)
            d.move_away()
            log(f"a line's tooltip after the picks: {hint!r}")

        # --- changing one's mind ---
        give_up_picks(d, main, w, shot, text_color, new_background)

        # --- closing: the credit, then the end ---
        close_and_leave(d, s, w)


if __name__ == "__main__":
    wine = sys.argv[1] == "--wine"
    run(lambda: journey(Wine if wine else X11, sys.argv[-1]))
