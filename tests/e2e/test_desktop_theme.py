#!/usr/bin/env python3
"""On a GTK desktop (XDG_CURRENT_DESKTOP=GNOME, XFCE) the program loads no GTK and still looks as
Qt's GTK theme draws it, light and dark: the main window, the colour dialog and the credit box the
same pixel for pixel, the entry field's blinking cursor aside, and the same palette, font, timings
and distances. Where the program parts from Qt's GTK theme on purpose (GTK's high-contrast themes
and GNOME's high-contrast setting, the portal's colour scheme on GNOME, a cursor that does not
blink, a quoted value) each case says what each of the two shows, so that a Qt whose GTK theme
changes fails a case rather than drifting unseen. A switch of the portal's scheme, of the settings
manager's theme, or of the settings manager itself while the program runs reaches it.
Under KDE's colour scheme and qt6ct's (qt6ct; scripts/setup.sh installs it) the main window is
the colour of a bare Qt window, not the buttons'.

The reference is the same program with QT_QPA_PLATFORMTHEME=gtk3, which loads Qt's GTK theme
(qt6-gtk-platformtheme; scripts/setup.sh installs it). The palettes and the rest are read by
tests/e2e/theme_probe.cpp, which starts the application as the program does (QCG_THEME_PROBE). The
portal is tests/e2e/fake_portal.cpp on a private session bus, named by QCG_FAKE_PORTAL; the
settings manager is tests/e2e/fake_xsettings.cpp, named by QCG_FAKE_XSETTINGS.

Usage: test_desktop_theme.py PROGRAM"""

import os
import random
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (APP_TITLE, _die_with_parent, BACKGROUND_PROBE, EDIT_TEXT, Session, check, hexcolor, log,
                 require_tools, run, wait_until)

GTK_THEME_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"
QT6CT_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqt6ct.so"
LIGHT_WINDOW = (0xEF, 0xEF, 0xEF)
DARK_WINDOW = (0x32, 0x32, 0x32)
CONTRAST_WINDOW = (0xFD, 0xFD, 0xFC)
INVERSE_WINDOW = (0x30, 0x30, 0x30)
WINDOWS = {"light": LIGHT_WINDOW, "dark": DARK_WINDOW, "contrast": CONTRAST_WINDOW,
           "inverse": INVERSE_WINDOW}


def pixels_but(shot, width, height, skip):
    """Every pixel of the client area but those inside `skip` (x, y, w, h), if given."""
    ex, ey, ew, eh = skip or (0, 0, 0, 0)
    return [shot.pixel(x, y) for y in range(height) for x in range(width)
            if not (ex <= x < ex + ew and ey <= y < ey + eh)]


def settled(window, width, height, skip=None):
    """The window's pixels (but those in `skip`) once two looks in a row agree: the first look may
    come before the first paint has reached the screen."""
    last = []

    def agree():
        shot = window.screenshot()
        pixels = pixels_but(shot, width, height, skip)
        same = pixels == last[0][1] if last else False
        last[:] = [(shot, pixels)]
        return same

    wait_until(f"{window} to stop changing", agree, timeout=5)
    return last[0]


def gtk_loaded(pid):
    with open(f"/proc/{pid}/maps") as f:
        return "libgtk-3" in f.read()


class Look:
    """What one start of the program shows: its window, whether GTK is in it, its credit box."""

    def __init__(self, s, program, env, credit=True):
        base = s.app_env
        s.app_env = lambda display=True: dict(base(display), **env)
        try:
            s.start_app(program)
        finally:
            s.app_env = base
        self.window = s.wait_window("0x000000AA")
        _, _, self.width, self.height = self.window.client_rect()
        # Not the entry field, where the cursor blinks.
        self.shot, self.pixels = settled(self.window, self.width, self.height, EDIT_TEXT)
        self.background = self.shot.dominant(BACKGROUND_PROBE)
        self.gtk = gtk_loaded(s.app.pid)
        self.credit = self.dialog = None
        if credit:
            # The colour dialog, drawn from the palette and the font throughout.
            self.window.activate()
            s.key("ctrl+t")
            dialog = s.wait_window("Color")
            _, _, w, h = dialog.client_rect()
            self.dialog = (w, h, settled(dialog, w, h)[1])
            s.key("Escape")
            s.wait_no_window("Color")
            self.window.activate()
            s.key("alt+F4")
            box = s.wait_window(APP_TITLE)
            _, _, w, h = box.client_rect()
            self.credit = (w, h, settled(box, w, h)[1])
            wait_until("the credit box to have the focus", lambda: s.active_window() == box.id)
            s.key("Return")
            status = s.wait_app_exit()
            check(status == 0, f"exit status {status}")

    def dominant(self, which):
        """The commonest colour of the colour dialog or the credit box: its window's."""
        pixels = getattr(self, which)[2]
        return max(set(pixels), key=pixels.count)

    def same_as(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height,
                                                          other.pixels)


def compare_with_gtk(s, program, desktop, extra, expected, how="", gtk_expected=None):
    """Our window, colour dialog and credit box against Qt's GTK theme's: the same pixels where the
    two show the same palette, else each with the window colour it is expected to show."""
    env = dict(extra, XDG_CURRENT_DESKTOP=desktop)
    ours = Look(s, program, env)
    gtk = Look(s, program, dict(env, QT_QPA_PLATFORMTHEME="gtk3"))
    what = " ".join(f"{k}={v}" for k, v in env.items()) + how
    check(gtk.gtk, f"{what}: the reference with QT_QPA_PLATFORMTHEME=gtk3 did not load GTK")
    check(not ours.gtk, f"{what}: the program loaded GTK")
    gtk_expected = gtk_expected or expected
    for name, look, want in (("the program", ours, expected), ("Qt's GTK theme", gtk, gtk_expected)):
        for part, got in (("window", look.background), ("colour dialog", look.dominant("dialog")),
                          ("credit box", look.dominant("credit"))):
            check(got == want, f"{what}: {name}'s {part} is {hexcolor(got)}, expected "
                  f"{hexcolor(want)}")
    if expected == gtk_expected:
        check(ours.same_as(gtk), f"{what}: the main window differs from what the GTK theme draws "
              f"(background {hexcolor(ours.background)} against {hexcolor(gtk.background)})")
        check(ours.dialog == gtk.dialog,
              f"{what}: the colour dialog differs from what the GTK theme draws (sizes "
              f"{ours.dialog[:2]} against {gtk.dialog[:2]})")
        check(ours.credit == gtk.credit,
              f"{what}: the credit box differs from what the GTK theme draws (sizes "
              f"{ours.credit[:2]} against {gtk.credit[:2]})")
        log(f"{what}: no GTK loaded; window ({hexcolor(ours.background)}), colour dialog and "
            "credit box as GTK's")
    else:
        check(ours.dialog[:2] == gtk.dialog[:2] and ours.credit[:2] == gtk.credit[:2],
              f"{what}: the dialogs' sizes differ from the GTK theme's")
        log(f"{what}: no GTK loaded; window, colour dialog and credit box "
            f"{hexcolor(expected)} where Qt's GTK theme shows {hexcolor(gtk_expected)}")


def field_borders(s, program):
    """In GTK's HighContrast the entry field has a border on each of its four sides, as GTK's own
    field has: the dark shade, not the window's white, right and at the bottom too."""
    look = Look(s, program, {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "HighContrast"},
                credit=False)
    border = (0x87, 0x7B, 0x6E)
    x, y, w, h = EDIT_TEXT
    middle_x, middle_y = x + w // 2, y + h // 2
    sides = {"left": [look.shot.pixel(i, middle_y) for i in range(0, x)],
             "right": [look.shot.pixel(i, middle_y) for i in range(x + w, look.width)],
             "top": [look.shot.pixel(middle_x, j) for j in range(y - 6, y)],
             "bottom": [look.shot.pixel(middle_x, j) for j in range(y + h, y + h + 6)]}
    for side, pixels in sides.items():
        check(border in pixels, f"HighContrast: the field has no border on the {side} "
              f"({', '.join(hexcolor(p) for p in pixels)})")
    s.app.terminate()
    s.wait_app_exit()
    log(f"HighContrast: the field's border {hexcolor(border)} on all four sides")


def switch(fake, look, line, background):
    """Has a fake settings source change a setting, and waits for the window to follow."""
    fake.stdin.write(line + "\n")
    fake.stdin.flush()
    check(fake.stdout.readline().strip() == "changed", f"the fake did not take {line!r}")

    def now():
        return look.window.screenshot().dominant(BACKGROUND_PROBE)

    wait_until(f"the window to turn {hexcolor(background)} after {line!r}",
               lambda: now() == background, timeout=5, state=lambda: hexcolor(now()))


def start_xsettings(s, *settings):
    """The fake settings manager on the test's display, holding `settings` (NAME=VALUE)."""
    fake = os.environ.get("QCG_FAKE_XSETTINGS", "")
    check(fake and os.access(fake, os.X_OK),
          "QCG_FAKE_XSETTINGS does not name the fake settings manager (it needs libxcb1-dev)")
    manager = subprocess.Popen([fake, *settings], env=s.tool_env(), stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True, preexec_fn=_die_with_parent)
    s.procs.append(("fake settings manager", manager))
    check(manager.stdout.readline().strip() == "ready", "the fake settings manager did not start")
    return manager


def start_bus(s, *values):
    """A session bus of the test's own and the fake portal on it, answering `values` (GROUP, KEY,
    VALUE, ...); its address and the portal."""
    require_tools("dbus-daemon")
    fake = os.environ.get("QCG_FAKE_PORTAL", "")
    check(fake and os.access(fake, os.X_OK), "QCG_FAKE_PORTAL does not name the fake portal")
    env = dict(s.tool_env())
    bus = s.spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                  env, stdout=subprocess.PIPE, text=True,
                  stderr=open(os.path.join(s.root, "dbus.log"), "a"))
    address = bus.stdout.readline().strip()
    check(address, "dbus-daemon gave no address")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    # Its standard input is how the test speaks to it, which spawn would close.
    portal = subprocess.Popen([fake, *values], env=env, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True, preexec_fn=_die_with_parent)
    s.procs.append(("fake portal", portal))
    check(portal.stdout.readline().strip() == "ready", "the fake portal did not start")
    return address, portal, bus


def stop(*procs):
    for proc in procs:
        if proc.stdin:
            proc.stdin.close()
        proc.terminate()
        proc.wait(timeout=10)


# What each side's palette comes down to: its window colour.
PROBE_WINDOWS = {"light": "#ffefefef", "dark": "#ff323232", "contrast": "#fffdfdfc",
                 "inverse": "#ff303030"}
APPEARANCE = "org.freedesktop.appearance"
A11Y = "org.gnome.desktop.a11y.interface"


class Case:
    """One environment: the desktop, GTK_THEME and the like, the user's and the system's GTK
    settings file, the settings manager's settings and the portal's; the palette the program and
    Qt's GTK theme each show ("light", "dark", "contrast", "inverse"), and anything else in which
    the two differ on purpose, as {key: (ours, Qt's)}."""

    def __init__(self, name, desktop, ours="light", qt=None, env=None, user=None, system=None,
                 xsettings=(), portal=(), differ=None):
        self.name, self.desktop, self.ours, self.qt = name, desktop, ours, qt or ours
        self.env, self.user, self.system = env or {}, user, system
        self.xsettings, self.portal, self.differ = xsettings, portal, differ or {}


TIMINGS = ["Net/CursorBlinkTime=900", "Net/DoubleClickTime=250", "Net/DndDragThreshold=3"]
CASES = [
    Case("as it comes", "GNOME"),
    Case("as it comes", "XFCE"),
    # GTK's dark variant, by GTK_THEME and by the old dark theme's name.
    Case("GTK_THEME=Adwaita:dark", "GNOME", "dark", env={"GTK_THEME": "Adwaita:dark"}),
    Case("GTK_THEME=Adwaita-dark", "XFCE", "dark", env={"GTK_THEME": "Adwaita-dark"}),
    # Themes that are not there: GTK draws Adwaita, light, whatever the name says, and so does
    # the program; Qt's GTK theme goes dark by "dark" in the name.
    Case("GTK_THEME=Materia-dark-compact", "XFCE", "light", "dark",
         env={"GTK_THEME": "Materia-dark-compact"}),
    Case("settings file Arc-Dark-solid", "XFCE", "light", "dark",
         user="gtk-theme-name=Arc-Dark-solid\n"),
    Case("settings manager Yaru-dark-blue", "XFCE", "light", "dark",
         xsettings=["Net/ThemeName=Yaru-dark-blue"]),
    # The user's file over the system's, key by key; a comment says nothing.
    Case("system's dark preference, the user's comment", "XFCE", "dark",
         system="gtk-application-prefer-dark-theme=1\ngtk-font-name=DejaVu Serif 9\n",
         user="# gtk-application-prefer-dark-theme=0\n"),
    Case("the user's theme over the system's", "GNOME",
         system="gtk-theme-name=Adwaita-dark\ngtk-font-name=DejaVu Serif 9\n",
         user="gtk-theme-name=Adwaita\n"),
    Case("a file GLib refuses", "XFCE", user="; a comment of another kind\n"
         "gtk-theme-name=Adwaita-dark\n"),
    # Quotes stay part of a value: no theme and no font is named so. GTK draws Adwaita, light, in
    # its default font at 10 points, and so does the program; Qt's GTK theme finds "-dark" in the
    # name, and cuts the font's name at its last blank.
    Case("quoted theme", "XFCE", "light", "dark", user='gtk-theme-name="Adwaita-dark"\n'),
    Case("quoted font", "GNOME", user='gtk-font-name="DejaVu Serif 11"\n',
         differ={"font-family": ("DejaVu Serif 11", '"DejaVu Serif'),
                 "font-points": ("10", "12")}),
    # Pango's style and weight words and a fraction of a point, which Qt's GTK theme takes for
    # part of the family, and a size Pango takes for none.
    Case("font with style words", "XFCE", xsettings=["Gtk/FontName=Liberation Serif Italic 10.5"],
         differ={"font-family": ("Liberation Serif", "Liberation Serif Italic"),
                 "font-points": ("10.5", "10"), "font-style": ("italic", "normal")}),
    Case("font of an impossible size", "GNOME", user="gtk-font-name=DejaVu Sans 4294967296\n",
         differ={"font-family": ("DejaVu Sans 4294967296", "DejaVu Sans"),
                 "font-points": ("10", "12")}),
    Case("settings manager's font over the file's", "XFCE",
         user="gtk-font-name=DejaVu Serif 9\n", xsettings=["Gtk/FontName=DejaVu Sans Mono 11"]),
    # High contrast, which Qt's GTK theme does not follow.
    Case("GTK_THEME=HighContrast", "GNOME", "contrast", "light", env={"GTK_THEME": "HighContrast"}),
    Case("GTK_THEME=HighContrastInverse", "XFCE", "inverse", "light",
         env={"GTK_THEME": "HighContrastInverse"}),
    # GTK has no dark HighContrast and draws the light one; Qt's GTK theme takes the preference.
    Case("settings file HighContrast, prefer dark", "XFCE", "contrast", "dark", user="gtk-theme-name=HighContrast\n"
         "gtk-application-prefer-dark-theme=1\n"),
    Case("settings file HighContrastInverse", "GNOME", "inverse", "light",
         user="gtk-theme-name=HighContrastInverse\n"),
    Case("settings manager HighContrast", "GNOME", "contrast", "light",
         xsettings=["Net/ThemeName=HighContrast"]),
    Case("settings manager HighContrastInverse", "XFCE", "inverse", "light",
         xsettings=["Net/ThemeName=HighContrastInverse"]),
    Case("GNOME's high contrast", "GNOME", "contrast", "light",
         portal=[A11Y, "high-contrast", "true"]),
    Case("GNOME's high contrast, dark style", "GNOME", "inverse", "light",
         portal=[A11Y, "high-contrast", "true", APPEARANCE, "color-scheme", "1"]),
    # The portal's colour scheme: GNOME's dark style darkens its programs; XFCE's GTK programs
    # stay as the desktop's theme draws them.
    Case("portal's prefer-dark", "GNOME", "dark", "light",
         portal=[APPEARANCE, "color-scheme", "1"]),
    Case("portal's prefer-dark", "XFCE", portal=[APPEARANCE, "color-scheme", "1"]),
    # Unity keeps GNOME's settings, the portal's among them.
    Case("portal's prefer-dark", "Unity", "dark", "light",
         portal=[APPEARANCE, "color-scheme", "1"]),
    Case("portal's high contrast off GNOME", "XFCE", portal=[A11Y, "high-contrast", "true"]),
    # No desktop named: DESKTOP_SESSION as Qt reads it. A session file's path is no GTK desktop
    # to Qt (it looks for PATH.desktop), and the program takes Qt's own look there, not GTK's;
    # the reference takes Qt's GTK theme all the same, being told to.
    Case("DESKTOP_SESSION=xfce", "", "dark", env={"DESKTOP_SESSION": "xfce",
                                                  "GTK_THEME": "Adwaita:dark"}),
    Case("DESKTOP_SESSION a session file's path", "", "light", "dark",
         env={"DESKTOP_SESSION": "/usr/share/xsessions/xfce.desktop", "GTK_THEME": "Adwaita:dark"},
         differ={"font-family": ("Sans Serif", "Sans"), "font-points": ("9", "10"),
                 "cursor-flash-time": ("1000", "1200"), "start-drag-distance": ("10", "8")}),
    # Timings and distances. Qt offers no way to set the double-click distance, and its GTK theme
    # takes no word of a cursor that does not blink.
    Case("settings manager's timings", "XFCE", xsettings=TIMINGS + ["Net/DoubleClickDistance=9"],
         differ={"double-click-distance": ("5", "9")}),
    Case("settings manager: no blinking", "GNOME",
         xsettings=["Net/CursorBlink=0", "Net/CursorBlinkTime=900"],
         differ={"cursor-flash-time": ("0", "900")}),
    Case("settings file's timings", "XFCE", user="gtk-cursor-blink-time=800\n"
         "gtk-double-click-time=300\ngtk-dnd-drag-threshold=4\n"),
    Case("settings manager's timings over the file's", "GNOME",
         user="gtk-double-click-time=300\ngtk-cursor-blink=false\n",
         xsettings=["Net/DoubleClickTime=500"], differ={"cursor-flash-time": ("0", "1200")}),
]


def probe(s, env):
    """What theme_probe prints: {key: value}."""
    fake = os.environ.get("QCG_THEME_PROBE", "")
    check(fake and os.access(fake, os.X_OK), "QCG_THEME_PROBE does not name the theme probe")
    proc = subprocess.run([fake], env=env, capture_output=True, text=True, timeout=30,
                          cwd=s.app_dirs["cwd"])
    check(proc.returncode == 0, f"the theme probe exited {proc.returncode}: {proc.stderr}")
    found = {}
    for line in proc.stdout.splitlines():
        key, _, value = (line.rpartition(" ") if line.startswith(("palette ", "tooltip "))
                         else line.partition(" "))
        found[key] = value
    return found


def write_settings(folder, text):
    os.makedirs(os.path.join(folder, "gtk-3.0"), exist_ok=True)
    with open(os.path.join(folder, "gtk-3.0", "settings.ini"), "w") as f:
        f.write("[Settings]\n" + text)


def probe_case(s, case):
    """The program's look and Qt's GTK theme's in one environment, held against the case."""
    what = f"{case.desktop or 'no desktop named'}, {case.name}"
    env = dict(s.app_env(), XDG_CURRENT_DESKTOP=case.desktop, **case.env)
    user = os.path.join(s.app_dirs["config"], "gtk-3.0")
    system = os.path.join(s.root, "system-config")
    if case.user is not None:
        write_settings(s.app_dirs["config"], case.user)
    if case.system is not None:
        write_settings(system, case.system)
        env["XDG_CONFIG_DIRS"] = system
    running = []
    try:
        if case.xsettings:
            running.append(start_xsettings(s, *case.xsettings))
        if case.portal:
            address, portal, bus = start_bus(s, *case.portal)
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            running += [portal, bus]
        ours = probe(s, env)
        qt = probe(s, dict(env, QT_QPA_PLATFORMTHEME="gtk3"))
    finally:
        stop(*running)
        shutil.rmtree(user, ignore_errors=True)
        shutil.rmtree(system, ignore_errors=True)
    for side, got, want in (("the program", ours, case.ours), ("Qt's GTK theme", qt, case.qt)):
        window = got.get("palette Active Window")
        check(window == PROBE_WINDOWS[want],
              f"{what}: {side}'s window is {window}, expected {want} ({PROBE_WINDOWS[want]})")
    differ = dict(case.differ)
    for key in sorted(set(ours) | set(qt)):
        if key.startswith(("palette ", "tooltip ")):
            if case.ours == case.qt:
                check(ours.get(key) == qt.get(key),
                      f"{what}: {key} {ours.get(key)}, Qt's GTK theme {qt.get(key)}")
            continue
        if key in differ:
            want = differ.pop(key)
            check((ours.get(key), qt.get(key)) == want,
                  f"{what}: {key} {ours.get(key)!r}, Qt's GTK theme {qt.get(key)!r}; "
                  f"expected {want[0]!r} and {want[1]!r}")
        else:
            check(ours.get(key) == qt.get(key),
                  f"{what}: {key} {ours.get(key)!r}, Qt's GTK theme {qt.get(key)!r}")
    check(not differ, f"{what}: the probe printed no {', '.join(differ)}")
    return ours, qt


def tooltips_follow(s):
    """A theme changed while the program runs reaches the tooltips too, the one showing among
    them, which keeps the palette it was first given unless told of another: after the portal's
    switch to dark, the tooltips' palette is the one a dark start gives them."""
    address, portal, bus = start_bus(s, APPEARANCE, "color-scheme", "0")
    env = dict(s.app_env(), XDG_CURRENT_DESKTOP="GNOME", DBUS_SESSION_BUS_ADDRESS=address)
    try:
        dark_start = probe(s, dict(env, GTK_THEME="Adwaita:dark"))
        fake = os.environ.get("QCG_THEME_PROBE", "")
        running = subprocess.Popen([fake, "--after-change"], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, cwd=s.app_dirs["cwd"],
                                   preexec_fn=_die_with_parent)
        s.procs.append(("theme probe", running))
        check(running.stdout.readline().strip() == "ready", "the theme probe did not start")
        portal.stdin.write(f"{APPEARANCE} color-scheme 1\n")
        portal.stdin.flush()
        check(portal.stdout.readline().strip() == "changed", "the fake portal took no change")
        out, err = running.communicate(timeout=20)
        check(running.returncode == 0, f"the theme probe exited {running.returncode}: {err}")
    finally:
        stop(portal, bus)
    after = dict(line.rpartition(" ")[::2] for line in out.splitlines())
    check(after.get("shown-tooltip Active Window") == PROBE_WINDOWS["dark"],
          f"after the switch the shown tooltip's window is "
          f"{after.get('shown-tooltip Active Window')}")
    for key in sorted(k for k in dark_start if k.startswith("tooltip ")):
        for side in (key, "shown-" + key):
            check(after.get(side) == dark_start[key],
                  f"after the switch to dark, {side} {after.get(side)}; a dark start gives "
                  f"{dark_start[key]}")
    log("the tooltips' palette follows the portal's switch to dark while running")


def manager_comes_and_goes(s, program):
    """A settings manager that starts after the program, ends, and starts again is heard each
    time, as GTK hears it; what it said last stays when it ends, as it does in GTK."""
    look = Look(s, program, {"XDG_CURRENT_DESKTOP": "XFCE"}, credit=False)
    check(look.background == LIGHT_WINDOW, f"no settings manager gave {hexcolor(look.background)}")

    def now():
        return look.window.screenshot().dominant(BACKGROUND_PROBE)

    for settings, background in ((["Net/ThemeName=HighContrastInverse"], INVERSE_WINDOW),
                                 (None, INVERSE_WINDOW),
                                 (["Net/ThemeName=Adwaita-dark"], DARK_WINDOW),
                                 (None, DARK_WINDOW),
                                 (["Net/ThemeName=Adwaita"], LIGHT_WINDOW)):
        if settings:
            manager = start_xsettings(s, *settings)
        else:
            stop(manager)
            # A change would show within a few milliseconds; none is to come.
            time.sleep(0.5)
        wait_until(f"the window to turn {hexcolor(background)} with the settings manager "
                   f"{settings or 'gone'}", lambda: now() == background, timeout=5,
                   state=lambda: hexcolor(now()))
    s.app.terminate()
    s.wait_app_exit()
    log("a settings manager started after the program, ended, and started again: heard each "
        "time, its last theme kept while none ran")


# KDE's Breeze Dark, as Plasma writes it into kdeglobals: the window, the buttons and the field
# each of its own colour.
BREEZE_DARK = """[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=252,252,252
[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=252,252,252
"""
QT6CT_COLOURS = "/usr/share/qt6ct/colors"


def qt6ct_conf(scheme):
    """qt6ct's settings as its dialog writes them for one of the colour schemes it comes with."""
    return (f"[Appearance]\ncustom_palette=true\n"
            f"color_scheme_path={QT6CT_COLOURS}/{scheme}.conf\n")


# Desktops whose schemes give the buttons a colour of their own: (what, environment, the files
# written under XDG_CONFIG_HOME, the window colour, the buttons' colour).
SCHEME_CASES = [
    ("KDE's Breeze Dark", {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"},
     {"kdeglobals": BREEZE_DARK}, (0x2A, 0x2E, 0x32), (0x31, 0x36, 0x3B)),
    # qt6ct's schemes list their colours in the order of QPalette's roles: Button second,
    # Window eleventh. Dark with lighter buttons, and light with darker ones.
    ("qt6ct's darker", {"QT_QPA_PLATFORMTHEME": "qt6ct"},
     {"qt6ct/qt6ct.conf": qt6ct_conf("darker")}, (0x22, 0x20, 0x20), (0x42, 0x42, 0x45)),
    ("qt6ct's airy", {"QT_QPA_PLATFORMTHEME": "qt6ct"},
     {"qt6ct/qt6ct.conf": qt6ct_conf("airy")}, (0xFF, 0xFF, 0xFF), (0xDC, 0xDC, 0xDC)),
]


def bare_window(s, env):
    """The window colour of an empty window of a plain Qt program in `env`."""
    fake = os.environ.get("QCG_THEME_PROBE", "")
    check(fake and os.access(fake, os.X_OK), "QCG_THEME_PROBE does not name the theme probe")
    s.start_app(fake, ["--bare"], env)
    try:
        window = s.wait_window("bare Qt window")
        _, _, w, h = window.client_rect()
        shot, pixels = settled(window, w, h)
        return max(set(pixels), key=pixels.count)
    finally:
        s.app.terminate()
        s.wait_app_exit()


def desktop_schemes(s, program):
    """Under KDE's colour scheme and qt6ct's the main window is the colour of every other Qt
    window, its own colour dialog and credit box and a bare Qt program's alike, not the buttons'
    colour."""
    for what, env, files, window, button in SCHEME_CASES:
        check(window != button, f"{what}: the scheme gives the window and the buttons one colour, "
              f"{hexcolor(window)}, and shows nothing")
        written = [os.path.join(s.app_dirs["config"], name) for name in files]
        for path, text in zip(written, files.values()):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        try:
            bare = bare_window(s, dict(s.app_env(), **env))
            check(bare == window, f"{what}: a bare Qt window is {hexcolor(bare)}, expected "
                  f"{hexcolor(window)}")
            ours = Look(s, program, env)
            for part, got in (("main window", ours.background),
                              ("colour dialog", ours.dominant("dialog")),
                              ("credit box", ours.dominant("credit"))):
                check(got == bare, f"{what}: the program's {part} is {hexcolor(got)}, a bare Qt "
                      f"window {hexcolor(bare)}, the buttons {hexcolor(button)}")
        finally:
            for path in written:
                os.unlink(path)
        log(f"{what}: main window, colour dialog and credit box {hexcolor(bare)}, as a bare Qt "
            f"window, not the buttons' {hexcolor(button)}")


# The named colours a GTK window is drawn with, and the palette role each is to be in the program.
GTK_ROLES = {"theme_bg_color": "Window", "theme_fg_color": "WindowText",
             "theme_base_color": "Base", "theme_text_color": "Text",
             "theme_selected_bg_color": "Highlight", "theme_selected_fg_color": "HighlightedText"}

# A theme of the user's own, in the folders GTK looks in, whose colours come through imports and
# chains of GTK's colour functions, one of them defined after the colour that names it.
CHAINS_CSS = """/* a theme of chains */
@import url("colours.css");
@define-color theme_bg_color shade(@base_a, 0.87);
@define-color theme_base_color mix(@base_a, #3584e4, 0.3);
@define-color theme_selected_bg_color lighter(@sel);
@define-color theme_fg_color darker(rgb(200, 120, 40));
@define-color theme_text_color alpha(@theme_fg_color, 0.5);
@define-color theme_selected_fg_color @defined_later;
window { background-color: @theme_bg_color; }
@define-color defined_later shade(rgba(10%, 50%, 90%, 0.8), 1.4);
"""
CHAINS_COLOURS = "@define-color base_a #c0b0a0;\n@define-color sel #308cc6;\n"


def gtk_colours(s, env, names=GTK_ROLES):
    """What the GTK 3 reference window names: {name: "#aarrggbb"} as the probe prints colours."""
    reference = os.environ.get("QCG_GTK_REFERENCE", "")
    check(reference and os.access(reference, os.X_OK),
          "QCG_GTK_REFERENCE does not name the GTK 3 reference window (it needs libgtk-3-dev)")
    proc = subprocess.run([reference, *names], env=env, capture_output=True, text=True,
                          timeout=30, cwd=s.app_dirs["cwd"])
    check(proc.returncode == 0, f"the GTK reference exited {proc.returncode}: {proc.stderr}")
    found = {}
    for line in proc.stdout.splitlines():
        name, _, value = line.partition(" ")
        found[name] = "#" + value[7:9] + value[1:7] if value.startswith("#") else value
    return found


def random_expression(rng, names, depth=0):
    """A GTK colour expression of GTK's forms and functions, naming some of `names`."""
    leaf = depth >= 3 or rng.random() < 0.35
    if leaf:
        kind = rng.randrange(6)
        if kind == 0:
            return "#%06x" % rng.randrange(1 << 24)
        if kind == 1:
            return "#%03x" % rng.randrange(1 << 12)
        if kind == 2:
            return "rgb(%d, %d, %d)" % tuple(rng.randrange(256) for _ in range(3))
        if kind == 3:
            return "rgba(%d%%, %d%%, %d%%, %.2f)" % (*(rng.randrange(101) for _ in range(3)),
                                                    rng.random())
        if kind == 4 and names:
            return "@" + rng.choice(names + ["never_defined"])
        # Now and then something GTK refuses.
        return rng.choice(["white", "black", "green", "gray", "transparent", "orange", "#12345",
                           "rgb(1, 2)", "nocolour"])
    inner = random_expression(rng, names, depth + 1)
    kind = rng.randrange(5)
    if kind == 0:
        return f"shade({inner}, {rng.uniform(0, 2.2):.3f})"
    if kind == 1:
        return f"alpha({inner}, {rng.uniform(0, 1.5):.2f})"
    if kind == 2:
        return f"mix({inner}, {random_expression(rng, names, depth + 1)}, {rng.random():.3f})"
    return f"{'lighter' if kind == 3 else 'darker'}({inner})"


def gtk_colour_differential(s, seed=int(os.environ.get("QCG_THEME_SEED", "2611")), count=300):
    """Colour expressions drawn at random (seeded), with names defined before and after the colour
    that names them: every colour the theme reader finds is GTK's own, to the bit."""
    rng = random.Random(seed)
    names = [f"c{i}" for i in range(count)]
    lines = [f"@define-color {name} {random_expression(rng, names)};" for name in names]
    theme = os.path.join(s.app_dirs["data"], "themes", "QcgRandom")
    os.makedirs(os.path.join(theme, "gtk-3.0"))
    with open(os.path.join(theme, "gtk-3.0", "gtk.css"), "w") as f:
        f.write("\n".join(lines) + "\n")
    try:
        env = dict(s.app_env(), XDG_CURRENT_DESKTOP="XFCE", GTK_THEME="QcgRandom")
        gtk = gtk_colours(s, env, names)
        fake = os.environ.get("QCG_THEME_PROBE", "")
        proc = subprocess.run([fake, "--gtk-colours", "QcgRandom", *names], env=env,
                              capture_output=True, text=True, timeout=30, cwd=s.app_dirs["cwd"])
        check(proc.returncode == 0, f"the theme probe exited {proc.returncode}: {proc.stderr}")
        ours = dict(line.split(" ", 1) for line in proc.stdout.splitlines())
        found = 0
        for name, line in zip(names, lines):
            check(ours.get(name) == gtk.get(name), f"seed {seed}: {line} is {ours.get(name)} in "
                  f"the program, {gtk.get(name)} in GTK")
            found += gtk.get(name) != "none"
        check(found > count // 2, f"seed {seed}: GTK resolved only {found} of {count} colours")
        log(f"{count} random colour expressions (seed {seed}): all as GTK's, {found} of them "
            "colours, the rest refused by both")
    finally:
        shutil.rmtree(theme)


def make_theme(folder, name):
    path = os.path.join(folder, name, "gtk-3.0")
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, "gtk.css"), "w") as f:
        f.write(CHAINS_CSS)
    with open(os.path.join(path, "colours.css"), "w") as f:
        f.write(CHAINS_COLOURS)
    return os.path.join(folder, name)


# Third-party themes from Debian (scripts/setup.sh installs them), named every way GTK takes a
# theme, and the user's own: (what, desktop, environment, settings file, settings manager).
THEME_CASES = [
    ("GTK_THEME=Yaru", "GNOME", {"GTK_THEME": "Yaru"}, None, ()),
    ("GTK_THEME=Yaru:dark", "GNOME", {"GTK_THEME": "Yaru:dark"}, None, ()),
    ("settings file Yaru-dark", "XFCE", {}, "gtk-theme-name=Yaru-dark\n", ()),
    ("settings manager Greybird", "XFCE", {}, None, ["Net/ThemeName=Greybird"]),
    ("Greybird, prefer dark", "XFCE", {},
     "gtk-theme-name=Greybird\ngtk-application-prefer-dark-theme=1\n", ()),
    ("settings file Numix", "XFCE", {}, "gtk-theme-name=Numix\n", ()),
    # A light theme with "Dark" in its name, and dark ones without.
    ("GTK_THEME=Arc-Darker", "XFCE", {"GTK_THEME": "Arc-Darker"}, None, ()),
    ("settings manager Arc-Dark", "XFCE", {}, None, ["Net/ThemeName=Arc-Dark"]),
    ("settings manager Blackbird", "XFCE", {}, None, ["Net/ThemeName=Blackbird"]),
    ("the user's theme in XDG_DATA_HOME", "XFCE", {"GTK_THEME": "QcgChains"}, None, ()),
    ("the user's theme in ~/.themes", "GNOME", {"GTK_THEME": "QcgHome"}, None, ()),
]


def gtk_theme_colours(s):
    """The program's palette holds each theme's own colours, named colour for named colour as a
    GTK 3 window has them, dark or light as the colours are."""
    chains = [make_theme(os.path.join(s.app_dirs["data"], "themes"), "QcgChains"),
              make_theme(os.path.join(s.app_dirs["home"], ".themes"), "QcgHome")]
    try:
        for what, desktop, extra, user, xsettings in THEME_CASES:
            env = dict(s.app_env(), XDG_CURRENT_DESKTOP=desktop, **extra)
            if user is not None:
                write_settings(s.app_dirs["config"], user)
            running = [start_xsettings(s, *xsettings)] if xsettings else []
            try:
                gtk = gtk_colours(s, env)
                ours = probe(s, env)
            finally:
                stop(*running)
                shutil.rmtree(os.path.join(s.app_dirs["config"], "gtk-3.0"), ignore_errors=True)
            for name, role in GTK_ROLES.items():
                check(name in gtk, f"{what}: the GTK window names no {name}")
                got = ours.get(f"palette Active {role}")
                check(got == gtk[name], f"{what}: the program's {role} is {got}, GTK's {name} "
                      f"{gtk[name]}")
            window = ours["palette Active Window"]
            log(f"{what}: window {window}, field {ours['palette Active Base']}, selection "
                f"{ours['palette Active Highlight']}, as GTK's")
    finally:
        for theme in chains:
            shutil.rmtree(theme)


def gtk_theme_windows(s, program):
    """The windows themselves in two themes: the main window, the colour dialog and the credit box
    in the theme's window colour."""
    for theme, window in (("Yaru", (0xFA, 0xFA, 0xFA)), ("Greybird", (0xCE, 0xCE, 0xCE)),
                          ("Blackbird", (0x38, 0x38, 0x38))):
        look = Look(s, program, {"XDG_CURRENT_DESKTOP": "XFCE", "GTK_THEME": theme})
        check(not look.gtk, f"GTK_THEME={theme}: the program loaded GTK")
        for part, got in (("main window", look.background),
                          ("colour dialog", look.dominant("dialog")),
                          ("credit box", look.dominant("credit"))):
            check(got == window, f"GTK_THEME={theme}: the {part} is {hexcolor(got)}, expected "
                  f"{hexcolor(window)}")
        log(f"GTK_THEME={theme}: main window, colour dialog and credit box {hexcolor(window)}; "
            "no GTK loaded")


def desktop_theme(program):
    check(os.path.exists(GTK_THEME_PLUGIN),
          f"{GTK_THEME_PLUGIN} is missing (qt6-gtk-platformtheme; scripts/setup.sh installs it)")
    check(os.path.exists(QT6CT_PLUGIN), f"{QT6CT_PLUGIN} is missing (qt6ct; scripts/setup.sh "
          "installs it)")
    with Session("desktop-theme") as s:
        s.start_display()
        s.make_app_dirs()

        desktop_schemes(s, program)
        gtk_theme_colours(s)
        gtk_colour_differential(s)
        gtk_theme_windows(s, program)

        # Palette, font, timings and distances, in every environment.
        for case in CASES:
            ours, qt = probe_case(s, case)
            log(f"{case.desktop or 'no desktop named'}, {case.name}: the program {case.ours}, "
                f"Qt's GTK theme "
                f"{case.qt}; font {ours['font-family']} {ours['font-points']}")
        tooltips_follow(s)

        # Light: GNOME and XFCE as they come.
        compare_with_gtk(s, program, "GNOME", {}, LIGHT_WINDOW)
        compare_with_gtk(s, program, "XFCE", {}, LIGHT_WINDOW)
        # Dark: GTK's dark theme named by GTK_THEME, and by the user's GTK settings file.
        compare_with_gtk(s, program, "ubuntu:GNOME", {"GTK_THEME": "Adwaita:dark"}, DARK_WINDOW)
        settings = os.path.join(s.app_dirs["config"], "gtk-3.0")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-theme-name=Adwaita-dark\n")
        compare_with_gtk(s, program, "XFCE", {}, DARK_WINDOW, ", gtk-theme-name=Adwaita-dark")
        shutil.rmtree(settings)
        # High contrast, which Qt's GTK theme does not follow: by GTK_THEME, the settings file
        # and the settings manager.
        compare_with_gtk(s, program, "GNOME", {"GTK_THEME": "HighContrast"}, CONTRAST_WINDOW,
                         gtk_expected=LIGHT_WINDOW)
        write_settings(s.app_dirs["config"], "gtk-theme-name=HighContrastInverse\n")
        compare_with_gtk(s, program, "XFCE", {}, INVERSE_WINDOW,
                         ", gtk-theme-name=HighContrastInverse", gtk_expected=LIGHT_WINDOW)
        shutil.rmtree(settings)
        field_borders(s, program)
        manager = start_xsettings(s, "Net/ThemeName=HighContrast")
        compare_with_gtk(s, program, "XFCE", {}, CONTRAST_WINDOW, ", XSETTINGS HighContrast",
                         gtk_expected=LIGHT_WINDOW)
        stop(manager)
        manager_comes_and_goes(s, program)
        # Dark, and another font, by the desktop's settings manager, as XFCE's sets them.
        manager = start_xsettings(s, "Net/ThemeName=Adwaita-dark", "Gtk/FontName=DejaVu Serif 11")
        compare_with_gtk(s, program, "XFCE", {}, DARK_WINDOW,
                         ", XSETTINGS Adwaita-dark and DejaVu Serif 11")
        # The user picks a light theme, and back, while the program runs.
        look = Look(s, program, {"XDG_CURRENT_DESKTOP": "XFCE"}, credit=False)
        check(look.background == DARK_WINDOW, f"XSETTINGS dark gave {hexcolor(look.background)}")
        switch(manager, look, "Net/ThemeName=Adwaita", LIGHT_WINDOW)
        switch(manager, look, "Net/ThemeName=Adwaita-dark", DARK_WINDOW)
        log("the settings manager's theme: light and dark again while running")
        s.app.terminate()
        s.wait_app_exit()
        stop(manager)

        # Dark by the portal's colour scheme, then light again when the desktop switches back.
        address, portal, _ = start_bus(s, APPEARANCE, "color-scheme", "1")
        look = Look(s, program, {"XDG_CURRENT_DESKTOP": "GNOME",
                                 "DBUS_SESSION_BUS_ADDRESS": address}, credit=False)
        check(not look.gtk, "the program loaded GTK with a session bus")
        check(look.background == DARK_WINDOW,
              f"the portal's prefer-dark gave the window {hexcolor(look.background)}")
        switch(portal, look, "org.freedesktop.appearance color-scheme 0", LIGHT_WINDOW)
        switch(portal, look, "org.freedesktop.appearance color-scheme 1", DARK_WINDOW)
        log("the portal's colour scheme: dark at start, light and dark again while running")
        # GNOME's high contrast switched on and off, on the dark style.
        switch(portal, look, f"{A11Y} high-contrast true", INVERSE_WINDOW)
        switch(portal, look, f"{A11Y} high-contrast false", DARK_WINDOW)
        log("GNOME's high contrast: on and off again while running")


if __name__ == "__main__":
    require_tools("Xvfb")
    run(lambda: desktop_theme(sys.argv[1]))
