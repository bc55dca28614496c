#!/usr/bin/env python3
"""A colour taken off the screen with the lens: a known pattern on the screen (solid blocks and
1-px stripes of two colours, shown by ImageMagick's display), Ctrl+P and a click take a block's
exact code, Right then Enter the neighbouring pixel, Esc changes nothing, and Ctrl+Shift+P takes
the background. QCG_PICK_SHOT=FILE keeps a picture of the lens over the stripes.

Usage: test_screen_pick.py [--wine [--dpi DPI] | --scale FACTOR] PROGRAM

--scale runs the program with QT_SCALE_FACTOR=FACTOR, --dpi the Windows program in a prefix of
that many pixels per inch: the pick still takes physical pixels, an arrow still moves one."""

import json
import os
import re
import shutil
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import SCREEN, Session, check, code_of, log, run, wait_until

# The lens stands this far below and right of the pointer, in a black frame around white.
LENS_GAP = 20
LENS_BORDER = 2
BLOCKS = [(18, 171, 52), (200, 40, 90), (10, 20, 250), (250, 250, 5)]
STRIPES = [(255, 0, 0), (0, 0, 255)]
BLOCK = 40
WIDTH, HEIGHT = BLOCK * len(BLOCKS), BLOCK * 2


def pattern_ppm():
    """The blocks side by side on top, 1-px vertical stripes beneath them."""
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            color = BLOCKS[x // BLOCK] if y < BLOCK else STRIPES[x % 2]
            row += bytes(color)
        rows.append(bytes(row))
    return b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + b"".join(rows)


def find_pattern(s):
    """Where the pattern's top-left pixel is on the screen."""
    def found():
        shot = s.screenshot()
        for y in range(0, shot.height - HEIGHT):
            for x in range(0, shot.width - WIDTH, 4):
                if shot.pixel(x, y) != BLOCKS[0]:
                    continue
                while x > 0 and shot.pixel(x - 1, y) == BLOCKS[0]:
                    x -= 1
                while y > 0 and shot.pixel(x, y - 1) == BLOCKS[0]:
                    y -= 1
                if shot.pixel(x + BLOCK, y) == BLOCKS[1]:
                    return (x, y)
        return None
    return wait_until("the pattern on the screen", found, timeout=10)


def show_pattern(s):
    """Shows the pattern at the screen's top-left corner; where it is found."""
    path = os.path.join(s.root, "pattern.ppm")
    with open(path, "wb") as f:
        f.write(pattern_ppm())
    s.spawn("display", ["display", "-geometry", "+0+0", "-title", "pattern", path],
            s.tool_env(), stdout=open(os.devnull, "w"), stderr=open(os.devnull, "w"))
    return find_pattern(s)


def lens_shown(s, scale=1.0):
    """Whether the lens stands beside the pointer: its black frame, white within. Scaled, its
    corner falls within a pixel or two of the scaled gap."""
    x, y = [int(v) for v in re.findall(r"[XY]=(-?\d+)", s.x(
        ["xdotool", "getmouselocation", "--shell"]))[:2]]
    shot = s.screenshot()
    gap, border, slack = round(LENS_GAP * scale), round(LENS_BORDER * scale), int(2 * scale)
    for dy in range(-slack, slack + 1):
        for dx in range(-slack, slack + 1):
            cx, cy = x + gap + dx, y + gap + dy
            if (shot.pixel(cx, cy) == (0, 0, 0)
                    and shot.pixel(cx + border, cy + border) == (255, 255, 255)):
                return True
    return False


def screen_pick(program, wine, scale, dpi=None):
    with Session("screen-pick-wine" if wine else "screen-pick") as s:
        # Scaled, a screen large enough for the window at its stored place, scaled too.
        s.start_display("2560x2048x24" if scale else SCREEN)
        require = [t for t in ("display",) if not shutil.which(t)]
        check(not require, f"missing {require}")
        px, py = show_pattern(s)
        factor = float(scale or 1)
        if wine:
            if dpi:
                s.start_wine().set_dpi(dpi)
            s.start_wine_app(program)
        elif scale:
            s.start_app(program, env=dict(s.app_env(), QT_SCALE_FACTOR=scale))
        else:
            s.start_app(program)
        w = s.wait_window("0x000000AA", timeout=60 if wine else 10)

        def pick(keys, *then):
            w.activate()
            s.key(keys)
            wait_until("the lens", lambda: lens_shown(s, factor), timeout=10)
            for step in then:
                step()
            wait_until("the lens to go", lambda: not lens_shown(s, factor), timeout=10)

        def move(x, y):
            s.x(["xdotool", "mousemove", "--sync", str(px + x), str(py + y)])

        def wait_title(title):
            wait_until(f"the title {title}", lambda: w.title() == title, timeout=5,
                       state=lambda: repr(w.title()))

        # Under Wine, a reader in another process (Active Accessibility): the foreground window's
        # name, and its focus named by the pixel under the pointer.
        reader = os.environ.get("QCG_WIN_READER", "")

        def read_focus():
            if wine and reader:
                said = json.loads(s.wine.run(["wine", reader, "focus"]).strip().splitlines()[-1])
                check(said == {"window": "Pick a colour from the screen",
                               "focus": "0x12AB34AA: red 18, green 171, blue 52"},
                      f"the reader heard {said}")
                log(f"ok: a reader heard {said}")

        # A click on the first block takes its exact code.
        move(5, 5)
        pick("ctrl+p", read_focus, lambda: move(BLOCK // 2, BLOCK // 2),
             lambda: s.x(["xdotool", "click", "1"]))
        wait_title(code_of(BLOCKS[0]))
        log(f"ok: a click took {code_of(BLOCKS[0])}")

        # The last pixel of the second block, then Right: the third's first, taken with Enter.
        def shot():
            if os.environ.get("QCG_PICK_SHOT"):
                s.x(["import", "-silent", "-window", "root", os.environ["QCG_PICK_SHOT"]])

        pick("ctrl+p", lambda: move(2 * BLOCK - 1, BLOCK // 2), lambda: s.key("Right"),
             lambda: s.key("Return"))
        wait_title(code_of(BLOCKS[2]))
        log("ok: Right then Enter took the neighbouring pixel")

        # Over the stripes, Esc: nothing changes.
        pick("ctrl+p", lambda: move(WIDTH // 2, BLOCK + BLOCK // 2), shot,
             lambda: s.key("Escape"))
        wait_until("a while", lambda: True)
        check(w.title() == code_of(BLOCKS[2]), f"Esc changed the title to {w.title()!r}")
        # A stripe taken with Shift+Left (ten pixels, an even count: the same colour) and Space.
        pick("ctrl+p", lambda: move(WIDTH // 2, BLOCK + BLOCK // 2), lambda: s.key("shift+Left"),
             lambda: s.key("space"))
        wait_title(code_of(STRIPES[(WIDTH // 2) % 2]))
        log("ok: Esc changed nothing; Shift+Left and Space took a stripe")

        # Ctrl+Shift+P: the background, the code as it was.
        pick("ctrl+shift+p", lambda: move(3 * BLOCK + 5, 5), lambda: s.x(["xdotool", "click", "1"]))
        # The client area's bottom-right corner, bare background at any scale.
        corner = (w.client_rect()[2] - 3, w.client_rect()[3] - 3)
        wait_until("the background", lambda: w.screenshot().pixel(*corner) == BLOCKS[3],
                   timeout=5, state=lambda: repr(w.screenshot().pixel(*corner)))
        check(w.title() == code_of(STRIPES[(WIDTH // 2) % 2]), "the background changed the code")
        log("ok: Ctrl+Shift+P took the background")

        if wine:
            return  # the system's colour dialog has no Pick of ours
        # The colour dialog's own Pick (Alt+D for the editor, Alt+P): the same lens, and the
        # colour it takes becomes the dialog's, confirmed with Enter.
        w.activate()
        s.key("ctrl+t")
        s.wait_window("Color")
        s.key("alt+d")
        move(BLOCK + 5, 5)
        s.key("alt+p")
        wait_until("the lens over the dialog", lambda: lens_shown(s, factor), timeout=10)
        s.x(["xdotool", "click", "1"])
        wait_until("the lens to go", lambda: not lens_shown(s, factor), timeout=10)
        s.key("Return")
        s.wait_no_window("Color")
        wait_title(code_of(BLOCKS[1]))
        log("ok: the colour dialog's Pick took a block with the same lens")

        # Ctrl+P with the pointer resting on a button, its tooltip shown: the tooltip closing as
        # the pick appears does not end the pick.
        w.activate()
        cx, cy, _, _ = w.client_rect()
        s.x(["xdotool", "mousemove", "--sync", str(cx + int(42 * factor)),
             str(cy + int(11 * factor))])
        time.sleep(1.5)
        s.key("ctrl+p")
        wait_until("the lens over the tooltip", lambda: lens_shown(s, factor), timeout=10)
        time.sleep(0.5)
        check(lens_shown(s, factor), "the pick ended by itself as the tooltip closed")
        s.key("Escape")
        wait_until("the lens to go", lambda: not lens_shown(s, factor), timeout=10)
        log("ok: a pick begun over a tooltip stays until Esc")

        # The main window taken away from outside during a pick: the program ends as it does
        # without a pick, and leaves nothing on the screen.
        w.activate()
        s.key("ctrl+p")
        wait_until("the lens", lambda: lens_shown(s, factor), timeout=10)
        s.x(["xdotool", "windowclose", str(w.id)])
        check(s.wait_app_exit() == 1, "the program did not end with 1 once its window went")
        log("ok: the main window destroyed during a pick ended the program, status 1")

    # The display going away during a pick: the program ends, status 1.
    with Session("screen-pick-display") as s:
        s.start_display("2560x2048x24" if scale else SCREEN)
        if scale:
            s.start_app(program, env=dict(s.app_env(), QT_SCALE_FACTOR=scale))
        else:
            s.start_app(program)
        w = s.wait_window("0x000000AA")
        w.activate()
        s.key("ctrl+p")
        wait_until("the lens", lambda: lens_shown(s, factor), timeout=10)
        xvfb = [proc for label, proc in s.procs if label == "Xvfb"][-1]
        xvfb.terminate()
        xvfb.wait(timeout=10)
        check(s.wait_app_exit() == 1, "the program did not end with 1 without its display")
        log("ok: the display gone during a pick ended the program, status 1")


if __name__ == "__main__":
    options = sys.argv[1:-1]
    value = lambda name: options[options.index(name) + 1] if name in options else None
    run(lambda: screen_pick(sys.argv[-1], "--wine" in options, value("--scale"), value("--dpi")))
