"""Reading the program the way a screen reader does: over AT-SPI, on a private D-Bus session.

A test opens an AtspiSession (an e2e Session that also runs a session bus, the accessibility bus
launcher and the registry of its own), starts the program in it, and reads its accessible tree
with pyatspi as Orca would: roles, names, descriptions, states, text and its attributes, values,
selections, and the events the program raises. Everything started is stopped on the way out.

Needs at-spi2-core and python3-pyatspi (scripts/setup.sh installs them) besides what e2e.py needs.
pyatspi is imported only once the private buses run, since it finds its bus as it loads.

Run on its own, it prints the tree of the main window and of the colour dialog:
    python3 atspi.py PROGRAM"""

import os
import select
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

import e2e
from e2e import Failure, check, log, wait_until

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"

# A session bus that activates nothing: whatever runs on it, the test started itself.
SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# The states a screen reader speaks or acts on; the rest (enabled, sensitive, visible...) would
# only bury them in a dump.
SPOKEN_STATES = ("active", "checked", "editable", "expandable", "focusable", "focused",
                 "modal", "multi_line", "selectable", "selected", "showing", "single_line")

pyatspi = None  # bound by AtspiSession.start_buses()


def _own_group():
    # Its own process group, so that what the launcher starts (the accessibility bus and anything
    # that bus activates) is stopped with it; and gone with the test if the test is killed.
    os.setpgid(0, 0)
    e2e._die_with_parent()


class AtspiSession(e2e.Session):
    def __init__(self, name):
        super().__init__(name)
        self.bus_address = None
        self.groups = []

    def bus_env(self):
        """The environment of the bus programs: this session's display and bus, a private home,
        and settings kept in memory so that nothing is written."""
        home = os.path.join(self.root, "bus-home")
        runtime = os.path.join(self.root, "bus-runtime")
        for path in (home, runtime):
            os.makedirs(path, mode=0o700, exist_ok=True)
        env = dict(self.tool_env(), HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache",
                   XDG_DATA_HOME=home + "/data", GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def start_buses(self):
        """The session bus, the accessibility bus behind its launcher, and the registry; then
        pyatspi, connected to them."""
        global pyatspi
        e2e.require_tools("dbus-daemon", "dbus-send", LAUNCHER, REGISTRY)
        check(self.display, "start the display before the buses: the launcher announces the "
              "accessibility bus on it")
        sockets = os.path.join(self.root, "bus")
        os.makedirs(sockets, mode=0o700)
        config = os.path.join(self.root, "session-bus.conf")
        with open(config, "w") as f:
            f.write(SESSION_BUS_CONFIG.format(dir=sockets))
        daemon = self.spawn("dbus-daemon", ["dbus-daemon", "--config-file", config, "--nofork",
                                            "--print-address=1"], self.bus_env(),
                            stdout=subprocess.PIPE,
                            stderr=open(os.path.join(self.root, "dbus.log"), "w"))
        line = b""
        deadline = time.monotonic() + 10
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            check(left > 0, "the session bus did not give its address in time")
            ready, _, _ = select.select([daemon.stdout], [], [], left)
            if ready:
                chunk = os.read(daemon.stdout.fileno(), 256)
                check(chunk, "the session bus exited: " + self._read("dbus.log"))
                line += chunk
        daemon.stdout.close()
        self.bus_address = line.decode().strip()

        self.spawn_group("at-spi-bus-launcher", [LAUNCHER, "--launch-immediately", "--a11y=1"],
                         "launcher.log")
        a11y = wait_until("the accessibility bus to be announced", self.a11y_address, timeout=10,
                          state=lambda: self._read("launcher.log") or "the launcher says nothing")
        self.spawn_group("at-spi2-registryd", [REGISTRY], "registry.log",
                         extra={"AT_SPI_BUS_ADDRESS": a11y})
        wait_until("the registry to take its name on the accessibility bus",
                   lambda: self.has_owner(a11y, "org.a11y.atspi.Registry"), timeout=10,
                   state=lambda: self._read("registry.log") or "the registry says nothing")

        # Found as a screen reader finds it: through the session bus.
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            import pyatspi as module
        except ImportError as e:
            raise Failure(f"{sys.executable} cannot import pyatspi ({e}): python3-pyatspi is "
                          "packaged for the system's own python3") from None

        pyatspi = module
        return a11y

    def spawn_group(self, label, argv, log_name, extra=None):
        env = dict(self.bus_env(), **(extra or {}))
        proc = self.spawn(label, argv, env, preexec_fn=_own_group, stdout=subprocess.DEVNULL,
                          stderr=open(os.path.join(self.root, log_name), "w"))
        self.groups.append(proc.pid)
        return proc

    def dbus_call(self, address, dest, path, method, *args):
        argv = ["dbus-send", f"--bus={address}", "--print-reply=literal", f"--dest={dest}", path,
                method, *args]
        proc = subprocess.run(argv, env=self.bus_env(), capture_output=True,
                              timeout=e2e.TOOL_TIMEOUT)
        return proc.stdout.decode().strip() if proc.returncode == 0 else None

    def a11y_address(self):
        return self.dbus_call(self.bus_address, "org.a11y.Bus", "/org/a11y/bus",
                              "org.a11y.Bus.GetAddress")

    def has_owner(self, address, name):
        return self.dbus_call(address, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.NameHasOwner",
                              f"string:{name}") == "boolean true"

    def app_env(self, display=True):
        env = super().app_env(display)
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
            # As a desktop with a screen reader on would have it; the bus launcher's
            # screen-reader flag is the other way there, and this one needs no settings daemon.
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        return env

    def stop_all(self):
        # The groups first and whole: the launcher alone would leave its bus behind if it died
        # before passing on the signal.
        for pgid in reversed(self.groups):
            try:
                os.killpg(pgid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 3
        for pgid in self.groups:
            while time.monotonic() < deadline and _group_alive(pgid):
                time.sleep(0.02)
            if _group_alive(pgid):
                os.killpg(pgid, signal.SIGKILL)
        self.groups.clear()
        super().stop_all()

    # --- the program over AT-SPI ---

    def app_accessible(self, timeout=10):
        """The program's application object on the desktop, found by its process."""

        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                try:
                    if app.get_process_id() == self.app.pid:
                        return app
                except Exception:
                    pass
            return None

        return wait_until("the program on the accessibility bus", find, timeout=timeout,
                          state=lambda: "applications: " + ", ".join(
                              repr(a.name) for a in children(pyatspi.Registry.getDesktop(0))))

    def window(self, name, timeout=10):
        """The program's top-level accessible named `name`."""

        def find():
            for w in children(self.app_accessible()):
                if w.name == name and "showing" in states(w):
                    return w
            return None

        return wait_until(f"an accessible window named {name!r}", find, timeout=timeout,
                          state=lambda: "windows: " + ", ".join(
                              f"{w.getRoleName()} {w.name!r}" for w in
                              children(self.app_accessible())))


def _group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


# --- reading accessibles ---


def children(node):
    found = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found.append(child)
    return found


def states(node):
    state_set = node.getState()
    return {pyatspi.stateToString(s) for s in state_set.getStates()}


def interfaces(node):
    try:
        return set(node.get_interfaces())
    except Exception:
        return set()


def value_of(node):
    """(current, minimum, maximum) of the value interface, or None."""
    if "Value" not in interfaces(node):
        return None
    v = node.queryValue()
    return (v.currentValue, v.minimumValue, v.maximumValue)


def text_of(node):
    """(content, attributes at its start) of the text interface, or None."""
    if "Text" not in interfaces(node):
        return None
    t = node.queryText()
    content = t.getText(0, -1)
    attrs = t.getAttributeRun(0, True)[0] if t.characterCount else t.getDefaultAttributeSet()
    return content, sorted(attrs)


def selected_children(node):
    """The indexes of the selected children by the selection interface, or None."""
    if "Selection" not in interfaces(node):
        return None
    s = node.querySelection()
    picked = []
    for i in range(s.nSelectedChildren):
        child = s.getSelectedChild(i)
        if child is not None:
            picked.append(child.getIndexInParent())
    return picked


def actions_of(node):
    if "Action" not in interfaces(node):
        return []
    a = node.queryAction()
    return [a.getName(i) for i in range(a.nActions)]


def find_all(node, predicate):
    found = []
    if predicate(node):
        found.append(node)
    for child in children(node):
        found.extend(find_all(child, predicate))
    return found


def find_one(root, what, predicate):
    found = find_all(root, predicate)
    check(len(found) == 1, lambda: f"{len(found)} accessibles are {what}; the tree:\n" + dump(root))
    return found[0]


def by_role(role_name):
    return lambda n: n.getRoleName() == role_name


def by_name(name):
    return lambda n: n.name == name


def describe(node):
    """One line: role, name, description, spoken states and what the interfaces say."""
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append(f"description={node.description!r}")
    shown = sorted(s for s in states(node) if s in SPOKEN_STATES)
    if shown:
        parts.append("[" + " ".join(shown) + "]")
    value = value_of(node)
    if value is not None:
        parts.append("value=%g (%g..%g)" % value)
    text = text_of(node)
    if text is not None and (text[0] or text[1]):
        parts.append(f"text={text[0]!r}")
        if text[1]:
            parts.append("attributes={" + ", ".join(text[1]) + "}")
    picked = selected_children(node)
    if picked is not None:
        parts.append(f"selected={picked}")
    acts = actions_of(node)
    if acts:
        parts.append("actions=" + ",".join(acts))
    return " ".join(parts)


def dump(node, depth=0, limit=400):
    """The tree under `node`, one accessible a line, indented by depth."""
    lines = []

    def walk(n, d):
        if len(lines) >= limit:
            return
        try:
            lines.append("  " * d + describe(n))
        except Exception as e:  # gone mid-walk
            lines.append("  " * d + f"<unreadable: {e}>")
            return
        for c in children(n):
            walk(c, d + 1)

    walk(node, depth)
    if len(lines) >= limit:
        lines.append(f"... (cut at {limit} lines)")
    return "\n".join(lines)


# --- events, as a screen reader hears them ---


class Listener:
    """Collects AT-SPI events of the given types while it is open."""

    def __init__(self, *event_types):
        self.event_types = event_types
        self.events = []

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self._heard, *self.event_types)
        return self

    def __exit__(self, *exc):
        pyatspi.Registry.deregisterEventListener(self._heard, *self.event_types)
        return False

    def _heard(self, event):
        try:
            self.events.append((event.type, event.detail1, event.source.name,
                                event.source.getRoleName()))
        except Exception:
            self.events.append((event.type, event.detail1, None, None))

    def pump(self, seconds=0.0):
        """Delivers what has arrived, for at least `seconds`."""
        from gi.repository import GLib

        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.01)

    def wait_for(self, what, predicate, timeout=5):
        def heard():
            self.pump()
            return next((e for e in self.events if predicate(e)), None)

        return wait_until(what, heard, timeout=timeout,
                          state=lambda: f"heard {self.events[-12:]}")


def main(program):
    """Prints the tree of the main window and of the colour dialog."""
    with AtspiSession("atspi-dump") as s:
        s.start_display()
        s.start_buses()
        s.start_app(program)
        w = s.wait_window("0x000000AA")
        frame = s.window(e2e.APP_TITLE)
        log("main window:\n" + dump(frame))
        main_window = e2e.MainWindow(s, w)
        dialog = main_window.open_dialog(e2e.PICK_TEXT_BUTTON)
        log("colour dialog:\n" + dump(s.window("Color")))
        dialog.w.activate()
        s.key("alt+d")
        time.sleep(0.5)
        log("colour dialog, editor open:\n" + dump(s.window("Color")))
        dialog.cancel()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    e2e.run(lambda: main(sys.argv[1]))
