#!/usr/bin/env python3
"""What typing into the entry field does, one case after another in one window: a complete code
takes over the title and the lines exactly as typed, anything else leaves them as they were.

Usage: test_typing.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (LABEL_AREA, LABELS, MainWindow, Session, check, describe_lines, lines_drawn_in,
                 log, run, wait_until)

# (what the case is about, what is typed after selecting all, the code it brings or None when
# the title and the lines must stay as they are). In order: each starts where the last ended.
CASES = [
    ("lower-case digits are kept as typed", "0xff8000AA", (255, 128, 0)),
    # The same colour: only the letters of the lines can change.
    ("the lines follow the letters as typed", "0xFF8000AA", (255, 128, 0)),
    ("mixed case, and red comes first", "0xAbCdEfAA", (0xAB, 0xCD, 0xEF)),
    ("the tail is upper-case only", "0x00FF00aa", None),
    ("the prefix is 0x, not 0X", "0X00FF00AA", None),
    ("a letter past F", "0x00GG00AA", None),
    ("a digit short", "0x00FF0AA", None),
    ("a blank in front", " 0x00FF00AA", None),
    ("the field emptied", "", None),
    # Complete at the tenth key; the eleventh spoils it, which must leave the tenth's colour.
    ("a key past a complete code", "0x0000FFAAA", (0, 0, 255)),
]


def unchanged_lines(before, after):
    """The preview lines (from 1) drawn the same in two screenshots."""
    return [i + 1 for i, r in enumerate(LABELS) if before.columns(r) == after.columns(r)]


def typing(program):
    with Session("typing") as s:
        s.start_display()
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        main = MainWindow(s, w)
        main.focus_field()
        title = "0x000000AA"
        for about, text, color in CASES:
            before = w.screenshot()
            shot = main.replace_text(text)
            if color is None:
                check(w.titles() == (title, title),
                      f"{about}: typing {text!r} changed the titles to {w.titles()}")
                check(shot.columns(LABEL_AREA) == before.columns(LABEL_AREA),
                      f"{about}: typing {text!r} changed the lines")
            else:
                title = text[:10]
                main.wait_title(title)
                check(w.titles() == (title, title), f"{about}: titles {w.titles()}")
                wait_until(f"{about}: the lines in the colour of {title}",
                           lambda: lines_drawn_in(w.screenshot(), color), timeout=5,
                           state=lambda: describe_lines(w.screenshot(), color))
                # Each line on its own, so that one left reading the old text shows.
                wait_until(f"{about}: every line to read {title}",
                           lambda: not unchanged_lines(before, w.screenshot()), timeout=5,
                           state=lambda: f"lines {unchanged_lines(before, w.screenshot())} "
                           "unchanged")
            log(f"ok: {about}: {text!r} -> title {w.title()}")
        s.check_no_files_created()


if __name__ == "__main__":
    run(lambda: typing(sys.argv[1]))
