#!/usr/bin/env python3
"""The Windows program keeps the activation through its modal windows, under Wine: with another
program's window active before, the form is active again once the colour dialog goes, whether it
went by Esc or by OK, and the keys go on to its entry field.

Usage: test_win_activation.py PROGRAM.exe, with QCG_WIN_OTHER_WINDOW naming win_other_window.exe"""

import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import WINE_FIRST_START, Session, WinMainWindow, check, log, run, wait_until

OTHER = os.environ.get("QCG_WIN_OTHER_WINDOW", "")
OTHER_TITLE = "Other program"


def other_window(s):
    for w in s.client_windows():
        try:
            if w.title() == OTHER_TITLE and w.viewable():
                return w
        except Exception:
            pass  # gone between the listing and the look
    return None


def skip_taskbar(s, w):
    return s.x(["xprop", "-id", str(w.id), "_NET_WM_STATE"], check_rc=False)


def stays_active(s, w, what):
    """`w` becomes the active window and is still that a while later, once the window manager
    and Wine have had their say."""
    wait_until(f"the form to be active {what}", lambda: s.active_window() == w.id, timeout=5,
               state=lambda: f"active window is {s.active_window()}, the form is {w.id}")
    time.sleep(1.0)
    check(s.active_window() == w.id,
          f"the form lost the activation {what}: active window is {s.active_window()}")


def activation(program):
    check(OTHER, "QCG_WIN_OTHER_WINDOW names no program")
    with Session("win-activation") as s:
        s.start_display()
        s.start_wine()
        s.start_wine_app(program)
        w = s.wait_window("0x000000AA", timeout=WINE_FIRST_START)
        main = WinMainWindow(s, w)

        # Another program opens and takes the activation, as it would on a desktop.
        s.spawn("other", ["wine", OTHER], s.wine.env())
        other = wait_until("the other program's window", lambda: other_window(s),
                           timeout=WINE_FIRST_START)
        other.activate()
        log(f"the other program's window {other} is active")

        for way, key in (("Esc", "Escape"), ("OK", "Return")):
            other.activate()
            dialog = main.open_dialog("ctrl+t")
            log(f"the colour dialog opened with the other program active before")
            dialog.w.activate()
            s.key(key)
            s.wait_no_window(dialog.w.title())
            stays_active(s, w, f"after the dialog's {way}")
            # The form is back out of the task bar: the application window's entry stands for it.
            check("SKIP_TASKBAR" in skip_taskbar(s, w),
                  f"the form's state after the dialog: {skip_taskbar(s, w)}")
            log(f"after the dialog's {way} the form is active, not {other}, and out of the task bar")

        # The keys reach the field without a click.
        s.key("ctrl+a")
        s.x(["xdotool", "type", "--delay", "1", "--", "0x00FF00AA"])
        main.wait_title("0x00FF00AA")
        log("the keys typed next reached the entry field")


if __name__ == "__main__":
    run(lambda: activation(sys.argv[1]))
