#!/usr/bin/env python3
"""On a GTK desktop (XDG_CURRENT_DESKTOP=GNOME, XFCE) the program loads no GTK and still looks as
Qt's GTK theme draws it, light and dark: the main window, the colour dialog and the credit box the
same pixel for pixel, the entry field's blinking cursor aside. A dark GTK theme or the desktop portal's colour
scheme makes it dark, and a switch of the portal's scheme or of the settings manager's theme while
it runs reaches it.

The reference is the same program with QT_QPA_PLATFORMTHEME=gtk3, which loads Qt's GTK theme
(qt6-gtk-platformtheme; scripts/setup.sh installs it). The portal is tests/e2e/fake_portal.cpp on
a private session bus, named by QCG_FAKE_PORTAL; the settings manager is
tests/e2e/fake_xsettings.cpp, named by QCG_FAKE_XSETTINGS.

Usage: test_desktop_theme.py PROGRAM"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

from e2e import (APP_TITLE, _die_with_parent, BACKGROUND_PROBE, EDIT_TEXT, Session, check, hexcolor, log,
                 require_tools, run, wait_until)

GTK_THEME_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"
LIGHT_WINDOW = (0xEF, 0xEF, 0xEF)
DARK_WINDOW = (0x32, 0x32, 0x32)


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

    def same_as(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height,
                                                          other.pixels)


def compare_with_gtk(s, program, desktop, extra, expected_background, how=""):
    env = dict(extra, XDG_CURRENT_DESKTOP=desktop)
    ours = Look(s, program, env)
    gtk = Look(s, program, dict(env, QT_QPA_PLATFORMTHEME="gtk3"))
    what = " ".join(f"{k}={v}" for k, v in env.items()) + how
    check(gtk.gtk, f"{what}: the reference with QT_QPA_PLATFORMTHEME=gtk3 did not load GTK")
    check(not ours.gtk, f"{what}: the program loaded GTK")
    check(ours.background == expected_background,
          f"{what}: window background {hexcolor(ours.background)}, expected "
          f"{hexcolor(expected_background)}")
    check(ours.same_as(gtk), f"{what}: the main window differs from what the GTK theme draws "
          f"(background {hexcolor(ours.background)} against {hexcolor(gtk.background)})")
    check(ours.dialog == gtk.dialog,
          f"{what}: the colour dialog differs from what the GTK theme draws (sizes "
          f"{ours.dialog[:2]} against {gtk.dialog[:2]})")
    check(ours.credit == gtk.credit,
          f"{what}: the credit box differs from what the GTK theme draws (sizes "
          f"{ours.credit[:2]} against {gtk.credit[:2]})")
    log(f"{what}: no GTK loaded; window ({hexcolor(ours.background)}), colour dialog and credit "
        "box as GTK's")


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


def start_bus(s):
    """A session bus of the test's own and the fake portal on it, answering prefer-dark."""
    require_tools("dbus-daemon")
    fake = os.environ.get("QCG_FAKE_PORTAL", "")
    check(fake and os.access(fake, os.X_OK), "QCG_FAKE_PORTAL does not name the fake portal")
    env = dict(s.tool_env())
    bus = s.spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                  env, stdout=subprocess.PIPE, text=True,
                  stderr=open(os.path.join(s.root, "dbus.log"), "w"))
    address = bus.stdout.readline().strip()
    check(address, "dbus-daemon gave no address")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    # Its standard input is how the test speaks to it, which spawn would close.
    portal = subprocess.Popen([fake, "org.freedesktop.appearance", "color-scheme", "1"], env=env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                              preexec_fn=_die_with_parent)
    s.procs.append(("fake portal", portal))
    check(portal.stdout.readline().strip() == "ready", "the fake portal did not start")
    return address, portal


def desktop_theme(program):
    check(os.path.exists(GTK_THEME_PLUGIN),
          f"{GTK_THEME_PLUGIN} is missing (qt6-gtk-platformtheme; scripts/setup.sh installs it)")
    with Session("desktop-theme") as s:
        s.start_display()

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
        manager.stdin.close()
        manager.wait(timeout=10)

        # Dark by the portal's colour scheme, then light again when the desktop switches back.
        address, portal = start_bus(s)
        look = Look(s, program, {"XDG_CURRENT_DESKTOP": "GNOME",
                                 "DBUS_SESSION_BUS_ADDRESS": address}, credit=False)
        check(not look.gtk, "the program loaded GTK with a session bus")
        check(look.background == DARK_WINDOW,
              f"the portal's prefer-dark gave the window {hexcolor(look.background)}")
        switch(portal, look, "org.freedesktop.appearance color-scheme 0", LIGHT_WINDOW)
        switch(portal, look, "org.freedesktop.appearance color-scheme 1", DARK_WINDOW)
        log("the portal's colour scheme: dark at start, light and dark again while running")


if __name__ == "__main__":
    require_tools("Xvfb")
    run(lambda: desktop_theme(sys.argv[1]))
