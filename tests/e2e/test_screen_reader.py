#!/usr/bin/env python3
"""What a blind user hears: the program driven from the keyboard with Orca running, and every
utterance read from Orca's debug log.

Orca runs as a new user would have it (its default settings, a fresh home), on the test's own
display, session bus and accessibility bus, and speaks through a speech-dispatcher of the test's
own with its dummy output: nothing is heard, and Orca's log still records every utterance. The
test drives start-up, a typed code, Ctrl+T, arrows, Enter, Ctrl+B, Esc and Alt+F4 and checks
what Orca says at each step.

Orca decides what it says; where the program's choice follows from how Orca reads, the check says
so. Needs orca and speech-dispatcher (scripts/setup.sh installs them) besides what atspi.py needs.

Usage: test_screen_reader.py PROGRAM"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from atspi import AtspiSession, by_name, children, find_one
from e2e import (APP_TITLE, BACKGROUND_PROBE, check, contrast_text, log, require_tools, run,
                 wait_until)

# Orca started as /usr/bin/orca starts it, less its search for other Orcas of the same user
# (pgrep), which would refuse to start beside another test's, or with --replace kill it.
ORCA = r"""
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
orca.getSettingsManager().activate(sys.argv[2], {})
sys.exit(orca.main())
"""

# The dummy output module wants an audio output all the same; libao has its null device where no
# sound card is.
SPEECHD_CONFIG = """AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
LogLevel 3
LogDir "{log_dir}"
"""

# A key that does nothing in the program and that Orca echoes: once its echo is in the log,
# everything the step before it made Orca say is there too, as Orca speaks in the order events
# reach it.
MARK_KEY, MARK_ECHO = "F12", "F12"
CODE = re.compile(r"0x[0-9A-Fa-f]{6}AA")
# One utterance a line: the text in quotes, then the voice it was spoken in.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*\[?\{[^{}]*\}\]?\s*$")


class OrcaSession(AtspiSession):
    def start_orca(self):
        require_tools("orca", "speech-dispatcher")
        config = os.path.join(self.root, "speechd")
        os.makedirs(config)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONFIG.format(log_dir=self.root))
        socket = os.path.join(self.root, "speechd.sock")
        # Run in the foreground with no idle timeout: it goes with its group when the test ends.
        self.spawn_group("speech-dispatcher",
                         ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                          config, "--communication-method", "unix_socket", "--socket-path", socket],
                         "speechd.stderr")
        wait_until("speech-dispatcher to listen", lambda: os.path.exists(socket), timeout=10,
                   state=lambda: self._read("speechd.stderr") or "it says nothing")
        self.orca_log = os.path.join(self.root, "orca.log")
        self.spawn_group("orca", ["/usr/bin/python3", "-c", ORCA, self.orca_log,
                                  os.path.join(self.root, "orca-prefs")], "orca.stderr",
                         extra={"SPEECHD_ADDRESS": "unix_socket:" + socket})
        wait_until("Orca to say it is on", lambda: "Screen reader on." in self.speech(),
                   timeout=30, state=lambda: self._read("orca.stderr")[-2000:] or "nothing")
        self.heard = len(self.speech())

    def speech(self):
        """Every utterance in Orca's log so far, in order."""
        said = []
        for line in self._read("orca.log").splitlines():
            found = UTTERANCE.search(line)
            if found:
                said.append(found.group(1).strip())
        return said

    def step(self, name, action, until, settled=None):
        """Does `action`, waits until Orca has said something for which `until` holds and, when
        given, until `settled()` holds of the program, then until the mark key's echo; returns
        what Orca said meanwhile, the keys it echoed left out."""
        action()
        wait_until(f"Orca to say what {name} brings",
                   lambda: any(until(u) for u in self.speech()[self.heard:]), timeout=15,
                   state=lambda: f"it said {self.speech()[self.heard:]}")
        if settled:
            wait_until(f"the program to settle after {name}", settled, timeout=10)
        self.key(MARK_KEY)
        wait_until(f"Orca to echo the mark after {name}",
                   lambda: MARK_ECHO in self.speech()[self.heard:], timeout=15,
                   state=lambda: f"it said {self.speech()[self.heard:]}")
        said = self.speech()
        end = len(said) - 1 - said[::-1].index(MARK_ECHO)
        step = [u for u in said[self.heard:end] if not _is_key_echo(u)]
        self.heard = end + 1
        log(f"{name}: " + " | ".join(repr(u) for u in step))
        return step


def _is_key_echo(utterance):
    return utterance in ("left control", "left alt", "left shift", "return", "escape", "tab",
                         "plus") or len(utterance) == 1


def codes(step):
    return [c for u in step for c in CODE.findall(u)]


def said(step, text):
    return any(text in u for u in step)


def expect(step, *texts):
    for text in texts:
        check(said(step, text), f"Orca did not say {text!r}; it said {step}")


def screen_reader(program):
    with OrcaSession("screen-reader") as s:
        s.start_display()
        s.start_buses()
        s.start_orca()
        s.start_app(program)
        w = s.wait_window("0x000000AA")

        # Start: the program's name with the window, then the field with its selected code and
        # its channels; nothing of the field before its focus.
        start = s.step("start", lambda: None, lambda u: u.startswith("red 0, green 0, blue 0"))
        expect(start, f"{APP_TITLE} frame", "Colour code text", "0x000000AA selected",
               "red 0, green 0, blue 0. A code 0xRRGGBBAA")
        first_code = next(i for i, u in enumerate(start) if CODE.search(u))
        check(start[first_code - 1] == "Colour code text.",
              f"a code was spoken before the field's focus: {start}")
        check(codes(start) == ["0x000000AA"], f"the code spoken {len(codes(start))} times: {start}")

        # Orca's title command (Orca+KP_Enter) names the program: the window's accessible name,
        # as the title bar repeats the code that the field already says.
        title = s.step("the title", lambda: s.key("Insert+KP_Enter"), lambda u: APP_TITLE in u)
        check(title == [APP_TITLE], f"the title reads {title}")

        # A typed code: Orca echoes the keys. Where Am I reads the field with its channels. (Orca
        # would speak a new description of the focused field, but the Qt bridge hands it the
        # object where it expects the text, and Orca drops it with an error.)
        s.step("a typed code", lambda: (s.key("ctrl+a"), s.type_char("0xFF8000AA")),
               lambda u: u == "A", settled=lambda: w.title() == "0xFF8000AA")
        where = s.step("Where Am I", lambda: s.key("KP_Enter"), lambda u: "A code" in u)
        expect(where, "Colour code text", "0xFF8000AA", "red 255, green 128, blue 0. A code")

        # Flat review reads a label by its name and never its description: the channels and the
        # contrast are in each line's name. The line above the field holds the two buttons, their
        # Russian captions with their meaning in the desktop's language (English here).
        background = w.screenshot().dominant(BACKGROUND_PROBE)
        _, figure = contrast_text((255, 128, 0), background)
        s.step("flat review's current line", lambda: s.key("KP_Up"), lambda u: u == "0xFF8000AA")
        above = s.step("the line above", lambda: s.key("KP_Home"), lambda u: "Фон" in u)
        expect(above, "Выбрать цвет: choose the text colour",
               "Фон: choose the background")
        s.step("back to the field", lambda: s.key("KP_Page_Up"), lambda u: u == "0xFF8000AA")
        line = s.step("the first preview line", lambda: s.key("KP_Page_Up"),
                      lambda u: u.startswith("0xFF8000AA, 8 pt"))
        expect(line, f"0xFF8000AA, 8 pt: red 255, green 128, blue 0. {figure}, fails AA")

        # Ctrl+T: the dialog says what it is for; its title stays "Color".
        opened = s.step("Ctrl+T", lambda: s.key("ctrl+t"), lambda u: u.startswith("red 0,"))
        expect(opened, "Color dialog For the text colour of the preview lines",
               "0x000000AA", "selected radio button")
        check(codes(opened) == ["0x000000AA"], f"opening read several boxes: {opened}")
        check(s.window_titled("Color"), "the dialog's title is no longer Color")

        # One box per arrow, up and down too: a radio button, where a table cell would have Orca
        # read the whole new row before it.
        for key, code, channels in (("Left", "0x242424AA", "red 36, green 36, blue 36"),
                                    ("Up", "0x2B0055AA", "red 43, green 0, blue 85")):
            moved = s.step(key, lambda: s.key(key), lambda u: u.startswith("red "))
            check(codes(moved) == [code], f"{key} read {codes(moved)}, not {code} alone: {moved}")
            expect(moved, channels)

        # An empty custom box says so, and what choosing it does.
        s.step("Tab", lambda: s.key("Tab"), lambda u: u.startswith("table with 2 rows"))
        empty = s.step("Right in the empty boxes", lambda: s.key("Right"),
                       lambda u: "choosing it" in u)
        expect(empty, "empty", "no colour yet; choosing it gives white")

        # The editor's colour plane: Orca reads a colour chooser's label and description, never
        # its name, so the description begins with the name.
        s.step("back to the basic colours", lambda: s.key("alt+b"),
               lambda u: u.startswith("table with 6 rows"))
        first = s.step("Right", lambda: s.key("Right"), lambda u: u.startswith("red "))
        check(len(codes(first)) == 1, f"Right read {codes(first)}: {first}")
        picked = codes(first)[0]
        plane = s.step("Alt+D", lambda: s.key("alt+d"), lambda u: "saturation" in u)
        expect(plane, "Hue and saturation: hue ")

        # Enter: the code once. Orca reads a text newly inserted into the focused field after
        # Return, so the field takes the focus back only once the code is in it: Orca hears of
        # the insertion, or (when it gets to it after the focus) reads the field; never both.
        done = s.step("Enter", lambda: s.key("Return"), lambda u: picked in u,
                      settled=lambda: w.title() == picked)
        expect(done, f"{APP_TITLE} frame")
        check(codes(done) == [picked], f"after the pick the code spoken {codes(done)}: {done}")

        # Ctrl+B, then Esc: the other purpose; on return the field, its code once.
        background_dialog = s.step("Ctrl+B", lambda: s.key("ctrl+b"),
                                   lambda u: u.startswith("red "))
        expect(background_dialog, "Color dialog For the background of the preview lines")
        back = s.step("Esc", lambda: s.key("Escape"), lambda u: u.startswith("red "))
        expect(back, f"{APP_TITLE} frame", "Colour code text")
        check(codes(back) == [picked], f"after Esc the code spoken {codes(back)}: {back}")

        # Ctrl+P with the pointer on the bare root (black): the pick window by its name, then the
        # pixel under the pointer, its code and channels; Enter takes it, and the field's new
        # code is spoken once, as after the dialog.
        s.x(["xdotool", "mousemove", "--sync", "5", "5"])
        screen_pick = s.step("Ctrl+P", lambda: s.key("ctrl+p"),
                             lambda u: "0x000000AA: red 0, green 0, blue 0" in u)
        expect(screen_pick, "Pick a colour from the screen")
        taken = s.step("Enter on the pick", lambda: s.key("Return"), lambda u: "0x000000AA" in u,
                       settled=lambda: w.title() == "0x000000AA")
        check(codes(taken) == ["0x000000AA"], f"after the pick the code spoken {codes(taken)}: "
              f"{taken}")

        # Alt+F4: the credit box, read whole.
        credit = s.step("Alt+F4", lambda: s.key("alt+F4"), lambda u: u == "OK push button.")
        expect(credit, f"{APP_TITLE} dialog Quorvel Color gen, by the Quorvel Color gen developers")
        # Its OK pressed as a reader's command does, not by a key: while Orca listens, Qt hands it
        # each key and keeps a copy until Orca answers, and the release of a key that ends the
        # program would leave one behind (a leak a sanitizer build reports).
        box = next(w for w in children(s.app_accessible())
                   if w.getRoleName() == "dialog" and w.name == APP_TITLE)
        find_one(box, "the credit box's OK", by_name("OK")).queryAction().doAction(0)
        check(s.wait_app_exit() == 0, "the program did not end with 0")
        s.check_no_files_created()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run(lambda: screen_reader(sys.argv[1]))
