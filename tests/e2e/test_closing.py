#!/usr/bin/env python3
"""The ways out of the program. Closed through the window manager it shows the credit box, which
every usual way of dismissing lets go, and then it exits 0. Ended by a signal it goes at once,
without the credit box, by that very signal. Left without its display (the session ends under it)
it exits 1 on its own, without crashing, and so it does when another client takes its window away;
either way with one line on stderr and no credit box.

Usage: test_closing.py PROGRAM"""

import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import APP_TITLE, Failure, Session, check, log, run

# How the credit box is let go: a key in it, or the window manager's close.
DISMISSALS = ["Escape", "KP_Enter", "alt+F4"]
SIGNALS = [signal.SIGTERM, signal.SIGHUP]
# How another client takes the window away: destroys it, or has the server kill the program's
# whole connection. (what is done, the command, given the window's id)
OUTSIDE = [("destroyed", ["xdotool", "windowclose"]), ("killed with its client", ["xkill", "-id"])]
# libX11 only sometimes finds a broken connection before Qt does: the display goes this often.
LOSSES = 5
# A bound against a program that ignores the signal, not a measure of speed.
SIGNAL_GRACE = 5


def start(s, program):
    s.start_app(program)
    w = s.wait_window("0x000000AA")
    w.activate()
    return w


def dismiss_credit(s, program, how):
    w = start(s, program)
    s.key("alt+F4")
    box = s.wait_window(APP_TITLE)
    check(s.app.poll() is None, "the program exited before the credit box was dismissed")
    box.activate()
    s.key(how)
    status = s.wait_app_exit()
    check(status == 0, f"after {how} in the credit box: exit status {status}, expected 0")
    check(s.app_stderr() == "", f"the program wrote to stderr: {s.app_stderr()!r}")
    s.check_no_files_created()
    log(f"ok: credit box of {w} let go with {how}: exit status 0")


def end_by_signal(s, program, sig):
    w = start(s, program)
    s.app.send_signal(sig)
    deadline = time.monotonic() + SIGNAL_GRACE
    # Watched all the while: a credit box that flashes up and goes is still one too many.
    while s.app.poll() is None:
        check(s.window_titled(APP_TITLE) is None, f"{sig.name} brought up the credit box")
        if time.monotonic() > deadline:
            raise Failure(f"the program still runs {SIGNAL_GRACE} s after {sig.name}; windows: "
                          f"{s.describe_windows()}")
        time.sleep(0.02)
    status = s.app.returncode
    check(status == -sig, f"after {sig.name}: exit status {status}, expected death by {sig.name}")
    s.check_no_files_created()
    log(f"ok: {sig.name} ended {w} by that signal, no credit box")


def taken_from_outside(s, program, what, argv):
    w = start(s, program)
    s.x(argv + [str(w.id)])
    deadline = time.monotonic() + SIGNAL_GRACE
    # The user closed nothing, so no credit box, not even for a moment.
    while s.app.poll() is None:
        check(s.window_titled(APP_TITLE) is None, f"the window {what} brought up the credit box")
        if time.monotonic() > deadline:
            raise Failure(f"the program still runs {SIGNAL_GRACE} s after its window was {what}; "
                          f"windows: {s.describe_windows()}")
        time.sleep(0.02)
    status, err = s.app.returncode, s.app_stderr()
    check(status == 1, f"window {what}: exit status {status}, expected 1; stderr {err!r}")
    check(len(err.splitlines()) == 1 and err.endswith("\n"),
          f"window {what}: not exactly one line on stderr: {err!r}")
    s.check_no_files_created()
    log(f"ok: {w} {what} from outside: exit status 1, stderr {err!r}")


def lose_display(s, program):
    start(s, program)
    xvfb = [proc for label, proc in s.procs if label == "Xvfb"][-1]
    # Its socket at least; a server that picks its own number makes no lock file.
    files = s.display_files()
    check(any(files.values()), f"the X server's socket is not where expected: {files}")
    # As a session's end takes it: the server closes its clients and takes its socket and any
    # lock file away, which a SIGKILL would leave behind in /tmp.
    xvfb.terminate()
    xvfb.wait(timeout=10)
    check(xvfb.returncode == 0, f"the X server ended with status {xvfb.returncode}")
    check(not s.files_left_by(files), lambda: f"the X server left {s.files_left_by(files)} behind")
    status = s.wait_app_exit()
    err = s.app_stderr()
    check(status == 1, f"without its display: exit status {status}, expected 1; stderr {err!r}")
    check(len(err.splitlines()) == 1, f"without its display: not exactly one line on stderr: {err!r}")
    s.check_no_files_created()
    log(f"ok: the display went away: exit status 1, stderr {err!r}")


def closing(program):
    with Session("closing") as s:
        s.start_display()
        for how in DISMISSALS:
            dismiss_credit(s, program, how)
        for sig in SIGNALS:
            end_by_signal(s, program, sig)
        for what, argv in OUTSIDE:
            taken_from_outside(s, program, what, argv)
        # Last, as each takes its display down with it.
        for i in range(LOSSES):
            if i:
                s.start_display()
            lose_display(s, program)


if __name__ == "__main__":
    run(lambda: closing(sys.argv[1]))
