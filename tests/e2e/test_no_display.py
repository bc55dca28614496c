#!/usr/bin/env python3
"""Started where no display can be opened, or on a platform that shows its windows to nobody, the
program says so in one line and exits 1: no core dump, no abort, none of Qt's own chatter.

Usage: test_no_display.py PROGRAM"""

import glob
import os
import resource
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import Failure, Session, check, log, run


def free_display_number():
    """A display number no server here answers on, nor is about to: no socket, no lock file."""
    for n in range(4700, 4800):
        if not (os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock")):
            return n
    raise RuntimeError("no free display number in 4700-4799")


# (what the case is about, what the environment adds, a piece of text the line must hold, and
# whether the program runs where Qt finds no Wayland platform plugin)
CASES = [
    ("DISPLAY unset", {}, "DISPLAY or WAYLAND_DISPLAY", False),
    ("DISPLAY names a display no server answers on", {"DISPLAY": f":{free_display_number()}"},
     "no X server answers", False),
    ("DISPLAY is not a display name", {"DISPLAY": "not a display"}, "no X server answers", False),
    ("WAYLAND_DISPLAY names no compositor", {"WAYLAND_DISPLAY": "qcg-no-compositor"},
     "no Wayland compositor answers on WAYLAND_DISPLAY=qcg-no-compositor", False),
    ("a Wayland session without Qt's Wayland plugin",
     {"WAYLAND_DISPLAY": "qcg-no-compositor", "XDG_SESSION_TYPE": "wayland"},
     "Wayland platform plugin is not installed (Debian: qt6-wayland)", True),
    ("the user's QT_QPA_PLATFORM names no platform there is",
     {"QT_QPA_PLATFORM": "qcg-none", "DISPLAY": f":{free_display_number()}"},
     "QT_QPA_PLATFORM=qcg-none", False),
    # Platforms that draw for nobody would leave a window that no one could ever close.
    ("the offscreen platform", {"QT_QPA_PLATFORM": "offscreen"}, '"offscreen" shows no window',
     False),
    ("the minimal platform", {"QT_QPA_PLATFORM": "minimal"}, '"minimal" shows no window', False),
]

# A bound against a program that runs on instead of exiting, not a measure of speed.
RUN_LIMIT = 30


def without_wayland_plugin(program, root):
    """A copy of the program whose qt.conf shows Qt a plugin folder with the X11 platform only."""
    folder = os.path.join(root, "no-wayland")
    platforms = os.path.join(folder, "plugins", "platforms")
    os.makedirs(platforms)
    xcb = glob.glob("/usr/lib/*/qt6/plugins/platforms/libqxcb.so")
    check(xcb, "Qt's X11 platform plugin is not where Debian puts it")
    os.symlink(xcb[0], os.path.join(platforms, "libqxcb.so"))
    with open(os.path.join(folder, "qt.conf"), "w") as conf:
        conf.write(f"[Paths]\nPlugins={os.path.join(folder, 'plugins')}\n")
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    return copy


FORBIDDEN = ["Aborted", "qt.qpa", "core dumped", "Segmentation", "This application failed"]


def allow_core_dumps():
    # With dumps allowed, a crash or an abort would leave a core in the working directory.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def no_display(program):
    with Session("no-display") as s:
        hidden = without_wayland_plugin(program, s.root)
        for about, adds, expected, hide in CASES:
            env = s.app_env(display=False)
            env.update(adds)
            try:
                proc = subprocess.run([hidden if hide else program], env=env,
                                      cwd=s.app_dirs["cwd"], capture_output=True,
                                      stdin=subprocess.DEVNULL, timeout=RUN_LIMIT,
                                      preexec_fn=allow_core_dumps)
            except subprocess.TimeoutExpired:
                raise Failure(f"{about}: the program still runs after {RUN_LIMIT} s")
            err = proc.stderr.decode(errors="replace")
            lines = err.splitlines()
            check(proc.returncode == 1, f"{about}: exit status {proc.returncode}, expected 1; "
                  f"stderr {err!r}")
            check(len(lines) == 1 and err.endswith("\n") and lines[0].strip(),
                  f"{about}: stderr is not exactly one line: {err!r}")
            check("display" in lines[0].lower(), f"{about}: the line does not name the display "
                  f"as the problem: {lines[0]!r}")
            check(expected in lines[0], f"{about}: the line does not say {expected!r}: "
                  f"{lines[0]!r}")
            found = [word for word in FORBIDDEN if word in err]
            check(not found, f"{about}: stderr has {found}: {err!r}")
            check(proc.stdout == b"", f"{about}: the program wrote to stdout: {proc.stdout!r}")
            s.check_no_files_created()
            log(f"ok: {about}: exit 1, {lines[0]!r}")


if __name__ == "__main__":
    run(lambda: no_display(sys.argv[1]))
