#!/usr/bin/env python3
"""The Windows program as a screen reader reads it, under Wine: a reader in another process
(win_reader.exe, through Active Accessibility) walks the main window's client object at start,
under the colour dialog, after a pick and after a typed code; presses "Выбрать цвет" through its
default action; and, through a WinEvent hook from before the program starts, hears the field take
the focus as the window shows and again after the dialog, and each preview line renamed once, with
its new code and colour, for a pick and for a typed code, and the field's new value and
description.

Usage: test_win_accessibility.py PROGRAM.exe, with QCG_WIN_READER naming win_reader.exe"""

import json
import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (BACKGROUND_PROBE, EDIT_TEXT, LABELS, WINE_FIRST_START, Failure, Session,
                 WinColorDialog, WinMainWindow, check, code_of, lines_drawn_in_any_smoothing, log,
                 run, wait_until)
from test_journey import BLACK, far_from, first_box

READER = os.environ.get("QCG_WIN_READER", "")
# Wine smooths some sizes per colour channel, as test_journey.py's Wine driver says.
lines_drawn_in = lines_drawn_in_any_smoothing

# Where the layout puts the two buttons, in client coordinates (96 pixels per inch).
BUTTONS = [(3, 0, 78, 22), (88, 0, 39, 22)]
LINE_SIZES = ["8 pt", "10 pt", "12 pt", "8 pt bold", "10 pt bold", "12 pt bold"]
STATE_UNAVAILABLE, STATE_PRESSED, STATE_READONLY, STATE_FOCUSABLE = 0x1, 0x8, 0x40, 0x100000


def read(s, *args):
    """The reader's lines: the client object, then one line a child. A reader that only reads
    and fails, as one did once on a loaded machine, is started once more, and says so."""
    try:
        out = s.wine.run(["wine", READER, *args])
    except Failure as e:
        if args[:1] == ("press",):
            raise
        log(f"the reader once more, after: {e}")
        out = s.wine.run(["wine", READER, *args])
    lines = [json.loads(line) for line in out.splitlines() if line.strip()]
    check(lines and "client" in lines[0], f"the reader printed {lines}")
    return lines


def tree(lines):
    return lines[0]["client"], [line["is"] for line in lines[1:] if "child" in line]


def show(what, lines):
    log(f"the tree {what}:")
    for line in lines:
        if "client" in line or "child" in line:
            log("  " + json.dumps(line, ensure_ascii=False))


def channels(code):
    """How the component tier says a code's channels: "red 255, green 128, blue 0"."""
    return "red %d, green %d, blue %d" % tuple(int(code[i : i + 2], 16) for i in (2, 4, 6))


def line_name(code, size):
    """The start of a line's name: a reader drops a label's description, so the name carries the
    channels, and the contrast after them."""
    return f"{code}, {size}: {channels(code)}. Contrast "


def check_tree(lines, code, background, origin):
    """What a reader should find for lines and title showing `code` on `background`."""
    client, children = tree(lines)
    check(client["role"] == "client" and client["name"] == code,
          f"the form's client object: {client}")
    # The buttons keep their captions and add their meaning in the program's language.
    expected = ([("push button", "Выбрать цвет: choose the text colour"),
                 ("push button", "Фон: choose the background"),
                 ("editable text", "Colour code")]
                + [("static text", line_name(code, size)) for size in LINE_SIZES])
    found = [(c["role"], c["name"]) for c in children]
    check(len(found) == len(expected)
          and all(f[0] == e[0] and (f[1] == e[1] or e[0] == "static text" and f[1].startswith(e[1]))
                  for f, e in zip(found, expected)),
          f"children, in reading order: {found}, expected {expected}")

    ox, oy = origin
    for child, key, (x, y, w, h) in zip(children, "TB", BUTTONS):
        check(child["shortcut"] == f"Ctrl+{key}", f"{child['name']}: shortcut {child['shortcut']}")
        check(child["action"] == "Press", f"{child['name']}: default action {child['action']}")
        check(child["description"].endswith(f"(Ctrl+{key})"),
              f"{child['name']}: description {child['description']!r}")
        check(child["location"] == [ox + x, oy + y, w, h],
              f"{child['name']} at {child['location']}, drawn at {[ox + x, oy + y, w, h]}")
        check(child["state"] & STATE_PRESSED == 0, f"{child['name']} reads pressed")

    field = children[2]
    check(field["value"] == code, f"the entry field's value {field['value']!r}")
    # The field's description says the background too, and names the window's keys.
    check(field["description"].startswith(
        f"{channels(code)}, on the background {code_of(background)}. A code 0xRRGGBBAA")
          and all(k in field["description"] for k in ("Ctrl+T", "Ctrl+B", "Ctrl+Shift+C")),
          f"the entry field's description {field['description']!r}")

    # The component tier words the description; what it must tell is both colours and a contrast.
    told = (code, code_of(background), "Contrast ")
    for i, (line, (x, y, _, _)) in enumerate(zip(children[3:], LABELS)):
        check(all(t in (line["description"] or "") for t in told),
              f"{line['name']}: description {line['description']!r} does not tell all of {told}")
        check(line["location"][:2] == [ox + x, oy + y],
              f"{line['name']} at {line['location']}, drawn at {(ox + x, oy + y)}")
        check(line["state"] & STATE_READONLY, f"{line['name']}: state {line['state']:#x}")
        # The first line's key copies its code, as a double-click on any line does.
        check(line["shortcut"] == ("Ctrl+Shift+C" if i == 0 else None) and line["action"] is None,
              f"{line['name']} has a shortcut or an action: {line}")


def check_hits(s, origin):
    """accHitTest finds the child drawn at a point of the screen."""
    ox, oy = origin
    points = {2: (BUTTONS[1][0] + 5, 5), "object": (EDIT_TEXT[0] + 5, EDIT_TEXT[1] + 5),
              6: (LABELS[2][0] + 3, LABELS[2][1] + 3)}
    for wanted, (x, y) in points.items():
        hit = read(s, "hit", str(ox + x), str(oy + y))[-1]
        check(hit["hit"] == wanted, f"the child at client ({x}, {y}) is {hit}, expected {wanted}")
    log(f"hit tests: {points}")


class Listener:
    """A reader that listens from before the program starts: what the form and its field tell of
    themselves through WinEvents, read back as it hears them."""

    def __init__(self, s):
        self.path = os.path.join(s.root, "heard.jsonl")
        self.file = open(self.path, "w+b")
        s.spawn("listener", ["wine", READER, "listen", "200"], s.wine.env(),
                stdout=self.file)
        wait_until("the listener to listen", lambda: {"listening": True} in self.all(),
                   timeout=WINE_FIRST_START, state=lambda: repr(self.all()))
        self.seen = 1

    def all(self):
        with open(self.path, encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]

    def since(self):
        """The events heard since the last call, once they have settled."""
        def settled():
            now = self.all()
            time.sleep(0.5)
            return now if self.all() == now else None

        events = wait_until("the events to settle", settled, timeout=10)[self.seen:]
        self.seen += len(events)
        return events


def show_heard(what, events):
    log(f"heard {what}:")
    for e in events:
        log("  " + json.dumps(e, ensure_ascii=False))


def field_events(events, kind):
    return [e for e in events if e["window"] == "Edit" and e["event"] == kind]


def check_renamed_once(events, code, keys=False):
    """One name change a line, with the new code and colour in place, and one description change
    a line; the field's value and description follow, once for a pick, with each key for a typed
    code."""
    names = {line: line_name(code, size) for line, size in zip(range(4, 10), LINE_SIZES)}
    form = [e for e in events if e["window"] == "VclForm"]
    for child, name in names.items():
        renamed = [e for e in form if e["event"] == "name" and e["child"] == child]
        check(len(renamed) == 1 and renamed[0]["name"].startswith(name),
              f"line {child}: renamed {renamed}, once to {name!r}...")
        described = [e for e in form if e["event"] == "description" and e["child"] == child]
        check(len(described) == 1 and code in described[0]["description"],
              f"line {child}: description changes {described}")
    check(all(e["child"] in names for e in form), f"a change of a child that did not change: {form}")
    values = field_events(events, "value")
    check(values and values[-1]["value"] == code, f"the field's value changes {values}")
    described = field_events(events, "description")
    check((keys or len(described) == 1) and described
          and described[-1]["description"].startswith(channels(code)),
          f"the field's description changes {described}")


def accessibility(program):
    check(READER, "QCG_WIN_READER names no reader")
    with Session("win-accessibility") as s:
        s.start_display()
        s.start_wine()
        heard = Listener(s)
        s.start_wine_app(program)
        w = s.wait_window("0x000000AA", timeout=WINE_FIRST_START)
        main = WinMainWindow(s, w)
        origin = w.client_rect()[:2]

        def painted():
            shot = w.screenshot()
            return shot if lines_drawn_in(shot, BLACK) else None

        # The background as drawn, once the window has painted its black lines.
        background = wait_until("the window to paint its lines", painted,
                                timeout=10).dominant(BACKGROUND_PROBE)

        # As the window first shows, a reader is told where the focus is.
        at_start = heard.since()
        show_heard("at start", at_start)
        focused = field_events(at_start, "focus")
        check(len(focused) == 1 and focused[0]["name"] == "Colour code"
              and focused[0]["value"] == "0x000000AA",
              f"the field's focus events at start: {focused}")

        start = read(s)
        show("at start", start)
        check_tree(start, "0x000000AA", background, origin)
        check_hits(s, origin)

        # The default action clicks the button: the dialog opens, and the reader has its answer
        # at once rather than after the dialog.
        pressed = read(s, "press", "1")[-1]
        check(pressed == {"pressed": 1, "result": 0}, f"accDoDefaultAction: {pressed}")
        dialog = WinColorDialog(s, s.wait_window(WinColorDialog.TITLE))
        log("accDoDefaultAction on child 1 opened the colour dialog")
        under_dialog = read(s)
        field = tree(under_dialog)[1][2]
        check(field["state"] & STATE_UNAVAILABLE and not field["state"] & STATE_FOCUSABLE,
              f"the field under the dialog: state {field['state']:#x}")
        log(f"under the dialog the field reads state {field['state']:#x}: unavailable, not focusable")
        # Under it both buttons are unavailable, and a reader's default action opens nothing.
        under = read(s, "press", "2")
        buttons = [line["is"] for line in under if line.get("child") in (1, 2)]
        check(len(buttons) == 2 and all(b["state"] & STATE_UNAVAILABLE for b in buttons),
              f"the buttons under the dialog: {buttons}")
        time.sleep(1)
        dialogs = [w for w in s.client_windows()
                   if w.viewable() and w.title() == WinColorDialog.TITLE]
        check(len(dialogs) == 1, f"{len(dialogs)} colour dialogs after a press under one")
        log(f"under the dialog the buttons are unavailable; a press gave {under[-1]}")
        index, color = first_box(dialog, far_from(BLACK, background))
        dialog.click_box(index)
        dialog.ok()
        code = code_of(color)
        main.wait_title(code)

        after_pick = heard.since()
        show_heard("for a pick", after_pick)
        check_renamed_once(after_pick, code)
        # The focus comes back to the field, and the reader hears of it.
        focused = field_events(after_pick, "focus")
        check(focused and focused[-1]["value"] == code, f"the field's focus events: {focused}")

        picked = read(s)
        show("after a pick", picked)
        check_tree(picked, code, background, origin)

        typed = "0x00FF00AA" if code != "0x00FF00AA" else "0x0000FFAA"
        main.focus_field()
        heard.since()
        main.replace_text(typed)
        main.wait_title(typed)
        after_typing = heard.since()
        show_heard("for a typed code", after_typing)
        check_renamed_once(after_typing, typed, keys=True)
        after_typing = read(s)
        show("after a typed code", after_typing)
        check_tree(after_typing, typed, background, origin)


if __name__ == "__main__":
    run(lambda: accessibility(sys.argv[1]))
