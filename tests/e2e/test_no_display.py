#!/usr/bin/env python3
"""Started where no display can be opened, or on a platform that shows its windows to nobody, the
program says so in one line and exits 1: no core dump, no abort, none of Qt's own chatter.

Usage: test_no_display.py PROGRAM"""

import os
import resource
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


# (what the case is about, the DISPLAY to give, or None for none at all, and more of the
# environment). The platforms that draw for nobody would leave a window no one could close.
CASES = [
    ("DISPLAY unset", None, {}),
    ("DISPLAY names a display no server answers on", f":{free_display_number()}", {}),
    ("DISPLAY is not a display name", "not a display", {}),
    ("the offscreen platform", None, {"QT_QPA_PLATFORM": "offscreen"}),
    ("the minimal platform", None, {"QT_QPA_PLATFORM": "minimal"}),
]

# A bound against a program that runs on instead of exiting, not a measure of speed.
RUN_LIMIT = 30

FORBIDDEN = ["Aborted", "qt.qpa", "core dumped", "Segmentation", "This application failed"]


def allow_core_dumps():
    # With dumps allowed, a crash or an abort would leave a core in the working directory.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def no_display(program):
    with Session("no-display") as s:
        for about, display, more in CASES:
            env = dict(s.app_env(display=False), **more)
            if display is not None:
                env["DISPLAY"] = display
            try:
                proc = subprocess.run([program], env=env, cwd=s.app_dirs["cwd"],
                                      capture_output=True, stdin=subprocess.DEVNULL,
                                      timeout=RUN_LIMIT, preexec_fn=allow_core_dumps)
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
            found = [word for word in FORBIDDEN if word in err]
            check(not found, f"{about}: stderr has {found}: {err!r}")
            check(proc.stdout == b"", f"{about}: the program wrote to stdout: {proc.stdout!r}")
            s.check_no_files_created()
            log(f"ok: {about}: exit 1, {lines[0]!r}")


if __name__ == "__main__":
    run(lambda: no_display(sys.argv[1]))
