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

With QCG_SCREEN_READER_LANG set (ru_RU.UTF-8, say) the program and Orca run in that language and
the test only listens: each step waits a moment rather than for an English text, and what Orca
said is logged, not checked. QCG_ORCA_LOG names a file to keep Orca's log in.

Usage: test_screen_reader.py PROGRAM"""

import os
import re
import shutil
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from atspi import AtspiSession, by_role, children, find_one, states, text_of
import e2e
from e2e import (APP_TITLE, BACKGROUND_PROBE, code_of, contrast_text, log, require_tools, run,
                 wait_until)

LANGUAGE = os.environ.get("QCG_SCREEN_READER_LANG", "")
# The colour dialog's letter keys where they are not the English ones (the README's table).
MNEMONICS = {"ru": {"alt+b": "alt+Cyrillic_o", "alt+d": "alt+Cyrillic_er", "alt+a": "alt+Cyrillic_de"}}


def mnemonic(key):
    return MNEMONICS.get(LANGUAGE[:2], {}).get(key, key)


def check(condition, message):
    if LANGUAGE and not condition:
        log("(only listening) " + (message() if callable(message) else message))
        return
    e2e.check(condition, message)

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
        extra = {"SPEECHD_ADDRESS": "unix_socket:" + socket}
        if LANGUAGE:
            extra["LANG"] = LANGUAGE
        self.spawn_group("orca", ["/usr/bin/python3", "-c", ORCA, self.orca_log,
                                  os.path.join(self.root, "orca-prefs")], "orca.stderr",
                         extra=extra)
        wait_until("Orca to say it is on", lambda: len(self.speech()) > 0,
                   timeout=30, state=lambda: self._read("orca.stderr")[-2000:] or "nothing")
        self.heard = len(self.speech())

    def app_env(self, display=True):
        env = super().app_env(display)
        if LANGUAGE:
            env["LANG"] = LANGUAGE
        return env

    def keep_orca_log(self):
        """Copies Orca's log to QCG_ORCA_LOG, where that names a file, to read after the test."""
        if os.environ.get("QCG_ORCA_LOG"):
            shutil.copyfile(self.orca_log, os.environ["QCG_ORCA_LOG"])

    def field_text(self):
        """The entry field's text, as a reader gets it."""
        field = find_one(self.app_accessible(), "the entry field", by_role("text"))
        return text_of(field)[0]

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
        given, until `settled()` holds of the program, then until the mark key's echo (with no
        `until`, at once); returns
        what Orca said meanwhile, the keys it echoed left out."""
        action()
        if LANGUAGE:
            time.sleep(2)
        elif until:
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
    """The codes spoken in a step, less those that the field's and the dialog's descriptions
    name as the colours of the moment."""
    return [c for u in step
            for c in CODE.findall(re.sub(r"(background|now|фоне|сейчас) 0x\w+", "", u))]


def said(step, text):
    return any(text in u for u in step)


def expect(step, *texts):
    if LANGUAGE:
        return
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
        # The field's description says what the lines stand on, and the window's keys.
        background = w.screenshot().dominant(BACKGROUND_PROBE)
        expect(start, f"{APP_TITLE} frame", "Colour code text", "0x000000AA selected",
               f"red 0, green 0, blue 0, on the background {code_of(background)}. A code "
               "0xRRGGBBAA", "Ctrl+T chooses the text colour, Ctrl+B the background, "
               "Ctrl+Shift+C copies the code")
        first_code = next(i for i, u in enumerate(start) if CODE.search(u))
        check(start[first_code - 1] == "Colour code text.",
              f"a code was spoken before the field's focus: {start}")
        check(codes(start) == ["0x000000AA"], f"the code spoken {len(codes(start))} times: {start}")

        # Orca's title command (Orca+KP_Enter) names the program: the window's accessible name,
        # as the title bar repeats the code that the field already says.
        title = s.step("the title", lambda: s.key("Insert+KP_Enter"), lambda u: APP_TITLE in u)
        check(title == [APP_TITLE], f"the title reads {title}")

        # A typed code: Orca echoes the keys, and at the one that completes a code the program
        # says it is previewed, with its channels and its contrast. (Orca would speak a new
        # description of the focused field, but the Qt bridge hands it the object where it
        # expects the text, and Orca drops it with an error.) Where Am I reads the field with its
        # channels.
        _, figure = contrast_text((255, 128, 0), background)
        typed = s.step("a typed code", lambda: (s.key("ctrl+a"), s.type_char("0xFF8000AA")),
                       lambda u: "previewed" in u, settled=lambda: w.title() == "0xFF8000AA")
        expect(typed, f"previewed: red 255, green 128, blue 0; {figure}, fails AA and AAA")
        check(sum("previewed" in u for u in typed) == 1, f"previewed more than once: {typed}")
        where = s.step("Where Am I", lambda: s.key("KP_Enter"), lambda u: "A code" in u)
        expect(where, "Colour code text", "0xFF8000AA", "red 255, green 128, blue 0, on the")

        # A text that is no complete code leaves the lines as they were, and Where Am I says so.
        for name, keys, text in (("one digit too many", ("End", "A"), "0xFF8000AAA"),
                                 ("a wrong tail", ("BackSpace", "BackSpace", "B"), "0xFF8000AB"),
                                 ("a cut code", ("BackSpace",) * 4, "0xFF80")):
            s.step(name, lambda: s.key(*keys), None, settled=lambda: s.field_text() == text)
            where = s.step(f"Where Am I on {text}", lambda: s.key("KP_Enter"),
                           lambda u: "A code" in u)
            expect(where, "not a complete code; the preview keeps 0xFF8000AA")
        s.step("the code again", lambda: s.type_char("00AA"), lambda u: "previewed" in u)

        # Ctrl+Shift+C copies the lines' code, and says so.
        copied = s.step("Ctrl+Shift+C", lambda: s.key("ctrl+shift+c"), lambda u: "copied" in u)
        expect(copied, "copied 0xFF8000AA")

        # Flat review reads a label by its name and never its description: the channels and the
        # contrast are in each line's name. The line above the field holds the two buttons, their
        # Russian captions with their meaning in the desktop's language (English here).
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
        expect(opened, "Color dialog For the text colour of the preview lines, now 0xFF8000AA",
               "0x000000AA", "selected radio button")
        check(codes(opened) == ["0x000000AA"], f"opening read several boxes: {opened}")
        check(s.window_titled("Color"), "the dialog's title is no longer Color")

        # Under the dialog, the main window's buttons are unavailable to a reader, and their
        # Press, as a reader's command does it, opens no second dialog.
        frame = next(f for f in children(s.app_accessible()) if f.name == APP_TITLE)
        for caption in ("Выбрать цвет", "Фон"):
            button = find_one(frame, f"the button {caption!r}",
                              lambda n: n.name.startswith(caption))
            check("sensitive" not in states(button),
                  f"{caption!r} is {sorted(states(button))} under the dialog")
            if not LANGUAGE:  # listening only, the journey goes on as a user's would
                button.queryAction().doAction(0)
        s.step("the buttons pressed under the dialog", lambda: None, None)
        dialogs = [w for w in s.app_windows() if w.title() == "Color"]
        check(len(dialogs) == 1, f"the Press opened a dialog: {s.describe_windows()}")

        # One box per arrow, up and down too: a radio button, where a table cell would have Orca
        # read the whole new row before it.
        # Each box tells where it stands.
        for key, code, channels in (
                ("Left", "0x242424AA", "red 36, green 36, blue 36; row 6, column 7"),
                ("Up", "0x2B0055AA", "red 43, green 0, blue 85; row 5, column 7")):
            moved = s.step(key, lambda: s.key(key), lambda u: u.startswith("red "))
            check(codes(moved) == [code], f"{key} read {codes(moved)}, not {code} alone: {moved}")
            expect(moved, channels)

        # An empty custom box says so, its number, and what choosing it does.
        s.step("Tab", lambda: s.key("Tab"), lambda u: u.startswith("table with 2 rows"))
        empty = s.step("Right in the empty boxes", lambda: s.key("Right"),
                       lambda u: "choosing it" in u)
        expect(empty, "custom colour 1, empty", "no colour yet; choosing it gives white; row 1, "
               "column 1")

        # The editor's colour plane: Orca reads a colour chooser's label and description, never
        # its name, so the description begins with the name.
        s.step("back to the basic colours", lambda: s.key(mnemonic("alt+b")),
               lambda u: u.startswith("table with 6 rows"))
        first = s.step("Right", lambda: s.key("Right"), lambda u: u.startswith("red "))
        check(len(codes(first)) == 1, f"Right read {codes(first)}: {first}")
        picked = (codes(first) or [""])[0]
        plane = s.step("Alt+D", lambda: s.key(mnemonic("alt+d")), lambda u: "saturation" in u)
        expect(plane, "Hue and saturation: hue ")
        # Each arrow in the plane says the new pair, and in the bar beside it the new luminance:
        # the plane's new description alone would not be heard (Qt 6.4 hands Orca the object in
        # its place), so the pair comes as a notification; the bar's is a value change.
        hue, saturation = map(int, re.findall(r"\d+", " ".join(plane))[-2:])
        for key, shown in (("Right", hue + 1), ("Left", hue)):
            pair = f"hue {shown}, saturation {saturation}"
            moved = s.step(f"{key} in the plane", lambda: s.key(key), lambda u: pair in u)
            check(sum(pair in u for u in moved) == 1, f"{key} said {moved}, not {pair!r} once")
        s.step("Tab to the luminance", lambda: s.key("Tab"), lambda u: "Luminance" in u)
        for key in ("Up", "Down"):
            moved = s.step(f"{key} in the luminance", lambda: s.key(key),
                           lambda u: re.fullmatch(r"\d+\.?", u))
            check(len(moved) == 1, f"{key} on the luminance said {moved}")

        # Add to Custom Colors says what went where. The custom box Right selected above is
        # no longer selected, the basic box being so: the colour goes to the first empty box.
        added = s.step("Alt+A", lambda: s.key(mnemonic("alt+a")), lambda u: "added" in u)
        expect(added, f"{picked} added, custom colour 1")

        # A field whose label abbreviates is heard by the whole word, once.
        s.step("Tab to the hue", lambda: s.key("Tab"), lambda u: "spin button" in u)
        sat = s.step("Tab to the saturation", lambda: s.key("Tab"), lambda u: "spin button" in u)
        expect(sat, "Saturation:")
        check(not said(sat, "Sat: "), f"the saturation field read {sat}")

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
        expect(background_dialog, "Color dialog For the background of the preview lines, now "
               f"{code_of(background)}")
        back = s.step("Esc", lambda: s.key("Escape"), lambda u: u.startswith("red "))
        expect(back, f"{APP_TITLE} frame", "Colour code text")
        check(codes(back) == [picked], f"after Esc the code spoken {codes(back)}: {back}")

        # A background that no box holds: the dialog opens on it again, and says it is in no box.
        s.step("Ctrl+B again", lambda: s.key("ctrl+b"), lambda u: u.startswith("red "))
        s.step("its plane", lambda: s.key(mnemonic("alt+d")), lambda u: "saturation" in u)
        s.step("a hue no box has", lambda: s.key("Right"), lambda u: "hue " in u)
        s.step("Enter on it", lambda: s.key("Return"), lambda u: "on the background" in u,
               settled=lambda: not s.window_titled("Color"))
        unboxed = s.step("Ctrl+B on it", lambda: s.key("ctrl+b"), lambda u: "in no box" in u)
        expect(unboxed, "is in no box")
        s.step("Esc again", lambda: s.key("Escape"), lambda u: u.startswith("red "))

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
        find_one(box, "the credit box's OK", by_role("push button")).queryAction().doAction(0)
        check(s.wait_app_exit() == 0, "the program did not end with 0")
        s.check_no_files_created()
        s.keep_orca_log()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run(lambda: screen_reader(sys.argv[1]))
