"""What the end-to-end tests share: a private X server with a window manager, a fresh home for the
program, and the means to drive it and read it back as a person would (keys, clicks, titles,
pixels).

Every wait is a bounded poll. Every process started here is stopped on the way out, whether the
test passes, fails, or is itself interrupted."""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
APP_TITLE = "Quorvel Color gen"
# A bound for a single tool call, so that a wedged X server ends a test instead of hanging it.
TOOL_TIMEOUT = 20
# The screen is larger than the window's stored place plus its frame, so that nothing is clipped.
SCREEN = "1280x1024x24"


class Failure(Exception):
    pass


def check(condition, message):
    """Fails with `message`, or with what it returns when it is a function (for a costly one)."""
    if not condition:
        raise Failure(message() if callable(message) else message)


def wait_until(what, predicate, timeout=10.0, state=None):
    """Polls `predicate` until it gives a true value, which is returned. On timeout, fails with
    `what` and, when given, what `state()` says things look like instead."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            detail = f" (instead: {state()})" if state else ""
            raise Failure(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(0.03)


def log(message):
    print(message, flush=True)


def _die_with_parent():
    # A test killed outright (ctest's timeout) must not leave an X server behind.
    try:
        import ctypes

        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except Exception:
        pass


def require_tools(*names):
    missing = [n for n in names if not shutil.which(n)]
    check(not missing, "missing tools (scripts/setup.sh installs them): " + " ".join(missing))


class Image:
    """An RGB screenshot, read from binary PPM."""

    def __init__(self, data):
        parts = []
        pos = 0
        # Header: magic, width, height, maxval, each followed by whitespace.
        while len(parts) < 4:
            while data[pos : pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos : pos + 1].isspace():
                pos += 1
            parts.append(data[start:pos])
        check(parts[0] == b"P6" and parts[3] == b"255", f"unexpected screenshot header {parts}")
        self.width, self.height = int(parts[1]), int(parts[2])
        self.pixels = data[pos + 1 : pos + 1 + self.width * self.height * 3]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i : i + 3])

    def region(self, x, y, w, h):
        """The pixels of a rectangle, row by row."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                yield self.pixel(xx, yy)

    def count(self, rect, color):
        return sum(1 for p in self.region(*rect) if p == color)

    def histogram(self, rect):
        counts = {}
        for p in self.region(*rect):
            counts[p] = counts.get(p, 0) + 1
        return counts

    def dominant(self, rect):
        counts = self.histogram(rect)
        return max(counts, key=counts.get)

    def columns(self, rect):
        x, y, w, h = rect
        return [tuple(self.pixel(x + i, y + j) for j in range(h)) for i in range(w)]


def luminance(rgb):
    """WCAG 2's relative luminance of an sRGB colour, written apart from the program's."""

    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_text(text_rgb, background_rgb):
    """What a line's contrast should read: cut, never rounded up, to a tenth."""
    a, b = sorted((luminance(text_rgb), luminance(background_rgb)), reverse=True)
    ratio = (a + 0.05) / (b + 0.05)
    tenths = int(ratio * 10 + 1e-9)
    return ratio, f"Contrast {tenths // 10}.{tenths % 10}:1"


def hexcolor(rgb):
    return "#%02X%02X%02X" % rgb


def code_of(rgb):
    """The code the program writes for a colour: upper-case digits, red first."""
    return "0x%02X%02X%02XAA" % rgb


class Window:
    def __init__(self, session, wid):
        self.session = session
        self.id = wid

    def __repr__(self):
        return f"window 0x{self.id:x}"

    def prop(self, name):
        """The value of a property as xprop prints it, or None when it is not set."""
        out = self.session.x(["xprop", "-id", str(self.id), "-notype", name], check_rc=False)
        out = out.strip()
        if out.startswith(name + " = "):
            return out[len(name) + 3 :]
        # Properties that xprop spreads over several lines (WM_NORMAL_HINTS) follow a colon.
        if out.startswith(name + ":") and "not found." not in out.split("\n", 1)[0]:
            return out[len(name) + 1 :]
        return None

    def string_prop(self, name):
        value = self.prop(name)
        if value is None:
            return None
        m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', value.strip())
        return m.group(1) if m else value

    def title(self):
        return self.string_prop("_NET_WM_NAME")

    def titles(self):
        """Both the legacy and the UTF-8 title, which must agree."""
        return self.string_prop("WM_NAME"), self.string_prop("_NET_WM_NAME")

    def pid(self):
        value = self.prop("_NET_WM_PID")
        return int(value) if value and value.strip().isdigit() else None

    def client_rect(self):
        """(x, y, width, height) of the client area on the screen."""
        out = self.session.x(["xwininfo", "-id", str(self.id)])

        def field(label):
            m = re.search(rf"^\s*{label}:\s*(-?\d+)", out, re.M)
            check(m, f"xwininfo of {self} has no {label}: {out}")
            return int(m.group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"))

    def frame_rect(self):
        """(x, y, width, height) of the window with the window manager's frame, on the screen."""
        x, y, w, h = self.client_rect()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def frame_extents(self):
        """(left, right, top, bottom) that the window manager's frame adds."""
        value = self.prop("_NET_FRAME_EXTENTS")
        check(value, f"{self} has no _NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(","))

    def viewable(self):
        out = self.session.x(["xwininfo", "-id", str(self.id)], check_rc=False)
        return "Map State: IsViewable" in out

    def screenshot(self):
        """The client area as it stands on the screen."""
        x, y, w, h = self.client_rect()
        return self.session.screenshot((x, y, w, h))

    def activate(self):
        self.session.x(["xdotool", "windowactivate", "--sync", str(self.id)])
        wait_until(f"{self} to have the focus", lambda: self.session.active_window() == self.id,
                   state=lambda: f"active window is {self.session.active_window()}")

    def click(self, x, y):
        """A left click at client coordinates (x, y)."""
        cx, cy, _, _ = self.client_rect()
        # A move to where the pointer already is never reports back: --sync would wait it out.
        where = self.session.x(["xdotool", "getmouselocation", "--shell"])
        if f"X={cx + x}\nY={cy + y}\n" not in where:
            self.session.x(["xdotool", "mousemove", "--sync", str(cx + x), str(cy + y)])
        self.session.x(["xdotool", "click", "1"])


class Session:
    """One test's private display and the program's private home. Use as a context manager."""

    def __init__(self, name):
        self.name = name
        self.root = tempfile.mkdtemp(prefix=f"qcg-e2e-{name}-")
        self.procs = []
        self.display = None
        self.app = None
        self.shots = 0
        self.app_dirs = {}
        self._old_handlers = {}
        self.wine = None

    # --- lifetime ---

    def __enter__(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            self._old_handlers[sig] = signal.signal(sig, self._interrupted)
        return self

    def _interrupted(self, signum, _frame):
        raise SystemExit(128 + signum)

    def __exit__(self, exc_type, exc, tb):
        self.stop_all()
        for sig, handler in self._old_handlers.items():
            signal.signal(sig, handler)
        if exc_type is None:
            shutil.rmtree(self.root, ignore_errors=True)
        else:
            log(f"screenshots and logs kept in {self.root}")
        return False

    def stop_all(self):
        # Wine's server and every program of its prefix first, while their display still stands.
        if self.wine:
            self.wine.stop()
        # The newest first: the program before its window manager, both before the X server.
        # The files of the display are the server's only while it still runs: once it is gone,
        # another may have taken the number.
        servers = [proc for label, proc in self.procs if label == "Xvfb"]
        files = self.display_files() if servers and servers[-1].poll() is None else {}
        for label, proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait(timeout=3)
        self.procs.clear()
        # What a server that had to be killed could not take away itself.
        for path in self.files_left_by(files) if files else []:
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass

    def spawn(self, label, argv, env, **kwargs):
        proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                preexec_fn=kwargs.pop("preexec_fn", _die_with_parent), **kwargs)
        self.procs.append((label, proc))
        return proc

    # --- the display ---

    def tool_env(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "HOME": os.path.join(self.root, "tools-home")}
        os.makedirs(env["HOME"], exist_ok=True)
        if self.display:
            env["DISPLAY"] = self.display
        return env

    def start_display(self, screen=SCREEN):
        """Starts the X server with one screen of `screen` (WxHxD) and the window manager on it."""
        require_tools("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import")
        read_end, write_end = os.pipe()
        try:
            # The server picks a free display number itself and writes it once it accepts clients,
            # so that tests running side by side never race for one.
            self.spawn("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                "-dpi", "96", "-nolisten", "tcp", "-r", "-noreset"],
                       self.tool_env(), pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                       stderr=open(os.path.join(self.root, "xvfb.log"), "w"))
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                check(left > 0, "Xvfb did not report a display number in time")
                ready, _, _ = select.select([read_end], [], [], left)
                if ready:
                    chunk = os.read(read_end, 16)
                    check(chunk, "Xvfb exited before it was ready: " + self._read("xvfb.log"))
                    number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number.decode().strip()

        wm_home = os.path.join(self.root, "wm-home")
        os.makedirs(wm_home, exist_ok=True)
        env = dict(self.tool_env(), HOME=wm_home, XDG_CONFIG_HOME=wm_home + "/config",
                   XDG_CACHE_HOME=wm_home + "/cache", XDG_DATA_HOME=wm_home + "/data")
        self.spawn("openbox", ["openbox", "--sm-disable", "--config-file",
                               os.path.join(HERE, "openbox-rc.xml")], env,
                   stdout=subprocess.DEVNULL,
                   stderr=open(os.path.join(self.root, "openbox.log"), "w"))
        wait_until("the window manager to take the screen",
                   lambda: "window id" in self.x(
                       ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False))
        return self.display

    def display_files(self):
        """The X server's socket and lock file of this display, each with the identity of the
        file that stands there now (None for none)."""
        number = self.display.lstrip(":")
        files = {}
        for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock"):
            try:
                st = os.lstat(path)
                # A file system gives a freed inode number to the next file soon: with the time
                # of its making, a socket made since on the same number is never taken for it.
                files[path] = (st.st_dev, st.st_ino, st.st_ctime_ns)
            except FileNotFoundError:
                files[path] = None
        return files

    def files_left_by(self, before):
        """Which of the files `before` (display_files() while the server ran) still stand: the
        same files, not those a server started since on the freed number made anew."""
        now = self.display_files()
        return [path for path, identity in before.items() if identity and now[path] == identity]

    def _read(self, name):
        try:
            with open(os.path.join(self.root, name), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def x(self, argv, check_rc=True):
        """Runs an X tool on this display; its standard output."""
        proc = subprocess.run(argv, env=self.tool_env(), capture_output=True, timeout=TOOL_TIMEOUT)
        if check_rc and proc.returncode != 0:
            raise Failure(f"{' '.join(argv)} exited {proc.returncode}: "
                          f"{proc.stderr.decode(errors='replace').strip()}")
        return proc.stdout.decode(errors="replace")

    def key(self, *keys):
        """Presses keys (xdotool key names) as the keyboard would, into the focused window."""
        self.x(["xdotool", "key", "--clearmodifiers", *keys])

    def type_char(self, char):
        self.x(["xdotool", "type", "--delay", "0", "--", char])

    def active_window(self):
        out = self.x(["xdotool", "getactivewindow"], check_rc=False).strip()
        return int(out) if out.isdigit() else None

    def client_windows(self):
        """The windows the window manager manages, oldest first."""
        out = self.x(["xprop", "-root", "-notype", "_NET_CLIENT_LIST"], check_rc=False)
        return [Window(self, int(w, 16)) for w in re.findall(r"0x[0-9a-fA-F]+", out)]

    def app_windows(self):
        """The program's managed windows that are on the screen, oldest first."""
        if not self.app:
            return []
        found = []
        for w in self.client_windows():
            try:
                if w.pid() == self.app.pid and w.viewable():
                    found.append(w)
            except Failure:
                pass  # gone between the listing and the look
        return found

    def window_titled(self, title):
        for w in self.app_windows():
            if w.title() == title:
                return w
        return None

    def wait_window(self, title, timeout=10):
        return wait_until(f"a window titled {title!r}", lambda: self.window_titled(title),
                          timeout=timeout, state=self.describe_windows)

    def wait_no_window(self, title, timeout=10):
        wait_until(f"the window titled {title!r} to go", lambda: not self.window_titled(title),
                   timeout=timeout, state=self.describe_windows)

    def describe_windows(self):
        try:
            return ", ".join(f"{w} {w.title()!r}" for w in self.app_windows()) or "no window"
        except Exception as e:  # the program may be gone mid-look
            return f"cannot list windows: {e}"

    def screenshot(self, rect=None):
        data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.tool_env(), capture_output=True, timeout=TOOL_TIMEOUT,
                              check=True).stdout
        image = Image(data)
        if rect is None:
            return image
        return Crop(image, rect)

    def save_screenshot(self, label):
        """Keeps a picture of the whole screen for whoever reads a failure."""
        self.shots += 1
        path = os.path.join(self.root, f"{self.shots:02d}-{label}.png")
        subprocess.run(["import", "-silent", "-window", "root", path], env=self.tool_env(),
                       capture_output=True, timeout=TOOL_TIMEOUT)
        return path

    # --- the program ---

    def make_app_dirs(self):
        base = os.path.join(self.root, "app")
        self.app_dirs = {name: os.path.join(base, name)
                         for name in ("home", "config", "data", "cache", "runtime", "tmp", "cwd")}
        for path in self.app_dirs.values():
            os.makedirs(path, mode=0o700)
        os.chmod(self.app_dirs["runtime"], 0o700)

    def app_env(self, display=True):
        """What a person's session would give the program, and nothing of the test runner's: no
        Qt settings, no Wayland, no session manager or bus of the machine."""
        if not self.app_dirs:
            self.make_app_dirs()
        d = self.app_dirs
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "HOME": d["home"], "XDG_CONFIG_HOME": d["config"], "XDG_DATA_HOME": d["data"],
               "XDG_CACHE_HOME": d["cache"], "XDG_RUNTIME_DIR": d["runtime"],
               "TMPDIR": d["tmp"],
               # No session bus. Without one named, the program keeps libdbus from autolaunching
               # one itself (test_leftovers takes this away to see to it); Wine would not.
               "DBUS_SESSION_BUS_ADDRESS": "disabled:"}
        # A sanitizer build reads its options from here; the program itself reads none of them.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        if display:
            env["DISPLAY"] = self.display
        return env

    def start_app(self, program, args=(), env=None):
        """Starts the program in app_env(), or in `env` when given."""
        self.app_out = open(os.path.join(self.root, "app.stdout"), "w+b")
        self.app_err = open(os.path.join(self.root, "app.stderr"), "w+b")
        self.app = self.spawn("program", [program, *args], env or self.app_env(),
                              cwd=self.app_dirs["cwd"], stdout=self.app_out, stderr=self.app_err)
        return self.app

    def app_stdout(self):
        self.app_out.flush()
        self.app_out.seek(0)
        return self.app_out.read().decode(errors="replace")

    def app_stderr(self):
        self.app_err.flush()
        self.app_err.seek(0)
        return self.app_err.read().decode(errors="replace")

    def wait_app_exit(self, timeout=10):
        """The program's exit status (negative: the signal that ended it)."""
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not exit within {timeout} s; windows: "
                          f"{self.describe_windows()}")

    def created_files(self):
        """What the program left in its home and XDG directories and its working directory."""
        found = []
        for name, path in self.app_dirs.items():
            for dirpath, dirnames, filenames in os.walk(path):
                for entry in dirnames + filenames:
                    found.append(os.path.join(name, os.path.relpath(os.path.join(dirpath, entry),
                                                                    path)))
        return sorted(found)

    def check_no_files_created(self):
        found = self.created_files()
        check(not found, "the program created files: " + ", ".join(found))

    # --- what outlives the program ---

    def adopt_orphans(self):
        """From now on a process that the program's processes leave behind when they end becomes a
        child of this test (its child subreaper) instead of init's, even after a double fork and
        setsid(), so that orphans() finds it."""
        import ctypes

        PR_SET_CHILD_SUBREAPER = 36
        libc = ctypes.CDLL(None, use_errno=True)
        check(libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0,
              f"prctl(PR_SET_CHILD_SUBREAPER): errno {ctypes.get_errno()}")

    def orphans(self):
        """Children of this test that it did not start, running or ended (a zombie until reaped),
        as (pid, name): what the program left. Call it while no tool of the test runs."""
        known = {proc.pid for _, proc in self.procs}
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) in known:
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            # The name stands in parentheses and may hold anything; the fields after it are plain.
            fields = stat[stat.rindex(")") + 2 :].split()
            if int(fields[1]) == os.getpid():
                found.append((int(entry), stat[stat.index("(") + 1 : stat.rindex(")")]))
        return found

    def stop_orphans(self, orphans):
        for pid, _ in orphans:
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass

    # --- a session bus ---

    def start_bus(self, socket_path):
        """A private session bus that listens at `socket_path` and starts no services; its
        address."""
        require_tools("dbus-daemon", "dbus-send")
        config = os.path.join(self.root, "bus.conf")
        with open(config, "w") as f:
            f.write("<busconfig>\n"
                    "  <type>session</type>\n"
                    f"  <listen>unix:path={socket_path}</listen>\n"
                    "  <auth>EXTERNAL</auth>\n"
                    '  <policy context="default">\n'
                    '    <allow send_destination="*"/>\n'
                    '    <allow receive_sender="*"/>\n'
                    '    <allow own="*"/>\n'
                    "  </policy>\n"
                    "</busconfig>\n")
        self.spawn("dbus-daemon", ["dbus-daemon", "--nofork", "--nopidfile",
                                   "--config-file", config], self.tool_env(),
                   stdout=subprocess.DEVNULL,
                   stderr=open(os.path.join(self.root, "dbus-daemon.log"), "w"))
        wait_until("the session bus to listen", lambda: os.path.exists(socket_path),
                   state=lambda: self._read("dbus-daemon.log"))
        return "unix:path=" + socket_path

    def _bus_call(self, address, method, *args):
        out = self.x(["dbus-send", f"--bus={address}", "--print-reply",
                      "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      f"org.freedesktop.DBus.{method}", *args], check_rc=False)
        return out

    def bus_peer_pids(self, address):
        """The process ids of the connections on the bus at `address`."""
        pids = set()
        for name in re.findall(r'string "(:[0-9.]+)"', self._bus_call(address, "ListNames")):
            m = re.search(r"uint32 (\d+)",
                          self._bus_call(address, "GetConnectionUnixProcessID", f"string:{name}"))
            if m:
                pids.add(int(m.group(1)))
        return pids

    # --- the Windows program, under Wine ---

    def start_wine(self):
        """Makes this test's own Wine prefix; call it after start_display."""
        self.wine = WinePrefix(self)
        return self.wine

    def start_wine_app(self, program, args=()):
        """Starts a Windows program under Wine in this test's prefix, on this test's display.
        Wine's loader runs it in the process started here, so its windows carry this pid."""
        if not self.wine:
            self.start_wine()
        self.app_out = open(os.path.join(self.root, "app.stdout"), "w+b")
        self.app_err = open(os.path.join(self.root, "app.stderr"), "w+b")
        self.app = self.spawn("program", ["wine", program, *args],
                              dict(self.app_env(), **self.wine.vars), cwd=self.app_dirs["cwd"],
                              stdout=self.app_out, stderr=self.app_err)
        return self.app


class Crop:
    """A rectangle of a screenshot, addressed from its own top-left corner."""

    def __init__(self, image, rect):
        self.image = image
        self.x0, self.y0, self.width, self.height = rect

    def _abs(self, rect):
        x, y, w, h = rect
        return (self.x0 + x, self.y0 + y, w, h)

    def pixel(self, x, y):
        return self.image.pixel(self.x0 + x, self.y0 + y)

    def count(self, rect, color):
        return self.image.count(self._abs(rect), color)

    def histogram(self, rect):
        return self.image.histogram(self._abs(rect))

    def dominant(self, rect):
        return self.image.dominant(self._abs(rect))

    def columns(self, rect):
        return self.image.columns(self._abs(rect))


# Where the main window's parts are, in client coordinates, as its stored layout places them.
MAIN_POSITION = (786, 696)  # the frame's top-left corner
MAIN_SIZE = (133, 156)
PICK_TEXT_BUTTON = (42, 11)  # "Выбрать цвет"
PICK_BACKGROUND_BUTTON = (107, 11)  # "Фон"
# Inside the entry field's sunken edge, where its text and cursor are drawn.
EDIT_TEXT = (7, 28, 117, 17)
FIELD_POINT = (100, 36)  # in the entry field, right of any code
LABELS = [(5, 48, 61, 13), (5, 62, 73, 16), (5, 78, 92, 20),
          (5, 100, 72, 13), (5, 115, 84, 16), (5, 132, 103, 20)]
LABEL_AREA = (0, 48, 133, 108)
# Right of the widest preview line: only the window's background shows there.
BACKGROUND_PROBE = (112, 50, 18, 104)


def _ink(shot, rect, color):
    """How the pixels of a preview line that differ from the background lie against a text colour:
    (how many, the largest share of `color` in one, the farthest any strays off the blend of the
    background and `color`). Anti-aliased text in one colour blends it with the background and
    nothing else, so its pixels stay on that blend however thin the glyphs are."""
    background = shot.dominant(BACKGROUND_PROBE)
    d = [c - b for c, b in zip(color, background)]
    dd = sum(v * v for v in d) or 1
    count, share, stray = 0, 0.0, 0.0
    for p in shot.image.region(*shot._abs(rect)):
        v = [c - b for c, b in zip(p, background)]
        if sum(x * x for x in v) < 30 * 30:
            continue
        count += 1
        a = sum(x * y for x, y in zip(v, d)) / dd
        share = max(share, a)
        stray = max(stray, sum((x - a * y) ** 2 for x, y in zip(v, d)) ** 0.5)
    return count, share, stray


def lines_drawn_in(shot, color):
    """Whether every preview line is drawn in `color` and in nothing else."""
    for rect in LABELS:
        count, share, stray = _ink(shot, rect, color)
        if count < 40 or share < 0.75 or stray > 12:
            return False
    return True


def _ink_per_channel(shot, rect, color):
    """As _ink, for text smoothed per colour channel (ClearType, as Wine draws some sizes): such
    pixels leave the blend line, but each channel stays between the background's and `color`'s.
    The stray is how far any channel of any pixel goes outside that span."""
    background = shot.dominant(BACKGROUND_PROBE)
    d = [c - b for c, b in zip(color, background)]
    dd = sum(v * v for v in d) or 1
    count, share, stray = 0, 0.0, 0
    for p in shot.image.region(*shot._abs(rect)):
        v = [c - b for c, b in zip(p, background)]
        if sum(x * x for x in v) < 30 * 30:
            continue
        count += 1
        share = max(share, sum(x * y for x, y in zip(v, d)) / dd)
        for c, b, t in zip(p, background, color):
            stray = max(stray, min(b, t) - c, c - max(b, t))
    return count, share, stray


def lines_drawn_in_any_smoothing(shot, color):
    """Whether every preview line is drawn in `color` and in nothing else, its text smoothed in
    grey or per colour channel."""
    for rect in LABELS:
        count, share, stray = _ink_per_channel(shot, rect, color)
        if count < 40 or share < 0.75 or stray > 12:
            return False
    return True


def describe_lines(shot, color):
    background = hexcolor(shot.dominant(BACKGROUND_PROBE))
    return f"against {hexcolor(color)} on {background}: " + "; ".join(
        "line %d: %d px, up to %.2f of it, %.0f off" % ((i + 1,) + _ink(shot, r, color))
        for i, r in enumerate(LABELS))


class MainWindow:
    """The program's main window as a person sees and handles it."""

    # How the whole text of the entry field is selected from the keyboard.
    SELECT_ALL = ("ctrl+a",)

    def __init__(self, session, window):
        self.s = session
        self.w = window

    def press(self, action, what, before=None):
        """Does `action` (a key or a typed character) in the entry field, and waits until the field
        shows it; returns the screenshot that shows it. `before` is a screenshot taken since the
        last change. The cursor's blink changes one pixel column; a new character or a cleared
        field changes several."""
        columns = (before or self.w.screenshot()).columns(EDIT_TEXT)
        action()

        def shown():
            shot = self.w.screenshot()
            return shot if columns_changed(columns, shot.columns(EDIT_TEXT)) >= 3 else None

        return wait_until(f"the entry field to show {what}", shown, timeout=5)

    def type_text(self, text, after_each=None):
        shot = None
        for i, char in enumerate(text):
            shot = self.press(lambda: self.s.type_char(char), repr(char), shot)
            if after_each:
                after_each(i + 1, text[: i + 1], shot)

    def focus_field(self):
        """Clicks into the entry field and selects its text, as a person would before typing; and
        learns from that what selected text looks like: the commonest strongly coloured pixel."""
        self.w.activate()
        self.w.click(*FIELD_POINT)
        self.s.key(*self.SELECT_ALL)

        def highlight():
            counts = self.w.screenshot().histogram(EDIT_TEXT)
            coloured = [c for c in counts if max(c) - min(c) >= 60 and counts[c] >= 100]
            return max(coloured, key=counts.get) if coloured else None

        self.highlight = wait_until("the entry field to show its text selected", highlight,
                                    timeout=5)

    def _selected(self):
        shot = self.w.screenshot()
        return shot if shot.count(EDIT_TEXT, self.highlight) >= 100 else None

    def select_line(self, timeout=5):
        """Selects the field's whole text from its end; returns a screenshot showing it."""
        self.s.key("End", "shift+Home")
        return wait_until("the entry field's text to show selected", self._selected,
                          timeout=timeout)

    def replace_text(self, text):
        """Selects all and types `text`; returns a screenshot taken once the window has handled
        every key. Past the first key, the keys go in one burst, followed by a selection of the
        whole line: once that shows, everything before it has been handled."""
        self.s.key(*self.SELECT_ALL)
        if not text:
            return self.press(lambda: self.s.key("BackSpace"), "an empty field")
        self.press(lambda: self.s.type_char(text[0]), repr(text[0]))
        if len(text) > 1:
            self.s.x(["xdotool", "type", "--delay", "1", "--", text[1:]])
        return self.select_line()

    def wait_title(self, title, timeout=5):
        wait_until(f"the title {title!r}", lambda: self.w.title() == title, timeout=timeout,
                   state=lambda: repr(self.w.titles()))

    def open_dialog(self, opener):
        """The colour dialog, opened by a click on `opener`, a button's point, or by pressing it,
        a key such as "ctrl+t"."""
        self.w.activate()
        if isinstance(opener, str):
            self.s.key(opener)
        else:
            self.w.click(*opener)
        return self._dialog()

    def _dialog(self):
        return ColorDialog(self.s, self.s.wait_window("Color"))


class WinMainWindow(MainWindow):
    """The Windows program's main window under Wine. The colour dialog is the system's."""

    def _dialog(self):
        return WinColorDialog(self.s, self.s.wait_window(WinColorDialog.TITLE))


class BoxGrid:
    """A colour dialog's basic colours as found on the screen: COLUMNS x ROWS boxes of BOX pixels on
    a PITCH, the first at `origin`, which each dialog's own _find_grid sets from how it draws them."""

    COLUMNS, ROWS = 8, 6

    def __init__(self, session, window):
        self.s = session
        self.w = window
        self.shot = wait_until("the colour dialog to draw its boxes", self._find_grid, timeout=5)

    def box_center(self, index):
        column, row = index % self.COLUMNS, index // self.COLUMNS
        return (self.origin[0] + column * self.PITCH[0] + self.BOX[0] // 2,
                self.origin[1] + row * self.PITCH[1] + self.BOX[1] // 2)

    def box_color(self, index):
        return self.shot.pixel(*self.box_center(index))

    def colors(self):
        return [self.box_color(i) for i in range(self.COLUMNS * self.ROWS)]

    def click_box(self, index):
        self.w.click(*self.box_center(index))


class ColorDialog(BoxGrid):
    """The colour dialog's short form. The boxes are found on the screen; their size and spacing
    are those the dialog's box grid draws (20x16 boxes on a 26x22 pitch, a black ring inside a
    one-pixel edge)."""

    PITCH = (26, 22)
    BOX = (20, 16)

    def _ring_black(self, shot, bx, by):
        w, h = self.BOX
        black = (0, 0, 0)
        for x in range(bx + 1, bx + w - 1):
            if shot.pixel(x, by + 1) != black or shot.pixel(x, by + h - 2) != black:
                return False
        for y in range(by + 1, by + h - 1):
            if shot.pixel(bx + 1, y) != black or shot.pixel(bx + w - 2, y) != black:
                return False
        return True

    def _find_lattice(self, shot, rows, from_y=0):
        """The top-left corner of the first box of a grid of `rows` rows at or below `from_y`."""
        px, py = self.PITCH
        span_x = px * (self.COLUMNS - 1) + self.BOX[0]
        span_y = py * (rows - 1) + self.BOX[1]
        for y in range(from_y, shot.height - span_y):
            for x in range(0, shot.width - span_x):
                # Cheap corners first; the whole lattice of rings only where they match.
                if (shot.pixel(x + 1, y + 1) != (0, 0, 0)
                        or shot.pixel(x + span_x - 2, y + span_y - 2) != (0, 0, 0)):
                    continue
                if all(self._ring_black(shot, x + c * px, y + r * py)
                       for r in range(rows) for c in range(self.COLUMNS)):
                    return (x, y)
        return None

    def _find_grid(self):
        shot = self.w.screenshot()
        origin = self._find_lattice(shot, self.ROWS)
        if origin is None:
            return None
        self.origin = origin
        return shot

    def custom_colors(self):
        """The 16 custom boxes' colours as drawn now: the two rows of boxes below the basic ones."""
        shot = self.w.screenshot()
        origin = self._find_lattice(shot, 2, self.origin[1] + self.PITCH[1] * self.ROWS)
        check(origin, f"no custom boxes found below the basic ones in {self.w}")
        return [shot.pixel(origin[0] + (i % self.COLUMNS) * self.PITCH[0] + self.BOX[0] // 2,
                           origin[1] + (i // self.COLUMNS) * self.PITCH[1] + self.BOX[1] // 2)
                for i in range(2 * self.COLUMNS)]

    def _button(self, fraction):
        """The centre of the OK (left) or Cancel (right) button: the last row of the form, which
        spans the grid's width, half each. Found from the bottom up as the first pixel that is not
        the dialog's background."""
        shot = self.w.screenshot()
        grid_left = self.origin[0] - (self.PITCH[0] - self.BOX[0]) // 2
        x = grid_left + int(self.PITCH[0] * self.COLUMNS * fraction)
        background = shot.pixel(1, shot.height - 2)
        bottom_of_grid = self.origin[1] + self.PITCH[1] * self.ROWS
        for y in range(shot.height - 1, bottom_of_grid, -1):
            if shot.pixel(x, y) != background:
                return (x, y - 8)
        raise Failure(f"no button found below the boxes at x={x} in {self.w}")

    def ok(self):
        self.w.click(*self._button(0.25))
        self.s.wait_no_window("Color")

    def cancel(self):
        self.w.click(*self._button(0.75))
        self.s.wait_no_window("Color")


class WinColorDialog(BoxGrid):
    """The system's colour dialog (ChooseColorW) in its short form, as Wine draws it: 48 basic
    colours on 8 columns and 6 rows, each a sunken box whose inside is one colour, above the
    custom colours, the "Define Custom Colors >>" button and OK and Cancel. The grid is found on
    the screen from the boxes' size and spacing (Wine 8 at 96 pixels per inch)."""

    TITLE = "Color"
    PITCH = (26, 21)
    INSIDE = (18, 13)  # the one-colour inside of a box, within its edge
    BOX = INSIDE

    def _inside_uniform(self, shot, x, y):
        w, h = self.INSIDE
        c = shot.pixel(x, y)
        return all(shot.pixel(px, py) == c for px, py in
                   ((x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1), (x + w // 2, y + h // 2),
                    (x + w // 2, y), (x, y + h // 2)))

    def _find_grid(self):
        shot = self.w.screenshot()
        self.background = shot.pixel(1, shot.height - 2)
        px, py = self.PITCH
        span_x = px * (self.COLUMNS - 1) + self.INSIDE[0]
        span_y = py * (self.ROWS - 1) + self.INSIDE[1]
        for y in range(1, shot.height - span_y):
            for x in range(3, shot.width - span_x):
                # Cheap tests first: the first box is coloured, its edge is not.
                if (shot.pixel(x, y) == self.background or shot.pixel(x - 1, y) == shot.pixel(x, y)
                        or not self._inside_uniform(shot, x, y)):
                    continue
                boxes = [(x + c * px, y + r * py) for r in range(self.ROWS)
                         for c in range(self.COLUMNS)]
                if not all(self._inside_uniform(shot, bx, by) for bx, by in boxes):
                    continue
                colors = {shot.pixel(bx, by) for bx, by in boxes}
                if len(colors) >= 40:  # the basic colours, not a stretch of one colour
                    self.origin = (x, y)
                    return shot
        return None

    def _buttons(self):
        """The centres of the buttons of the last row, left to right (OK, Cancel): found from
        their frames, just above their bottom edge, where no text is."""
        shot = self.w.screenshot()
        x = self.origin[0] + self.INSIDE[0] // 2
        bottom = next((y for y in range(shot.height - 1, 0, -1)
                       if shot.pixel(x, y) != self.background), None)
        check(bottom, f"no button below the boxes in {self.w}")
        y = bottom - 3
        edges = [x for x in range(shot.width) if shot.pixel(x, y) != self.background]
        # Runs of frame pixels: each button's left and right edges.
        runs = []
        for x in edges:
            if runs and x - runs[-1][1] <= 3:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        check(len(runs) >= 4, f"the buttons' frames not found in {self.w} (runs {runs})")
        return [((runs[i][0] + runs[i + 1][1]) // 2, y - 8) for i in range(0, len(runs) - 1, 2)]

    def ok(self):
        self.w.click(*self._buttons()[0])
        self.s.wait_no_window(self.TITLE)

    def cancel(self):
        self.w.click(*self._buttons()[1])
        self.s.wait_no_window(self.TITLE)


WINE_SH = os.path.join(HERE, "..", "wine", "wine-env.sh")
# The first start of a program in a fresh prefix brings Wine's services up, which takes seconds.
WINE_FIRST_START = 60


class WinePrefix:
    """A test's own Wine prefix under its folder, made by tests/wine/wine-env.sh, with its own
    wineserver, ended with `wineserver -k` when the test ends. A prefix takes seconds to make:
    with QCG_WINE_TEMPLATE set (ctest sets it to a folder of the build tree), one is made there
    once and each test gets a clone of it in a fraction of a second. The prefix goes with the
    test: it holds nothing a failure would need."""

    def __init__(self, session):
        self.session = session
        template = os.environ.get("QCG_WINE_TEMPLATE", "")
        # A clone shares the template's files through hard links, so it lives beside it, on the
        # same file system whatever holds the temporary folders.
        if template:
            os.makedirs(os.path.dirname(template), exist_ok=True)
            self.folder = tempfile.mkdtemp(prefix="clone-", dir=os.path.dirname(template))
        else:
            self.folder = os.path.join(session.root, "wine")
        self.path = os.path.join(self.folder, "prefix")
        make = ('wine_prefix_from_template "$1" "$2"' if template else 'wine_prefix_init "$2"')
        # The variables come from the script too, so that they are said in one place.
        out = self._bash(f'{make} && wine_env "$2" && env -0', template, self.path)
        self.vars = {}
        for entry in out.split(b"\0"):
            name, _, value = entry.decode().partition("=")
            if name.startswith("WINE") or name == "TMPDIR":
                self.vars[name] = value
        check("WINEPREFIX" in self.vars, f"no Wine environment from {WINE_SH}")

    def _bash(self, script, *args):
        proc = subprocess.run(["bash", "-c", f'source "$0" && {script}', WINE_SH, *args],
                              env=self.session.tool_env(), capture_output=True, timeout=300)
        check(proc.returncode == 0, lambda: f"{script} exited {proc.returncode}: "
              + proc.stderr.decode(errors="replace"))
        return proc.stdout

    def env(self):
        return dict(self.session.tool_env(), **self.vars)

    def run(self, argv, timeout=WINE_FIRST_START):
        """Runs a Wine tool (wine reg ..., wineserver ...) in this prefix; its standard output."""
        proc = subprocess.run(argv, env=self.env(), capture_output=True, timeout=timeout)
        check(proc.returncode == 0, lambda: f"{' '.join(argv)} exited {proc.returncode}: "
              + proc.stdout.decode(errors="replace") + proc.stderr.decode(errors="replace"))
        return proc.stdout.decode(errors="replace")

    def set_dpi(self, dpi):
        """The pixels per inch that programs started afterwards in this prefix see."""
        self.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                  "REG_DWORD", "/d", str(dpi), "/f"])

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env(), capture_output=True,
                       timeout=TOOL_TIMEOUT)
        shutil.rmtree(self.folder, ignore_errors=True)


def columns_changed(before, after):
    """How many pixel columns differ between two column lists of one rectangle."""
    return sum(1 for a, b in zip(before, after) if a != b)


def run_cases(cases, one):
    """Runs `one(about, case)` for every (about, case), each even after another failed, so that one
    failure does not hide another; fails at the end naming those that failed."""
    failed = []
    for about, case in cases:
        try:
            one(about, case)
        except Failure as e:
            log(f"not ok: {e}")
            failed.append(about)
    check(not failed, "failed: " + "; ".join(failed))


def run(main):
    """Runs a test body and turns its outcome into an exit status and a closing line for ctest."""
    try:
        main()
    except Failure as e:
        log(f"FAILED: {e}")
        sys.exit(1)
    log("passed")
