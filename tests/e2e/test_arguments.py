#!/usr/bin/env python3
"""The program reads no command line. Options that Qt itself would act on, had it been given
them, change nothing: the window still opens on the display, with its own title, place and size,
and nothing is printed.

Usage: test_arguments.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import APP_TITLE, MAIN_POSITION, MAIN_SIZE, Session, check, log, run

# Each would move the window off the display, retitle, resize, restyle or mirror it, or print.
ARGUMENTS = ["-platform", "offscreen", "-qwindowgeometry", "300x300+10+10", "-qwindowtitle",
             "taken", "-reverse", "-style", "Fusion", "--help", "-display", ":12345"]


def arguments(program):
    with Session("arguments") as s:
        s.start_display()
        s.start_app(program, ARGUMENTS)
        w = s.wait_window("0x000000AA")
        check(w.titles() == ("0x000000AA", "0x000000AA"), f"titles {w.titles()}")
        x, y, width, height = w.client_rect()
        left, _, top, _ = w.frame_extents()
        check((x - left, y - top) == MAIN_POSITION and (width, height) == MAIN_SIZE,
              f"frame at {(x - left, y - top)}, client {width}x{height}: expected "
              f"{MAIN_POSITION}, {MAIN_SIZE}")
        w.activate()
        s.key("alt+F4")
        s.wait_window(APP_TITLE)
        s.key("Return")
        status = s.wait_app_exit()
        check(status == 0, f"exit status {status}, expected 0")
        check(s.app_stdout() == "" and s.app_stderr() == "",
              f"the program printed: stdout {s.app_stdout()!r}, stderr {s.app_stderr()!r}")
        s.check_no_files_created()
        log(f"ok: {' '.join(ARGUMENTS)}: ignored")


if __name__ == "__main__":
    run(lambda: arguments(sys.argv[1]))
