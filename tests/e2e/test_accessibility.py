#!/usr/bin/env python3
"""The program as a screen reader reads it, over AT-SPI: the main window's names, descriptions and
contrast figures, and what each part of the colour dialog is called, what it reports and what it
announces as the user moves through it.

Usage: test_accessibility.py PROGRAM"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

import atspi
from atspi import (AtspiSession, Listener, by_name, by_role, children, dump, find_one, states,
                   text_of, value_of)
from e2e import (APP_TITLE, BACKGROUND_PROBE, LABELS, PICK_TEXT_BUTTON, ColorDialog, MainWindow,
                 check, code_of, contrast_text, log, run, wait_until)

BASIC, CUSTOM = "Basic colors:", "Custom colors:"
BLACK_BOX = 47  # the last grey: black, selected when the dialog opens on black
COLUMNS = 8

# Qt announces a new value as a change of the property, as Orca listens for it; newer bridges may
# send the newer event as well.
VALUE_CHANGED = ("object:property-change:accessible-value", "object:value-changed")

# The preview lines in the order of the window, as a screen reader should name them after the code.
LINE_SIZES = ["8 pt", "10 pt", "12 pt", "8 pt bold", "10 pt bold", "12 pt bold"]


def by_prefix(start):
    return lambda n: n.name.startswith(start)


def grid(dialog, name):
    table = find_one(dialog, f"the table {name!r}",
                     lambda n: n.getRoleName() == "table" and n.name == name)
    return table, children(table)


def box_states(cell):
    return states(cell) & {"selected", "focused"}


def wait_box(cells, index, wanted):
    """Waits until box `index` reports exactly the states `wanted` of selected and focused."""
    return wait_until(f"box {index} to report {sorted(wanted)}",
                      lambda: box_states(cells[index]) == wanted, timeout=5,
                      state=lambda: f"it reports {sorted(box_states(cells[index]))}")


def heard_focus(name):
    return lambda e: (e[0] == "object:state-changed:focused" and e[1] == 1 and e[2] == name
                      and e[3] == "radio button")


def check_grids(s, dialog, shown):
    """Every box is a selectable cell named by the colour drawn in it; the box of the colour the
    dialog opened on is the one selected and focused; the unused custom boxes read "custom colour N,
    empty"."""
    table, basic = grid(dialog, BASIC)
    check(len(basic) == 48, f"{len(basic)} basic cells")
    rows = table.queryTable()
    check((rows.nRows, rows.nColumns) == (6, COLUMNS),
          f"the basic table is {rows.nRows} by {rows.nColumns}")
    names = [c.name for c in basic]
    expected = [code_of(rgb) for rgb in shown.colors()]
    check(names == expected, f"basic cell names {names}, drawn {expected}")
    check(all("selectable" in states(c) for c in basic), "a basic cell is not selectable")
    selected = [i for i, c in enumerate(basic) if "selected" in states(c)]
    check(selected == [BLACK_BOX], f"selected basic cells on opening on black: {selected}")
    check(box_states(basic[BLACK_BOX]) == {"selected", "focused"},
          f"the black box reports {box_states(basic[BLACK_BOX])}")
    cell = rows.getAccessibleAt(BLACK_BOX // COLUMNS, BLACK_BOX % COLUMNS)
    check(cell is not None and cell.name == "0x000000AA",
          f"the table's cell at the black box's row and column is {cell and cell.name!r}")
    check(basic[17].description == "red 255, green 128, blue 0; row 3, column 2",
          f"box 17 described as {basic[17].description!r}")

    _, custom = grid(dialog, CUSTOM)
    check([c.name for c in custom] == [f"custom colour {i}, empty" for i in range(1, 17)],
          f"custom cell names {[c.name for c in custom]}")
    check(all("selectable" in states(c) and "selected" not in states(c) for c in custom),
          "custom cells are not all selectable and unselected")
    log("every box is a named, selectable cell; black is selected and focused")
    return basic, custom


def check_opening_focus(heard):
    """The dialog opens with the focus on the box of its colour, and a screen reader is told so
    last, after the grid itself: what it says on opening is that box."""
    heard.wait_for("focus announced on the black box", heard_focus("0x000000AA"))
    heard.pump(0.5)
    gained = [e for e in heard.events if e[1] == 1]
    check(gained[-1][2:] == ("0x000000AA", "radio button"),
          f"the last focus announced on opening is {gained[-1]}; all of them: {gained}")
    log(f"opening: focus announced on {[e[2] for e in gained]}, the black box last")


def check_arrows(s, dialog, basic, custom):
    """The arrows move the selection and the focus from box to box, and the move is announced."""
    dialog_window = s.window("Color")
    with Listener("object:state-changed:focused", "object:state-changed:selected") as heard:
        s.key("Left")
        wait_box(basic, BLACK_BOX - 1, {"selected", "focused"})
        wait_box(basic, BLACK_BOX, set())
        heard.wait_for(f"focus announced on {basic[BLACK_BOX - 1].name}",
                       heard_focus(basic[BLACK_BOX - 1].name))
        heard.wait_for("the black box announced deselected",
                       lambda e: e[0] == "object:state-changed:selected" and e[1] == 0
                       and e[2] == "0x000000AA")

        s.key("Up")
        above = BLACK_BOX - 1 - COLUMNS
        wait_box(basic, above, {"selected", "focused"})
        heard.wait_for(f"focus announced on {basic[above].name}",
                       heard_focus(basic[above].name))
        log(f"Left, Up: {basic[BLACK_BOX - 1].name}, then {basic[above].name}, each announced")

        # Into the custom boxes: the first arrow there selects the first box, and the basic
        # selection goes, so that only one box in the dialog is ever selected.
        s.key("Tab")
        s.key("Right")
        wait_box(custom, 0, {"selected", "focused"})
        wait_box(basic, above, set())
        heard.wait_for("focus announced on the first custom box",
                       heard_focus("custom colour 1, empty"))
    check(dialog_window.name == "Color", "the dialog changed its name")
    log("Tab, Right: the first custom box, 'empty', selected and focused; the basic one not")


def check_editor(s, dialog, shown):
    """The editor's pickers and sample, named and telling the current colour."""
    orange = 17
    check(code_of(shown.box_color(orange)) == "0xFF8000AA",
          f"box {orange} is drawn {code_of(shown.box_color(orange))}")
    shown.click_box(orange)
    _, basic = grid(dialog, BASIC)
    wait_box(basic, orange, {"selected", "focused"})
    s.key("alt+d")
    spectrum = find_one(dialog, "the colour field", by_name("Hue and saturation"))
    wait_until("the colour field to show", lambda: "showing" in states(spectrum), timeout=5)
    check(spectrum.getRoleName() == "color chooser", f"the field is a {spectrum.getRoleName()}")
    check(spectrum.description == "Hue and saturation: hue 20, saturation 240",
          f"the field says {spectrum.description!r}")
    check("focused" in states(spectrum), "the field did not take the focus with the editor")

    bar = find_one(dialog, "the luminance bar", by_name("Luminance"))
    check(bar.getRoleName() == "slider", f"the luminance bar is a {bar.getRoleName()}")
    check(value_of(bar) == (120, 0, 240), f"the luminance bar's value is {value_of(bar)}")

    sample = find_one(dialog, "the sample", by_name("Color and solid color sample"))
    check(sample.getRoleName() == "image", f"the sample is a {sample.getRoleName()}")
    described = "0xFF8000AA: red 255, green 128, blue 0; hue 20, saturation 240, luminance 120"
    check(sample.description == described, f"the sample says {sample.description!r}")
    labels = [n.name for n in atspi.find_all(dialog, by_role("label"))]
    check("Color and solid color" in labels and "Color|Solid" not in labels,
          f"the sample's caption reads as one of {labels}")
    log("editor: field, bar and sample named, each telling orange")

    # The field's arrows: the hue moves, the description and the sample follow.
    with Listener("object:property-change:accessible-description",
                  "object:property-change:accessible-value", "object:value-changed") as heard:
        s.key("Right")
        wait_until("the field to tell the new hue",
                   lambda: spectrum.description.endswith(": hue 21, saturation 240"),
                   timeout=5,
                   state=lambda: repr(spectrum.description))
        heard.wait_for("the field's new description announced",
                       lambda e: e[0] == "object:property-change:accessible-description"
                       and e[2] == "Hue and saturation")
        check(sample.description.endswith("hue 21, saturation 240, luminance 120"),
              f"the sample says {sample.description!r}")

        # Tab goes on to the bar; Up raises the luminance by one, as its value tells.
        s.key("Tab")
        wait_until("the bar to take the focus", lambda: "focused" in states(bar), timeout=5)
        s.key("Up")
        wait_until("the bar's value to rise", lambda: value_of(bar) == (121, 0, 240), timeout=5,
                   state=lambda: repr(value_of(bar)))
        heard.wait_for("the bar's new value announced",
                       lambda e: e[0] in VALUE_CHANGED and e[2] == "Luminance")
    log("Right on the field, Up on the bar: hue 21, luminance 121, both announced")

    # Stored in a custom box, the colour renames the box it lands in.
    with Listener("object:property-change:accessible-name") as heard:
        s.key("alt+a")
        _, custom = grid(dialog, CUSTOM)
        wait_until("the first custom box to be named by its new colour",
                   lambda: custom[0].name not in ("custom colour 1, empty", None), timeout=5)
        rgb_name = custom[0].name
        heard.wait_for("the new name announced",
                       lambda e: e[0] == "object:property-change:accessible-name"
                       and e[2] == rgb_name)
    check(custom[0].name == "custom colour 1, " + sample.description.split(":")[0],
          f"custom box named {custom[0].name!r}, sample {sample.description!r}")
    log(f"added to the custom colours: box 0 now reads {custom[0].name}")


# --- the main window ---


def check_main_window(s, main, frame):
    """Role frame named by the program; the entry "Colour code"; each line "<code>, <size>: <its
    channels>. <its contrast>" (a reader drops a label's description), with the contrast in its
    description too and its colours as text attributes; the buttons named by their captions and
    what they mean, with a description that names their keys."""
    check(frame.getRoleName() == "frame", f"the main window is a {frame.getRoleName()}")
    entry = find_one(frame, "the entry field", by_name("Colour code"))
    check(entry.getRoleName() == "text", f"the entry is a {entry.getRoleName()}")
    text = text_of(entry)
    check(text and text[0] == "0x000000AA", f"the entry holds {text}")
    check_lines(s, main, frame, "0x000000AA", (0, 0, 0))

    for caption, meaning, key in (("Выбрать цвет", "choose the text colour", "Ctrl+T"),
                                  ("Фон", "choose the background", "Ctrl+B")):
        button = find_one(frame, f"the button {caption!r}", by_name(f"{caption}: {meaning}"))
        check(button.getRoleName() == "push button", f"{caption!r} is a {button.getRoleName()}")
        check(button.description and key in button.description,
              f"{caption!r} is described as {button.description!r}, without its key {key}")
    log("main window: frame, entry, lines and buttons named as expected")


def check_lines(s, main, frame, code, rgb):
    shot = main.w.screenshot()
    background = shot.dominant(BACKGROUND_PROBE)
    ratio, figure = contrast_text(rgb, background)
    channels = "red %d, green %d, blue %d" % rgb
    for size in LINE_SIZES:
        name = f"{code}, {size}: {channels}. "
        line = find_one(frame, f"the line {name!r}", by_prefix(name))
        check(figure in line.name, f"{line.name!r} does not say {figure}")
        check(line.getRoleName() == "label", f"{name!r} is a {line.getRoleName()}")
        # Every line is normal text for the large-text rule, so all ask 4.5 for AA and 7 for AAA.
        check(figure in (line.description or ""),
              f"{name!r} is described as {line.description!r}, not with {figure}")
        passes_aa = "passes AA" in line.description
        check(passes_aa == (ratio >= 4.5),
              f"{name!r}: {line.description!r} at a ratio of {ratio:.3f}")
        # The colours, as text attributes (Orca reads them on request) or in the description.
        text = text_of(line)
        attributes = dict(a.split(":", 1) for a in text[1]) if text else {}
        as_attributes = (attributes.get("fg-color") == "%d,%d,%d" % rgb
                         and attributes.get("bg-color") == "%d,%d,%d" % background)
        as_words = code_of(rgb) in line.description and code_of(background) in line.description
        check(as_attributes or as_words,
              f"{name!r} gives its colours neither as text attributes {attributes} nor in its "
              f"description {line.description!r}")


def check_main_window_follows(s, main, frame):
    """A typed code renames the lines and refigures their contrast; the entry tells a reader of
    each change of its text where it was made, and of its cursor and its selection."""
    main.focus_field()
    entry = find_one(frame, "the entry field", by_name("Colour code"))
    with Listener("object:text-changed:insert", "object:text-changed:delete",
                  "object:text-caret-moved", "object:text-selection-changed") as heard:
        main.replace_text("0xFF8000AA")

        def of_entry(kind, offset=None):
            return lambda e: (e[0] == kind and e[2] == "Colour code"
                              and (offset is None or e[1] == offset))

        heard.wait_for("the selected code announced deleted at 0",
                       of_entry("object:text-changed:delete", 0))
        heard.wait_for("the first key announced inserted at 0",
                       of_entry("object:text-changed:insert", 0))
        heard.wait_for("the last key announced inserted at 9",
                       of_entry("object:text-changed:insert", 9))
        heard.wait_for("the cursor announced at the end", of_entry("object:text-caret-moved", 10))
        heard.wait_for("the selection announced", of_entry("object:text-selection-changed"))
    text = text_of(entry)
    check(text and text[0] == "0xFF8000AA", f"the entry holds {text}")
    log("typed 0xFF8000AA: the entry announced the deletion, each key, its cursor and selection")
    main.wait_title("0xFF8000AA")
    wait_until("the lines to be renamed",
               lambda: atspi.find_all(frame, by_prefix("0xFF8000AA, 10 pt bold:")),
               timeout=5)
    check_lines(s, main, frame, "0xFF8000AA", (255, 128, 0))
    log("typed 0xFF8000AA: lines renamed, contrast refigured")


def accessibility(program):
    with AtspiSession("accessibility") as s:
        s.start_display()
        s.start_buses()
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        main = MainWindow(s, w)
        frame = s.window(APP_TITLE)
        check_main_window(s, main, frame)

        with Listener("object:state-changed:focused") as heard:
            shown = main.open_dialog(PICK_TEXT_BUTTON)
            dialog = s.window("Color")
            check(dialog.getRoleName() == "dialog",
                  f"the colour dialog is a {dialog.getRoleName()}")
            check_opening_focus(heard)
        try:
            basic, custom = check_grids(s, dialog, shown)
            shown.w.activate()
            check_arrows(s, dialog, basic, custom)
            check_editor(s, dialog, shown)
        except Exception:
            log("the dialog's tree:\n" + dump(dialog))
            raise
        shown.cancel()

        check_main_window_follows(s, main, frame)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run(lambda: accessibility(sys.argv[1]))
