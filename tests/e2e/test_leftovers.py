#!/usr/bin/env python3
"""Nothing outlives the program and it writes nothing, whatever the session lacks: with no session
bus (as over ssh -X, with dbus-launch at hand to autolaunch one), with no runtime folder or
another user's, it starts no process and makes no file, in its home, its runtime folder or its
temp folder. Where a session bus is there, it still reaches it, as a screen reader needs.

Each case goes the way a person would: the window, a code typed (the first update of the lines,
which wakes the accessibility bridge), the close, the credit box let go.

Usage: test_leftovers.py PROGRAM"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import APP_TITLE, MainWindow, Session, check, log, run, run_cases

NOBODY = 65534


def bare_env(s):
    """The session's environment with no bus address in it, as over ssh -X."""
    env = s.app_env()
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return env


def no_bus(s):
    return bare_env(s), None


def no_runtime_folder(s):
    env = bare_env(s)
    del env["XDG_RUNTIME_DIR"]
    return env, None


def foreign_runtime_folder(s):
    env = bare_env(s)
    if os.geteuid() == 0:
        os.chown(s.app_dirs["runtime"], NOBODY, NOBODY)
    else:
        env["XDG_RUNTIME_DIR"] = "/"  # root's, and never this user's
    return env, None


def missing_runtime_folder(s):
    env = bare_env(s)
    env["XDG_RUNTIME_DIR"] = os.path.join(s.app_dirs["runtime"], "gone")
    return env, None


def loose_runtime_folder(s):
    env = bare_env(s)
    os.chmod(env["XDG_RUNTIME_DIR"], 0o755)
    return env, None


def bus_in_environment(s):
    env = bare_env(s)
    env["DBUS_SESSION_BUS_ADDRESS"] = s.start_bus(os.path.join(s.root, "bus"))
    return env, env["DBUS_SESSION_BUS_ADDRESS"]


def bus_in_runtime_folder(s):
    # Where libdbus looks when no address is given.
    return bare_env(s), s.start_bus(os.path.join(s.app_dirs["runtime"], "bus"))


# (what the case is about, what the session gives: the environment and the address of a bus
# that the program must reach, or None)
CASES = [
    ("no session bus", no_bus),
    ("no runtime folder", no_runtime_folder),
    ("another user's runtime folder", foreign_runtime_folder),
    ("a runtime folder named that is not there", missing_runtime_folder),
    ("a runtime folder that others may enter", loose_runtime_folder),
    ("a session bus named in the environment", bus_in_environment),
    ("a session bus in the runtime folder", bus_in_runtime_folder),
]


def leftovers(program, about, session):
    with Session("leftovers") as s:
        s.adopt_orphans()
        s.start_display()
        env, bus = session(s)
        s.start_app(program, env=env)
        main = MainWindow(s, s.wait_window("0x000000AA"))
        main.focus_field()
        main.replace_text("0xFF8000AA")
        main.wait_title("0xFF8000AA")
        if bus:
            pids = s.bus_peer_pids(bus)
            check(s.app.pid in pids, f"{about}: the program is not on the bus (peers {pids})")
        main.w.activate()
        s.key("alt+F4")
        s.wait_window(APP_TITLE).activate()
        s.key("Escape")
        status = s.wait_app_exit()
        check(status == 0, f"{about}: exit status {status}, expected 0")
        check(s.app_stderr() == "", f"{about}: the program wrote to stderr: {s.app_stderr()!r}")
        left = s.orphans()
        s.stop_orphans(left)
        made = [f for f in s.created_files() if f != os.path.join("runtime", "bus")]
        check(not left and not made, f"{about}: processes outlived the program: {left}; "
              f"it created files: {made}")
        log(f"ok: {about}: nothing left running, nothing written"
            + (", and the program reached the bus" if bus else ""))


def all_cases(program):
    run_cases(CASES, lambda about, case: leftovers(program, about, case))


if __name__ == "__main__":
    run(lambda: all_cases(sys.argv[1]))
