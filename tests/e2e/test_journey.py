#!/usr/bin/env python3
"""One person's whole session with the program: look at the window, type a code, pick a text
colour and a background in the dialog, think better of a pick, close, read the credit, leave.

Usage: test_journey.py PROGRAM"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (APP_TITLE, BACKGROUND_PROBE, EDIT_TEXT, LABEL_AREA, MAIN_POSITION, MAIN_SIZE,
                 PICK_BACKGROUND_BUTTON, PICK_TEXT_BUTTON, Failure, MainWindow, Session, check,
                 code_of, columns_changed, describe_lines, hexcolor, lines_drawn_in, log, run,
                 wait_until)

BLACK = (0, 0, 0)
RED = (255, 0, 0)


def far_from(*colors):
    """Whether a colour stands out against each of `colors`, so that the lines stay readable and
    a change cannot be mistaken for anti-aliasing."""
    return lambda c: all(sum((a - b) ** 2 for a, b in zip(c, o)) >= 150 ** 2 for o in colors)


def first_box(dialog, *wanted):
    """The first basic box whose colour satisfies every test in `wanted`."""
    for index, color in enumerate(dialog.colors()):
        if all(test(color) for test in wanted):
            return index, color
    raise Failure(f"no basic colour fits among {[hexcolor(c) for c in dialog.colors()]}")


def type_red_key_by_key(main, w):
    """Types a red code into the field key by key, from black lines: the title and the lines change
    on the tenth key only. Returns the code."""
    main.focus_field()
    code = "0xFF0000AA"

    def after_key(count, typed, shot):
        if count < len(code):
            check(w.title() == "0x000000AA", f"title became {w.title()!r} after typing {typed!r}")
            check(lines_drawn_in(shot, BLACK),
                  lambda: f"lines changed after typing {typed!r}: " + describe_lines(shot, BLACK))
        else:
            check(w.titles() == (code, code), f"titles after the tenth key: {w.titles()}")
            wait_until("the lines to turn red", lambda: lines_drawn_in(w.screenshot(), RED),
                       timeout=5, state=lambda: describe_lines(w.screenshot(), RED))

    main.type_text(code, after_key)
    log(f"typed {code}: title and lines changed on the tenth key only")
    return code


def journey(program):
    with Session("journey") as s:
        s.start_display()
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        main = MainWindow(s, w)

        # --- the window as it opens ---
        check(w.titles() == ("0x000000AA", "0x000000AA"), f"titles at start: {w.titles()}")
        wm_class = w.prop("WM_CLASS")
        check(wm_class == '"quorvel-color-gen", "Quorvel Color gen"', f"WM_CLASS is {wm_class}")
        hints = w.prop("WM_NORMAL_HINTS") or ""
        size = "%d by %d" % MAIN_SIZE
        check(f"minimum size: {size}" in hints and f"maximum size: {size}" in hints,
              f"the window is not fixed at {size}: WM_NORMAL_HINTS {hints}")
        x, y, width, height = w.client_rect()
        left, _, top, _ = w.frame_extents()
        check((x - left, y - top) == MAIN_POSITION,
              f"frame at {(x - left, y - top)}, expected {MAIN_POSITION}")
        check((width, height) == MAIN_SIZE, f"client {width}x{height}, expected {MAIN_SIZE}")
        log(f"opened: {w} frame at {(x - left, y - top)}, client {width}x{height}, {wm_class}")

        shot = w.screenshot()
        check(lines_drawn_in(shot, BLACK), lambda: "lines not black at start: "
              + describe_lines(shot, BLACK))
        background = shot.dominant(BACKGROUND_PROBE)

        # --- typing a code key by key: only the tenth key completes it ---
        code = type_red_key_by_key(main, w)

        # --- a text colour from the dialog, with the mouse ---
        dialog = main.open_dialog(PICK_TEXT_BUTTON)
        # Three different channels, so that a swapped red and blue would show.
        index, text_color = first_box(dialog, lambda c: len(set(c)) == 3,
                                      far_from(RED, background))
        dialog.click_box(index)
        dialog.ok()
        main.wait_title(code_of(text_color))
        wait_until(f"the lines to turn {hexcolor(text_color)}",
                   lambda: lines_drawn_in(w.screenshot(), text_color), timeout=5,
                   state=lambda: describe_lines(w.screenshot(), text_color))
        check(w.titles() == (code_of(text_color),) * 2, f"titles after the pick: {w.titles()}")
        # The lines and the field read what the title says: typing it over changes nothing.
        picked = main.select_line()
        retyped = main.replace_text(code_of(text_color))
        check(retyped.columns(LABEL_AREA) == picked.columns(LABEL_AREA),
              "the lines do not read the picked code: typing it over redrew them")
        check(columns_changed(picked.columns(EDIT_TEXT), retyped.columns(EDIT_TEXT)) <= 1,
              "the entry field does not hold the picked code: typing it over changed it")
        log(f"picked box {index} {hexcolor(text_color)}: title, lines and field read {w.title()}")

        # --- a background from the dialog ---
        dialog = main.open_dialog(PICK_BACKGROUND_BUTTON)
        index, new_background = first_box(dialog, far_from(text_color, background))
        dialog.click_box(index)
        dialog.ok()
        wait_until(f"the background to turn {hexcolor(new_background)}",
                   lambda: w.screenshot().dominant(BACKGROUND_PROBE) == new_background, timeout=5,
                   state=lambda: hexcolor(w.screenshot().dominant(BACKGROUND_PROBE)))
        shot = w.screenshot()
        check(w.title() == code_of(text_color), f"a background pick changed the title to "
              f"{w.title()!r}")
        check(lines_drawn_in(shot, text_color), lambda: "a background pick changed the lines: "
              + describe_lines(shot, text_color))
        log(f"background box {index} {hexcolor(new_background)}: title still {w.title()}")

        # --- changing one's mind: a box chosen, then given up, changes nothing ---
        before = shot.columns(LABEL_AREA)
        for button, give_up in ((PICK_TEXT_BUTTON, "Cancel"), (PICK_BACKGROUND_BUTTON, "Cancel"),
                                (PICK_TEXT_BUTTON, "Escape")):
            dialog = main.open_dialog(button)
            index, _ = first_box(dialog, far_from(text_color, new_background))
            dialog.click_box(index)
            if give_up == "Cancel":
                dialog.cancel()
            else:
                s.key("Escape")
                s.wait_no_window("Color")
            shot = w.screenshot()
            check(w.title() == code_of(text_color),
                  f"{give_up} changed the title to {w.title()!r}")
            check(shot.columns(LABEL_AREA) == before,
                  lambda: f"{give_up} in the dialog changed the lines or the background: "
                  + describe_lines(shot, text_color)
                  + f"; background {hexcolor(shot.dominant(BACKGROUND_PROBE))}")
        log("Cancel (twice) and Escape changed nothing")

        # --- closing: the credit, then the end ---
        w.activate()
        s.key("alt+F4")
        box = s.wait_window(APP_TITLE)
        check(box.titles() == (APP_TITLE, APP_TITLE), f"credit box titles {box.titles()}")
        owner = box.prop("WM_TRANSIENT_FOR") or ""
        check(owner.endswith("0x%x" % w.id), f"credit box is transient for {owner!r}, not {w}")
        check("_NET_WM_STATE_MODAL" in (box.prop("_NET_WM_STATE") or ""),
              f"credit box is not modal: {box.prop('_NET_WM_STATE')}")
        s.save_screenshot("credit")
        wait_until("the credit box to have the focus", lambda: s.active_window() == box.id)
        s.key("Return")
        status = s.wait_app_exit()
        check(status == 0, f"exit status {status}, expected 0")
        err = s.app_stderr()
        check(err == "", f"the program wrote to stderr: {err!r}")
        s.check_no_files_created()
        log("credit box dismissed with Enter; exit status 0; no file created")


if __name__ == "__main__":
    run(lambda: journey(sys.argv[1]))
