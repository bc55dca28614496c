#!/usr/bin/env python3
"""The window opens at once, and takes a code, whatever the session holds where the program looks on a GNOME desktop:
a GTK settings file that is a FIFO with no writer or a link to /dev/zero, and a session bus whose
daemon is stopped (kill -STOP), which takes connections and never answers. Each start is timed
against a start in a plain session on the same display.

Usage: test_unusual_session.py PROGRAM"""

import os
import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import Failure, MainWindow, Session, check, log, run, run_cases

# Beyond a plain start, what a case may cost: the bus's probe waits 150 ms at most.
ALLOWED_EXTRA = 2.0


def gnome_env(s):
    env = s.app_env()
    env["XDG_CURRENT_DESKTOP"] = "GNOME"
    return env


def settings_file(s, folder):
    path = os.path.join(folder, "gtk-3.0")
    os.makedirs(path, exist_ok=True)
    return os.path.join(path, "settings.ini")


def fifo_in_config_home(s):
    env = gnome_env(s)
    os.mkfifo(settings_file(s, env["XDG_CONFIG_HOME"]))
    return env


def dev_zero_in_config_dirs(s):
    env = gnome_env(s)
    env["XDG_CONFIG_DIRS"] = os.path.join(s.root, "xdg")
    os.symlink("/dev/zero", settings_file(s, env["XDG_CONFIG_DIRS"]))
    return env


def stopped_bus(s, env=None):
    env = env or gnome_env(s)
    env["DBUS_SESSION_BUS_ADDRESS"] = s.start_bus(os.path.join(s.root, "bus"))
    daemon = next(proc for label, proc in s.procs if label == "dbus-daemon")
    os.kill(daemon.pid, signal.SIGSTOP)
    return env


def stopped_bus_elsewhere(s):
    # Where only Qt's accessibility bridge talks to the bus; it wakes with the first change.
    return stopped_bus(s, s.app_env())


CASES = [
    ("a FIFO as the user's settings.ini", fifo_in_config_home),
    ("/dev/zero as the system's settings.ini", dev_zero_in_config_dirs),
    ("a stopped session bus", stopped_bus),
    ("a stopped session bus on a desktop not GTK's", stopped_bus_elsewhere),
]


def time_to_window(s, program, env, timeout):
    """How long the window took to show; then a code typed, which the title must follow."""
    start = time.monotonic()
    s.start_app(program, env=env)
    main = MainWindow(s, s.wait_window("0x000000AA", timeout=timeout))
    took = time.monotonic() - start
    main.focus_field()
    main.replace_text("0xFF8000AA")
    main.wait_title("0xFF8000AA")
    s.app.terminate()
    s.wait_app_exit()
    return took


def unusual(program, about, make_env):
    with Session("unusual") as s:
        s.start_display()
        plain = time_to_window(s, program, gnome_env(s), timeout=20)
        env = make_env(s)
        try:
            took = time_to_window(s, program, env, timeout=plain + ALLOWED_EXTRA)
        except Failure as e:
            raise Failure(f"{about}: no window within {plain + ALLOWED_EXTRA:.1f} s ({e})")
        finally:
            # A stopped daemon would not take the SIGTERM that ends it.
            for label, proc in s.procs:
                if label == "dbus-daemon":
                    os.kill(proc.pid, signal.SIGCONT)
        log(f"ok: {about}: the window in {took:.2f} s (a plain start {plain:.2f} s)")


def all_cases(program):
    run_cases(CASES, lambda about, case: unusual(program, about, case))


if __name__ == "__main__":
    run(lambda: all_cases(sys.argv[1]))
