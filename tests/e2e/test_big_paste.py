#!/usr/bin/env python3
"""A paste of 16 MiB through the X clipboard, as a person might make by mistake: the field takes
all of it and no code appears; keys after it still edit it; once the field is cleared, a typed code
takes over the window as ever.

What each key costs and what memory comes back are measured by bench/bench_paste, not here; the
waits below only keep a hung window from holding the test forever.

Usage: test_big_paste.py PROGRAM"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (EDIT_TEXT, MainWindow, Session, check, columns_changed, log, require_tools, run,
                 wait_until)

PASTE_BYTES = 16 * 1024 * 1024
PATIENCE = 120  # seconds


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise AssertionError("no VmRSS")


def big_paste(program):
    require_tools("xclip")
    with Session("big_paste") as s:
        s.start_display()
        app = s.start_app(program)
        w = s.wait_window("0x000000AA")
        main = MainWindow(s, w)
        main.focus_field()
        before = resident_mib(app.pid)

        # Words and a code among them, on one line: it is no code as a whole.
        words = b"lorem 0xFF8000AA ipsum dolor sit amet "
        text = (words * (PASTE_BYTES // len(words) + 1))[:PASTE_BYTES]
        source = os.path.join(s.root, "paste.txt")
        with open(source, "wb") as f:
            f.write(text)
        # xclip serves the clipboard until another client takes it; it goes with the display.
        s.spawn("xclip", ["xclip", "-i", "-selection", "clipboard", "-quiet", source],
                s.tool_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        shot = w.screenshot()
        s.key("ctrl+a", "ctrl+v")
        wait_until("the pasted words in the field",
                   lambda: columns_changed(shot.columns(EDIT_TEXT),
                                           w.screenshot().columns(EDIT_TEXT)) >= 3,
                   timeout=PATIENCE)
        # Keys after the paste, at once: each is handled, and none brings a code.
        s.x(["xdotool", "key", "--delay", "0", "End", "x", "y", "BackSpace", "Home", "Delete"])
        main.select_line(timeout=PATIENCE)
        check(w.titles() == ("0x000000AA", "0x000000AA"),
              f"the paste changed the title to {w.titles()}")
        log(f"pasted {PASTE_BYTES} bytes; resident {before:.1f} MiB before, "
            f"{resident_mib(app.pid):.1f} MiB with the paste")

        s.x(["xdotool", "key", "ctrl+a", "BackSpace"])
        s.x(["xdotool", "type", "--delay", "1", "--", "0x00FF00AA"])
        main.wait_title("0x00FF00AA", timeout=PATIENCE)
        log(f"resident once a code replaced the paste: {resident_mib(app.pid):.1f} MiB")
        s.check_no_files_created()


if __name__ == "__main__":
    run(lambda: big_paste(sys.argv[1]))
