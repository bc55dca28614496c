#!/usr/bin/env python3
"""Both dialogs from the keyboard, and a line's code copied with a double-click: Ctrl+T and Ctrl+B
reach the dialogs while the entry field has the focus, and a double-click on a preview line puts
its code, exactly as shown, on the clipboard and in the primary selection, changing nothing else;
Ctrl+Shift+C does the same from the keyboard.

Usage: test_reach.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (BACKGROUND_PROBE, LABEL_AREA, LABELS, MainWindow, Session, check, hexcolor, log,
                 require_tools, run, wait_until)


def clipboard(s, selection):
    out = s.x(["xclip", "-o", "-selection", selection], check_rc=False)
    return out


def reach(program):
    require_tools("xclip")
    with Session("reach") as s:
        s.start_display()
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        main = MainWindow(s, w)
        main.focus_field()

        # --- Ctrl+T: the text-colour dialog, given up with Escape ---
        s.key("ctrl+t")
        s.wait_window("Color")
        s.key("Escape")
        s.wait_no_window("Color")
        check(w.title() == "0x000000AA", f"Escape after Ctrl+T changed the title: {w.title()!r}")

        # --- Ctrl+T again: the arrows and Enter pick a colour, as a click on its box would ---
        s.key("ctrl+t")
        s.wait_window("Color")
        # It opens on black, in the bottom row of greys: two rows up is a colour.
        s.key("Up", "Up", "Return")
        s.wait_no_window("Color")
        picked = wait_until("a new title after the pick", lambda: w.title() != "0x000000AA" and
                            w.title(), timeout=5)
        log(f"Ctrl+T, Up, Up, Enter picked {picked}")

        # --- Ctrl+B: the background, from the keyboard alone ---
        before = w.screenshot().dominant(BACKGROUND_PROBE)
        s.key("ctrl+b")
        s.wait_window("Color")
        s.key("Up", "Return")
        s.wait_no_window("Color")
        wait_until("the background to change after Ctrl+B",
                   lambda: w.screenshot().dominant(BACKGROUND_PROBE) != before, timeout=5)
        check(w.title() == picked, f"a background pick changed the title to {w.title()!r}")
        log(f"Ctrl+B set the background to {hexcolor(w.screenshot().dominant(BACKGROUND_PROBE))}")

        # --- a double-click on each line copies its code exactly as shown, and nothing moves.
        # Each line gets a spelling of its own first, so that each copy shows as new.
        check(clipboard(s, "clipboard") == "", "something was on the clipboard at start")
        spellings = ["0xff8000AA", "0xFF8000AA", "0xfF8000AA", "0xFf8000AA", "0xff8000AA",
                     "0xFF8000AA"]
        x0, y0 = w.client_rect()[:2]
        for i, ((lx, ly, lw, lh), code) in enumerate(zip(LABELS, spellings)):
            main.focus_field()
            main.replace_text(code)
            main.wait_title(code)
            shot = w.screenshot()
            s.x(["xdotool", "mousemove", str(x0 + lx + 8), str(y0 + ly + lh // 2),
                 "click", "--repeat", "2", "--delay", "80", "1"])
            wait_until(f"line {i + 1}'s code {code} on the clipboard",
                       lambda: clipboard(s, "clipboard") == code, timeout=5,
                       state=lambda: repr(clipboard(s, "clipboard")))
            check(clipboard(s, "primary") == code,
                  f"line {i + 1}: primary selection {clipboard(s, 'primary')!r}, not {code}")
            check(w.title() == code, f"a double-click changed the title: {w.title()!r}")
            check(w.screenshot().columns(LABEL_AREA) == shot.columns(LABEL_AREA),
                  f"a double-click on line {i + 1} changed the lines")
        log("a double-click on each line copied its code, as typed, to the clipboard and the "
            "primary selection")

        # --- Ctrl+Shift+C copies the lines' code from the keyboard, as a double-click does,
        # whatever the field holds meanwhile.
        main.focus_field()
        main.replace_text("0xAbCdEfAA")
        main.wait_title("0xAbCdEfAA")
        s.key("BackSpace")
        s.key("ctrl+shift+c")
        wait_until("Ctrl+Shift+C's code on the clipboard",
                   lambda: clipboard(s, "clipboard") == "0xAbCdEfAA", timeout=5,
                   state=lambda: repr(clipboard(s, "clipboard")))
        check(clipboard(s, "primary") == "0xAbCdEfAA",
              f"Ctrl+Shift+C: primary selection {clipboard(s, 'primary')!r}")
        check(w.title() == "0xAbCdEfAA", f"Ctrl+Shift+C changed the title: {w.title()!r}")
        log("Ctrl+Shift+C copied the lines' code to the clipboard and the primary selection")

        w.activate()
        s.key("alt+F4")
        s.wait_window("Quorvel Color gen")
        s.key("Return")
        check(s.wait_app_exit() == 0, "the program did not end with status 0")
        s.check_no_files_created()


if __name__ == "__main__":
    run(lambda: reach(sys.argv[1]))
