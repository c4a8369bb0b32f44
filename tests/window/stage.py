"""The processes of a run in a real window: the virtual display, the local server and the game, and what a player
sees of them: the window's picture, taps and typing, and the server's database."""
import contextlib
import ctypes
import fcntl
import ipaddress
import json
import os
import re
import select
import shutil
import signal
import socket
import sqlite3
import struct
import subprocess
import sys
import time
import urllib.parse

from PIL import ImageGrab

CANVAS_WIDTH, CANVAS_HEIGHT = 1080, 1920
SCREEN = "1280x1024x24"
# The window is made wider than the canvas's shape, as a player may make it, so that the game letterboxes the canvas
# with bars at its sides and taps have to be placed from the window's geometry.
WINDOW_SIZE = ("760", "900")
# How long a program may take to start, however busy the machine.
STARTING_SECONDS = 60
POLL_SECONDS = 0.1

_OWN_NETWORK = "VELMORA_WINDOW_OWN_NETWORK"
# Lines of the game's log ("12:00:00.000 error: …") and of the server's ("[…] [error] …") that fail the run.
_ERROR_LINE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ (error|critical): |\[(error|critical)\]")


class Failure(Exception):
    """The run did not go as a player's would; the message says what was awaited."""


def in_own_network():
    """Runs the rest of this program in a network namespace of its own, whose loopback has the game's port free.

    Where none can be made, the run goes on in the machine's network, and the server says so if the port is taken.
    """
    if os.environ.get(_OWN_NETWORK) == "1":
        _bring_loopback_up()
        return
    command = ["unshare", "--net"] if os.geteuid() == 0 else ["unshare", "--user", "--map-root-user", "--net"]
    probe = subprocess.run(command + ["true"], capture_output=True, text=True)
    if probe.returncode != 0:
        print(f"No network namespace ({probe.stderr.strip()}): the run uses the machine's loopback", file=sys.stderr)
        return
    os.environ[_OWN_NETWORK] = "1"
    sys.stdout.flush()
    os.execvp(command[0], command + [sys.executable] + sys.argv)


def _bring_loopback_up():
    get_flags, set_flags, up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as handle:
        request = struct.pack("16sH22x", b"lo", 0)
        flags = struct.unpack("16sH22x", fcntl.ioctl(handle, get_flags, request))[1]
        fcntl.ioctl(handle, set_flags, struct.pack("16sH22x", b"lo", flags | up))


def _listen_address(address):
    """The server's --listen for the address the game talks to, which has to be a plain one on loopback."""
    url = urllib.parse.urlsplit(address)
    host = "127.0.0.1" if url.hostname == "localhost" else url.hostname or ""
    try:
        loopback = ipaddress.ip_address(host).is_loopback
    except ValueError:
        loopback = False
    if url.scheme != "http" or not url.port or not loopback:
        raise Failure(f"The game of this build talks to {address}, not to a local server")
    return f"[{host}]:{url.port}" if ":" in host else f"{host}:{url.port}"


def _die_with_parent():
    # A test that is killed on its time-out leaves no display, server or game behind.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _signal_group(process, number):
    # Each program was started as the leader of a group of its own, which its children join.
    try:
        os.killpg(process.pid, number)
    except ProcessLookupError:
        pass


def _read_line(stream_fd, seconds, what):
    deadline = time.monotonic() + seconds
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream_fd], [], [], left)[0]:
            raise Failure(f"{what} did not start within {seconds} s")
        chunk = os.read(stream_fd, 256)
        if not chunk:
            raise Failure(f"{what} ended as it started")
        data += chunk
    return data.decode().strip()


class Stage:
    def __init__(self, work, shots=None):
        self.work = work
        self.shots = shots
        self._processes = []
        self._last = None
        self._shot_number = 0
        self.database = os.path.join(work, "velmora.db")
        # What the run was doing, for a failure's message.
        self.doing = "starting"
        if shots:
            os.makedirs(shots, exist_ok=True)

    # Processes

    def _start(self, name, arguments, environment=None, **options):
        log = open(os.path.join(self.work, f"{name}.log"), "wb")
        try:
            process = subprocess.Popen(arguments, env=environment, stdin=subprocess.DEVNULL, stderr=log,
                                       stdout=options.pop("stdout", log), start_new_session=True,
                                       preexec_fn=_die_with_parent, **options)
        finally:
            log.close()
        self._processes.append((name, process))
        return process

    def open(self, game, server, content, address):
        self._open_display()
        self._open_server(server, content, _listen_address(address))
        self._open_game(game)

    def _open_display(self):
        read_end, write_end = os.pipe()
        self._start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                    pass_fds=(write_end,))
        os.close(write_end)
        try:
            self.display = ":" + _read_line(read_end, STARTING_SECONDS, "The virtual display")
        finally:
            os.close(read_end)

    def _open_server(self, server, content, listen):
        process = self._start("server", [server, "--listen", listen, "--database", self.database,
                                         "--content", content, "--login-strategy", "email_phone_first", "--sandbox"],
                              stdout=subprocess.PIPE)
        listening = _read_line(process.stdout.fileno(), STARTING_SECONDS, "The local server")
        if not listening.startswith("listening on "):
            raise Failure(f"The local server said {listening!r} instead of its address")

    def _open_game(self, game):
        home = os.path.join(self.work, "home")
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", _OWN_NETWORK)}
        environment.update(DISPLAY=self.display, HOME=home)
        for variable, folder in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                                 ("XDG_CACHE_HOME", ".cache"), ("XDG_STATE_HOME", ".local/state"),
                                 ("XDG_RUNTIME_DIR", "runtime")):
            environment[variable] = os.path.join(home, folder)
            os.makedirs(environment[variable], mode=0o700, exist_ok=True)
        self.game = self._start("game", [game], environment)
        self._find_window()

    def _find_window(self):
        deadline = time.monotonic() + STARTING_SECONDS
        while time.monotonic() < deadline:
            self.check_game_runs()
            found = self.xdotool("search", "--onlyvisible", "--pid", str(self.game.pid), "--name", "^Velmora$",
                                 check=False)
            # The window is made anew along with its renderer, so it is the game's for good once something is drawn
            # in it; until then every step may find it gone.
            if found and self._read_geometry(found.split()[0]) and self.screen().getbbox():
                self.xdotool("windowsize", "--sync", self.window, *WINDOW_SIZE, check=False)
                if self._read_geometry(self.window) and (str(self.width), str(self.height)) == WINDOW_SIZE:
                    self.xdotool("windowfocus", "--sync", self.window)
                    return
            time.sleep(POLL_SECONDS)
        raise Failure(f"No window titled Velmora was drawn in within {STARTING_SECONDS} s")

    def _read_geometry(self, window):
        answer = self.xdotool("getwindowgeometry", "--shell", window, check=False)
        if answer is None:
            return False
        shell = dict(line.split("=", 1) for line in answer.split())
        self.window = window
        self.x, self.y, self.width, self.height = (int(shell[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
        # The canvas keeps its shape: bars fill the rest of the window.
        self.scale = min(self.width / CANVAS_WIDTH, self.height / CANVAS_HEIGHT)
        self.left = self.x + (self.width - CANVAS_WIDTH * self.scale) / 2
        self.top = self.y + (self.height - CANVAS_HEIGHT * self.scale) / 2
        return True

    def check_game_runs(self):
        if self.game.poll() is not None:
            raise Failure(f"The game ended by itself, with status {self.game.returncode}")

    def close_game(self):
        """Ends the game as the desktop does when its window is closed, and checks that it ends cleanly."""
        self.doing = "closing the game"
        self.check_game_runs()
        self.game.send_signal(signal.SIGTERM)
        try:
            status = self.game.wait(STARTING_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"The game did not end within {STARTING_SECONDS} s of being closed") from None
        if status != 0:
            raise Failure(f"The game ended with status {status} when it was closed")

    def stop(self):
        for _, process in reversed(self._processes):
            if process.poll() is None:
                _signal_group(process, signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    _signal_group(process, signal.SIGKILL)
                    process.wait()
            if process.stdout:
                process.stdout.close()
        self._processes.clear()

    # What a player sees and does

    def xdotool(self, *arguments, check=True):
        try:
            done = subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                                  env=dict(os.environ, DISPLAY=self.display), timeout=STARTING_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"xdotool {' '.join(arguments)} did not end within {STARTING_SECONDS} s") from None
        if done.returncode == 0:
            return done.stdout.strip()
        if check:
            raise Failure(f"xdotool {' '.join(arguments)}: {done.stderr.strip()}")
        return None

    def screen(self):
        box = (self.x, self.y, self.x + self.width, self.y + self.height)
        self._last = ImageGrab.grab(bbox=box, xdisplay=self.display)
        return self._last

    def point(self, x, y):
        """The display's pixel of a canvas point, in canvas units from the top left."""
        return round(self.left + x * self.scale), round(self.top + y * self.scale)

    def tap(self, x, y):
        self.check_game_runs()
        pixel_x, pixel_y = self.point(x, y)
        self.xdotool("mousemove", str(pixel_x), str(pixel_y), "sleep", "0.05", "mousedown", "1", "sleep", "0.08",
                     "mouseup", "1")

    def colour(self, picture, x, y):
        """The colour of a canvas point in a picture of the window."""
        pixel_x, pixel_y = self.point(x, y)
        return picture.getpixel((pixel_x - self.x, pixel_y - self.y))[:3]

    def crop(self, picture, left, top, right, bottom):
        """A canvas rectangle of a picture of the window, as bytes to compare."""
        (x0, y0), (x1, y1) = self.point(left, top), self.point(right, bottom)
        return picture.crop((x0 - self.x, y0 - self.y, x1 - self.x, y1 - self.y)).tobytes()

    def wait_until(self, holds, seconds):
        """Whether `holds()` comes true within `seconds`."""
        deadline = time.monotonic() + seconds
        while not holds():
            self.check_game_runs()
            if time.monotonic() > deadline:
                return False
            time.sleep(POLL_SECONDS)
        return True

    def keep_shot(self, picture, name):
        """With --shots, keeps a picture that the run waited for, numbered in turn and named for what it shows."""
        if not self.shots:
            return
        self._shot_number += 1
        slug = re.sub(r"\W+", "-", name.lower()).strip("-")
        picture.save(os.path.join(self.shots, f"{self._shot_number:03}-{slug}.png"))

    # The server's database

    def cloud(self, path):
        """The value at PATH below the player's node (JSON), or None; the player is the only user."""
        try:
            reading = sqlite3.connect(f"file:{self.database}?mode=ro", uri=True, timeout=10)
            with contextlib.closing(reading) as connection:
                user = connection.execute("SELECT uid FROM users").fetchone()
                if not user:
                    return None
                row = connection.execute("SELECT value FROM leaves WHERE path = ?", (f"{user[0]}/{path}",)).fetchone()
        except sqlite3.OperationalError as error:
            if "no such table" in str(error) or "locked" in str(error):
                return None
            raise
        return json.loads(row[0]) if row else None

    def wait_for_cloud(self, path, wanted, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.check_game_runs()
            if self.cloud(path) == wanted:
                return
            time.sleep(POLL_SECONDS * 2)
        raise Failure(f"The cloud record's {path} was {self.cloud(path)!r}, not {wanted!r}, after {seconds} s")

    # The result

    def check_logs(self):
        errors = []
        for name in ("game", "server"):
            with open(os.path.join(self.work, f"{name}.log"), errors="replace") as log:
                errors += [f"{name}: {line.rstrip()}" for line in log if _ERROR_LINE.search(line)]
        if errors:
            raise Failure("errors were logged:\n" + "\n".join(errors))

    def keep(self, folder):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        if self._last is not None:
            self._last.save(os.path.join(folder, "last-screen.png"))
        for name in ("game", "server", "xvfb"):
            log = os.path.join(self.work, f"{name}.log")
            if os.path.exists(log):
                shutil.copy(log, folder)

    def print_log_tails(self, lines=25):
        for name in ("game", "server"):
            log = os.path.join(self.work, f"{name}.log")
            if os.path.exists(log):
                with open(log, errors="replace") as handle:
                    tail = handle.readlines()[-lines:]
                print(f"--- the end of the {name}'s log", file=sys.stderr)
                sys.stderr.writelines(tail)
