#!/usr/bin/env python3
"""The Windows program as a screen reader reads it, under Wine: a reader in another process
(win_reader.exe, through Active Accessibility) walks the main window's client object at start,
after a pick and after a typed code; presses "Выбрать цвет" through its default action; and hears
the preview lines renamed after a pick, through a WinEvent hook.

Usage: test_win_accessibility.py PROGRAM.exe, with QCG_WIN_READER naming win_reader.exe"""

import json
import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (BACKGROUND_PROBE, EDIT_TEXT, LABELS, WINE_FIRST_START, Session, WinColorDialog,
                 WinMainWindow, check, code_of, lines_drawn_in_any_smoothing, log, run,
                 wait_until)
from test_journey import BLACK, far_from, first_box

READER = os.environ.get("QCG_WIN_READER", "")
# Wine smooths some sizes per colour channel, as test_journey.py's Wine driver says.
lines_drawn_in = lines_drawn_in_any_smoothing

# Where the layout puts the two buttons, in client coordinates (96 pixels per inch).
BUTTONS = [(3, 0, 78, 22), (88, 0, 39, 22)]
LINE_SIZES = ["8 pt", "10 pt", "12 pt", "8 pt bold", "10 pt bold", "12 pt bold"]
STATE_UNAVAILABLE, STATE_PRESSED, STATE_READONLY = 0x1, 0x8, 0x40


def read(s, *args):
    """The reader's lines: the client object, then one line a child."""
    lines = [json.loads(line) for line in s.wine.run(["wine", READER, *args]).splitlines()
             if line.strip()]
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


def accessibility(program):
    check(READER, "QCG_WIN_READER names no reader")
    with Session("win-accessibility") as s:
        s.start_display()
        s.start_wine()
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

        start = read(s)
        show("at start", start)
        check_tree(start, "0x000000AA", background, origin)
        check_hits(s, origin)

        # A reader that follows the lines, listening from before the pick.
        heard_path = os.path.join(s.root, "heard.jsonl")
        with open(heard_path, "w+b") as heard_file:
            s.spawn("listener", ["wine", READER, "listen", "120"], s.wine.env(),
                    stdout=heard_file)

            def heard():
                with open(heard_path, encoding="utf-8") as f:
                    return [json.loads(line) for line in f if line.strip()]

            wait_until("the listener to listen", lambda: {"listening": True} in heard(),
                       timeout=WINE_FIRST_START, state=lambda: repr(heard()))

            # The default action clicks the button: the dialog opens, and the reader has its
            # answer at once rather than after the dialog.
            pressed = read(s, "press", "1")[-1]
            check(pressed == {"pressed": 1, "result": 0}, f"accDoDefaultAction: {pressed}")
            dialog = WinColorDialog(s, s.wait_window(WinColorDialog.TITLE))
            log("accDoDefaultAction on child 1 opened the colour dialog")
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

            names = {line: line_name(code, size) for line, size in zip(range(4, 10), LINE_SIZES)}

            # A line's name carries its colour too, so it changes with the colour and again with
            # the code: the reader, reading as it hears, may find the new name at the first.
            # Done once every line's description change is heard as well.
            def renamed():
                events = heard()
                got = {e["child"]: e["name"] for e in events if e.get("event") == "name"}
                described = {e["child"] for e in events if e.get("event") == "description"}
                return (all((got.get(c) or "").startswith(n) for c, n in names.items())
                        and described >= set(names))

            wait_until("the lines' new names to be heard", renamed, timeout=10,
                       state=lambda: repr(heard()))
            events = [e for e in heard() if "event" in e]
            described = {e["child"] for e in events if e["event"] == "description"}
            check(described >= set(names), f"description changes heard for {sorted(described)}")
            check(all(e["child"] in names for e in events),
                  f"a change heard of a child that did not change: {events}")
            log(f"heard after the pick: {json.dumps(events, ensure_ascii=False)}")

        picked = read(s)
        show("after a pick", picked)
        check_tree(picked, code, background, origin)

        typed = "0x00FF00AA" if code != "0x00FF00AA" else "0x0000FFAA"
        main.focus_field()
        main.replace_text(typed)
        main.wait_title(typed)
        after_typing = read(s)
        show("after a typed code", after_typing)
        check_tree(after_typing, typed, background, origin)


if __name__ == "__main__":
    run(lambda: accessibility(sys.argv[1]))
