"""The game in a real browser: headless Chromium (SwiftShader's WebGL 2) plays build-web/ as a player
gets it from a web server, driven through the DevTools protocol (cdp.py).

    python3 tests/web/web_test.py [unittest options]     (VEXA_WEB_BUILD names another build folder)

The page's view is compared with the desktop's headless screenshot of the same start
(tests/data/reference/start_view.png), keys and clicks are typed into the page, and the game's console
lines are read from the page's console."""

import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import cdp

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.path.abspath(os.environ.get("VEXA_WEB_BUILD", os.path.join(ROOT, "build-web")))
DESKTOP_BUILD = os.path.abspath(os.environ.get("VEXA_DESKTOP_BUILD", os.path.join(ROOT, "build")))
WIDTH, HEIGHT = 1280, 768
PATIENCE = 90  # seconds: SwiftShader on a busy machine draws a few frames a second

# The desktop's starts (tests/app): standing at the run's start (where the player lands), a pit 2.6 m
# ahead, the first key spot 3.7 m ahead and below, the exit room (won on the first pass).
STANDING_AT_START = ["--start", "-19.5,0.75,0", "--key-spawn", "0", "--seed", "1", "--clock", "0"]
START_VIEW = "start=-19.5,0.75,0&key-spawn=0&seed=1&clock=0"
# Every pixel drawn, as the desktop draws them (on SwiftShader the page otherwise draws half the width
# and height).
FULL_SCALE = "&scale=1"
BEFORE_PIT = "start=-9.5,0.75,6&key-spawn=0&look=0,0"
BEFORE_KEY = "start=-18,0.75,-14.5&key-spawn=0&look=0,-25"
IN_EXIT_ROOM = "start=3,0.75,26.5&key-spawn=0"
# 1.8 m south of the closed door, the key in hand, looking north at the door.
BEFORE_DOOR = "start=3.5,0.75,22&key-spawn=0&flags=key&look=90,-5"


# A pad in the browser's standard layout (17 buttons: 0 A, 1 B, 9 Start, 12 up, 13 down; axes 0-3 the
# sticks) that the test holds as `window.testPad`: headless Chromium has no gamepads of its own.
TEST_PAD = """(function () {
  var pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
              timestamp: 0, axes: [0, 0, 0, 0], buttons: [] };
  for (var i = 0; i < 17; ++i) pad.buttons.push({ pressed: false, touched: false, value: 0 });
  window.testPad = pad;
  Object.defineProperty(Navigator.prototype, 'getGamepads', { value: function () { return [pad]; } });
})();"""

# The page's sound as a listener hears it: everything the page connects to its speakers is also fed to
# an analyser, and `testLoudness()` says how loud (RMS, 0..1) its latest 4096 samples are.
TEST_EARS = """(function () {
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target) {
    var result = connect.apply(this, arguments);
    if (target instanceof AudioDestinationNode) {
      var context = target.context;
      if (!context.testEar) {
        context.testEar = context.createAnalyser();
        context.testEar.fftSize = 4096;
        window.testEar = context.testEar;
      }
      connect.call(this, context.testEar);
    }
    return result;
  };
  window.testLoudness = function () {
    if (!window.testEar) return 0;
    var samples = new Float32Array(window.testEar.fftSize);
    window.testEar.getFloatTimeDomainData(samples);
    var sum = 0;
    for (var i = 0; i < samples.length; ++i) sum += samples[i] * samples[i];
    return Math.sqrt(sum / samples.length);
  };
})();"""

# The keys the tests type: (key, code, key code) as a browser reports them.
KEYS = {
    "P": ("p", "KeyP", 80),
    "Down": ("ArrowDown", "ArrowDown", 40),
    "Left": ("ArrowLeft", "ArrowLeft", 37),
    "Enter": ("Enter", "Enter", 13),
    "Backspace": ("Backspace", "Backspace", 8),
}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def mean_difference(a, b):
    """Mean absolute difference per channel, 0..255, of two pictures of the same size."""
    (width, height, rows_a), (width_b, height_b, rows_b) = a, b
    assert (width, height) == (width_b, height_b), "sizes differ: %sx%s, %sx%s" % (width, height, width_b, height_b)
    total = 0
    for row_a, row_b in zip(rows_a, rows_b):
        total += sum(abs(x - y) for x, y in zip(row_a, row_b))
    return total / (width * height * 3)


def read_ppm(path):
    """(width, height, rows) of a PPM file, plain (P3) as the game writes them or raw (P6)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = re.sub(rb"#[^\n]*", b"", data).split(maxsplit=4)
    kind, width, height = fields[0], int(fields[1]), int(fields[2])
    if kind == b"P3":
        values = bytes(int(v) for v in fields[4].split())
    else:
        values = data[len(data) - width * height * 3:]
    stride = width * 3
    return width, height, [values[y * stride:(y + 1) * stride] for y in range(height)]


def desktop_view(args):
    """The desktop game's headless frame for the state probe's `args`, or None without a desktop build."""
    probe = os.path.join(DESKTOP_BUILD, "bin", "vexa_state_probe", "vexa_state_probe")
    if not os.path.exists(probe):
        return None
    with tempfile.TemporaryDirectory() as folder:
        name = os.path.join(folder, "desktop")
        command = [probe] + args + ["--", "--run_headless", "--filename", name]
        if not os.environ.get("DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset"] + command
        environment = dict(os.environ, XDG_CONFIG_HOME=folder, XDG_DATA_HOME=folder)
        subprocess.run(command, cwd=os.path.dirname(probe), env=environment, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120, check=True)
        return read_ppm(name + ".ppm")


# The page's message once it shows one; false while the page (or the blank one before it) has none.
PAGE_MESSAGE = ("(function () { var cover = document.getElementById('cover');"
                " return !!cover && cover.classList.contains('message') &&"
                " document.getElementById('status').textContent; })()")


def crop(picture, left, top, width, height):
    _, _, rows = picture
    return width, height, [row[left * 3:(left + width) * 3] for row in rows[top:top + height]]


class Page:
    """One browser with the game's page loaded from the test's server."""

    def __init__(self, test, query="", webgl=True, before=None):
        self.browser = cdp.Browser(WIDTH, HEIGHT, webgl=webgl)
        test.addCleanup(self.browser.close)
        if before:  # a script the page runs before its own
            self.browser.page("Page.addScriptToEvaluateOnNewDocument", source=before)
        self.url = "%s/index.html?%s" % (test.base, query)
        self.browser.navigate(self.url)

    def js(self, expression):
        return self.browser.evaluate(expression)

    def wait_for_first_frame(self):
        self.browser.wait_for("the game's first frame", lambda: self.js("window.vexaFirstFrameAt || 0"), PATIENCE)

    def play(self):
        """Clicks the cover, as a player does, and waits for the pointer and the game running."""
        self.wait_for_first_frame()
        self.browser.wait_for_console("Paused", timeout=PATIENCE)
        self.browser.click(WIDTH // 2, HEIGHT // 2)
        self.browser.wait_for("the pointer locked", lambda: self.js("document.pointerLockElement === canvas"),
                              PATIENCE)
        self.browser.wait_for_console("Resumed", timeout=PATIENCE)
        self.frames(3)

    def frames(self, count):
        """Waits for `count` more animation frames of the page."""
        self.js("new Promise(function (done) { var n = %d; (function next() { if (n-- <= 0) done(1); "
                "else requestAnimationFrame(next); })(); })" % count)

    def shot(self, scale=1.0):
        return self.browser.screenshot(scale)

    def tap(self, name):
        """Presses and lets go of one of KEYS."""
        key, code, key_code = KEYS[name]
        self.browser.key(key, code, key_code, True)
        self.browser.key(key, code, key_code, False)

    def words(self):
        """The words on the page as tesseract reads them: {text: (x, y) of its middle}, CSS pixels."""
        width, height, rows = self.shot()
        # The game's text is light on darker panels and rows (the selected one blue): dark on white,
        # from the green channel, tesseract reads every row alike.
        ink = bytes(0 if value > 170 else 255 for value in range(256))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "page.pgm")
            with open(path, "wb") as f:
                f.write(b"P5 %d %d 255\n" % (width, height) + b"".join(row[1::3].translate(ink) for row in rows))
            table = subprocess.run(["tesseract", path, "stdout", "tsv"], capture_output=True, text=True).stdout
        found = {}
        for line in table.splitlines()[1:]:
            fields = line.split("\t")
            if len(fields) == 12 and fields[11].strip():
                left, top, w, h = (int(v) for v in fields[6:10])
                found.setdefault(fields[11].strip(), (left + w // 2, top + h // 2))
        return found

    def wait_for_words(self, *wanted):
        """Waits until every one of `wanted` is on screen; returns the words then read."""
        return self.browser.wait_for("%s on screen" % (wanted,), lambda: (lambda words: all(
            w in words for w in wanted) and words)(self.words()), PATIENCE, step=0.5)

    def volume_shown(self):
        """The Volume row's value on the options screen, as read ("100"), or "" while unreadable."""
        words = self.words()
        if "Volume" not in words:
            return ""
        # The value alone, right of the row's bar (the rows span the middle half of the page).
        _, _, rows = crop(self.shot(), WIDTH * 5 // 8, words["Volume"][1] - 16, WIDTH // 8, 32)
        ink = bytes(0 if value > 170 else 255 for value in range(256))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "value.pgm")
            with open(path, "wb") as f:
                f.write(b"P5 %d 32 255\n" % (WIDTH // 8) + b"".join(row[1::3].translate(ink) for row in rows))
            text = subprocess.run(["tesseract", path, "stdout", "--psm", "7"], capture_output=True,
                                  text=True).stdout
        found = re.search(r"\d+", text)
        return found.group(0) if found else ""

    def hold(self, key, code, key_code, until, what):
        """Holds a key until `until()` is true (or the patience ends), then lets it go."""
        self.browser.key(key, code, key_code, True)
        try:
            return self.browser.wait_for(what, until, PATIENCE, step=0.2)
        finally:
            self.browser.key(key, code, key_code, False)


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(BUILD, "vexa.wasm")):
            raise unittest.SkipTest("no browser build in %s (scripts/web.sh builds it)" % BUILD)
        cls.server = serve(BUILD)
        cls.base = "http://127.0.0.1:%d" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def test_the_start_view_is_the_desktops(self):
        desktop = desktop_view(STANDING_AT_START)
        if desktop is None:
            self.skipTest("no desktop build in %s to compare with" % DESKTOP_BUILD)
        page = Page(self, START_VIEW + FULL_SCALE)
        page.play()
        console = list(page.browser.console)
        self.assertIn(":::::: WELCOME TO VEXA 2025 ::::::", console, "the game's lines reach the console")
        self.assertFalse([line for line in console if "ERROR" in line or "Uncaught" in line], console)
        self.assertEqual(page.js("[canvas.width, canvas.height]"), [WIDTH, HEIGHT], "the canvas fills the page")
        shot = page.shot()
        # Between the clock at the top and the hint and messages in the lower third: the same walls,
        # floor, roof and TV; only the TV's video and the lava's glow move with time.
        scene = (0, 80, WIDTH, 440)
        difference = mean_difference(crop(shot, *scene), crop(desktop, *scene))
        self.assertLess(difference, 6.0)
        # Not alike by chance: the view from 2 m further back differs far more.
        elsewhere = desktop_view(["--start", "-17.5,0.75,0"] + STANDING_AT_START[2:])
        self.assertGreater(mean_difference(crop(elsewhere, *scene), crop(desktop, *scene)), 3 * difference)

    def test_the_picture_follows_the_page_size_and_pixel_ratio(self):
        # A page made smaller on a display of twice the density draws what a page opened so draws.
        page = Page(self, START_VIEW + FULL_SCALE)
        page.play()
        page.browser.page("Emulation.setDeviceMetricsOverride", width=960, height=540, deviceScaleFactor=2,
                          mobile=False)
        page.browser.wait_for("the canvas at the display's 1920 x 1080",
                              lambda: page.js("canvas.width === 1920 && canvas.height === 1080"), PATIENCE)
        page.frames(3)
        resized = page.browser.screenshot(0.25)
        fresh = Page(self, START_VIEW + FULL_SCALE)
        fresh.browser.page("Emulation.setDeviceMetricsOverride", width=960, height=540, deviceScaleFactor=2,
                           mobile=False)
        fresh.play()
        opened = fresh.browser.screenshot(0.25)
        self.assertEqual(resized[:2], opened[:2])
        scene = (0, 30, resized[0], 120)  # between the clock and the lower third's text, in device pixels / 4
        self.assertLess(mean_difference(crop(resized, *scene), crop(opened, *scene)), 6.0)

    def test_a_cpu_renderer_draws_fewer_pixels_unless_asked(self):
        # SwiftShader fills pixels on the processor: the page draws half the width and height and the
        # browser stretches the picture over the page; ?scale= sets the share (0.25 to 1), and a value
        # that is no number is no request.
        desktop = desktop_view(STANDING_AT_START)
        cases = [("", [WIDTH // 2, HEIGHT // 2]), ("&scale=0.25", [WIDTH // 4, HEIGHT // 4]),
                 ("&scale=0.1", [WIDTH // 4, HEIGHT // 4]), ("&scale=2", [WIDTH, HEIGHT]),
                 ("&scale=half", [WIDTH // 2, HEIGHT // 2])]
        for query, size in cases:
            with self.subTest(query=query):
                page = Page(self, START_VIEW + query)
                page.play()
                self.assertEqual(page.js("[canvas.width, canvas.height]"), size)
                self.assertEqual(page.js("[canvas.clientWidth, canvas.clientHeight]"), [WIDTH, HEIGHT])
                if desktop is not None and query == "":
                    # The same view, only coarser (the TV and the lava move, as in the full view's test).
                    scene = (0, 80, WIDTH, 440)
                    self.assertLess(mean_difference(crop(page.shot(), *scene), crop(desktop, *scene)), 6.0)
                page.browser.close()

    def test_the_page_answers_the_passes_state_queries_itself(self):
        # A query of the blend function or the scissor box waits until the GPU process has drawn all
        # that came before it. The page keeps what the passes and the menu's text set and answers
        # alike, without asking the context, in play and with the menu open.
        page = Page(self, START_VIEW)
        page.play()
        names = ("BLEND_SRC_RGB BLEND_SRC_ALPHA BLEND_DST_RGB BLEND_DST_ALPHA BLEND_EQUATION_RGB "
                 "BLEND_EQUATION_ALPHA BLEND_COLOR DEPTH_WRITEMASK SCISSOR_BOX UNPACK_ROW_LENGTH").split()
        watch = """new Promise(function (done) {
            var asked = 0, differ = [], names = %s;
            var original = WebGL2RenderingContext.prototype.getParameter;
            var kept = names.map(function (name) { return GLctx[name]; });
            WebGL2RenderingContext.prototype.getParameter = function (name) {
              if (kept.indexOf(name) >= 0) asked++;
              return original.apply(this, arguments);
            };
            var n = 5;
            (function next() {
              names.forEach(function (name) {
                var kept = GLctx.getParameter(GLctx[name]);
                var real = original.call(GLctx, GLctx[name]);
                if (String(Array.from(kept.length ? kept : [kept])) !== String(Array.from(real.length ? real : [real])))
                  differ.push(name + ': ' + kept + ' but ' + real);
              });
              if (n-- > 0) { asked = 0; requestAnimationFrame(function () { setTimeout(next, 0); }); return; }
              WebGL2RenderingContext.prototype.getParameter = original;
              done({asked: asked, differ: differ});
            })();
          })""" % json.dumps(names)
        playing = page.js(watch)
        self.assertEqual(playing["differ"], [])
        page.tap("P")
        page.browser.wait_for_console("Paused", timeout=PATIENCE)
        page.frames(3)
        paused = page.js(watch)
        self.assertEqual(paused["differ"], [])
        # The last frame of each watch was drawn without asking the context for any of them.
        self.assertEqual([playing["asked"], paused["asked"]], [0, 0])

    def test_the_clock_is_on_screen_and_counts_down(self):
        if not shutil.which("tesseract"):
            self.skipTest("tesseract reads the clock (scripts/setup.sh installs it)")
        page = Page(self, START_VIEW)
        page.play()
        first = self.read_clock(page)
        self.assertRegex(first, r"^4:5\d$")
        later = page.browser.wait_for("the clock to count on", lambda: (self.read_clock(page) or first) != first
                                      and self.read_clock(page), PATIENCE, step=0.5)
        self.assertRegex(later, r"^4:[45]\d$")
        self.assertLess(later, first)

    def read_clock(self, page):
        """The clock's text at the top of the view, read with tesseract."""
        _, _, rows = crop(page.shot(), WIDTH // 2 - 100, 0, 200, 70)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "clock.ppm")
            with open(path, "wb") as f:
                f.write(b"P6 200 70 255\n" + b"".join(rows))
            text = subprocess.run(["tesseract", path, "stdout", "--psm", "7"], capture_output=True,
                                  text=True).stdout
        found = re.search(r"\d:\d\d", text)
        return found.group(0) if found else ""

    def test_held_keys_walk_into_the_pit(self):
        page = Page(self, BEFORE_PIT)
        page.play()
        before = page.shot(0.25)
        # W held down walks east towards the pit: the view changes, and the game's line for the pit
        # reaches the page's console.
        page.hold("w", "KeyW", 87, lambda: "Player fell into a trap and was reset!" in page.browser.console,
                  "the fall into the pit")
        self.assertGreater(mean_difference(before, page.shot(0.25)), 10.0, "the view is another")

    def test_a_click_takes_the_key(self):
        page = Page(self, BEFORE_KEY)
        page.play()
        self.assertNotIn("KEY COLLECTED!", page.browser.console)
        page.browser.click(WIDTH // 2, HEIGHT // 2)
        page.browser.wait_for_console("KEY COLLECTED!", timeout=PATIENCE)

    def test_p_opens_the_games_pause_menu_which_takes_keys_and_clicks(self):
        if not shutil.which("tesseract"):
            self.skipTest("tesseract reads the menu (scripts/setup.sh installs it)")
        page = Page(self, START_VIEW)
        page.play()
        start = len(page.browser.console)
        page.tap("P")
        page.browser.wait_for_console("Paused", start, PATIENCE)
        # The game freed the cursor and draws its menu; the page's cover stays away.
        page.browser.wait_for("the pointer free", lambda: page.js("document.pointerLockElement === null"), PATIENCE)
        page.wait_for_words("Resume", "Options", "Quit")
        self.assertTrue(page.js("cover.classList.contains('hidden')"), "no cover over the game's menu")
        # Resume, New game, Options: the third row opens the options screen.
        page.tap("Down")
        page.tap("Down")
        page.tap("Enter")
        page.wait_for_words("Volume", "Back")
        volume = page.browser.wait_for("the volume's value", page.volume_shown, PATIENCE, step=0.5)
        page.tap("Left")
        quieter = page.browser.wait_for("the volume turned down", lambda: (lambda shown: shown != volume and shown)(
            page.volume_shown()), PATIENCE, step=0.5)
        self.assertLess(int(quieter), int(volume))
        page.tap("Backspace")
        words = page.wait_for_words("Resume", "Options")
        self.assertNotIn("Volume", words)
        # A click on Resume plays on, with the pointer locked again.
        start = len(page.browser.console)
        page.browser.click(*words["Resume"])
        page.browser.wait_for_console("Resumed", start, PATIENCE)
        page.browser.wait_for("the pointer locked", lambda: page.js("document.pointerLockElement === canvas"),
                              PATIENCE)
        self.assertTrue(page.js("cover.classList.contains('hidden')"))

    def test_escape_pauses_into_the_games_menu_and_enter_plays_on(self):
        page = Page(self, START_VIEW)
        page.play()
        self.assertTrue(page.js("cover.classList.contains('hidden')"))
        start = len(page.browser.console)
        # What the browser does on Escape while the pointer is locked.
        page.js("document.exitPointerLock()")
        page.browser.wait_for_console("Paused", start, PATIENCE)
        page.frames(3)
        self.assertTrue(page.js("cover.classList.contains('hidden')"), "the game's menu, not the cover")
        if shutil.which("tesseract"):
            page.wait_for_words("Resume", "Options")
        # Enter presses the selected row, Resume.
        page.tap("Enter")
        page.browser.wait_for_console("Resumed", start, PATIENCE)
        page.browser.wait_for("the pointer locked", lambda: page.js("document.pointerLockElement === canvas"),
                              PATIENCE)

    def test_a_gamepad_looks_round_and_walks_the_pause_menu(self):
        page = Page(self, START_VIEW, before=TEST_PAD)
        page.play()
        page.browser.wait_for_console("Gamepad connected: Test pad (STANDARD GAMEPAD)", timeout=PATIENCE)

        def press(button):
            """Holds a pad button for a few of the game's passes, then lets it go for a few."""
            page.js("testPad.buttons[%d].pressed = true, testPad.buttons[%d].value = 1" % (button, button))
            page.frames(3)
            page.js("testPad.buttons[%d].pressed = false, testPad.buttons[%d].value = 0" % (button, button))
            page.frames(3)

        # The right stick pushed right turns the view.
        before = page.shot(0.25)
        page.js("testPad.axes[2] = 1")
        try:
            page.browser.wait_for("the view turned", lambda: mean_difference(before, page.shot(0.25)) > 10.0,
                                  PATIENCE, step=0.2)
        finally:
            page.js("testPad.axes[2] = 0")
        # Start pauses into the game's menu; down twice and A open the options, B comes back, Start plays on.
        start = len(page.browser.console)
        press(9)
        page.browser.wait_for_console("Paused", start, PATIENCE)
        ocr = shutil.which("tesseract")
        if ocr:
            page.wait_for_words("Resume", "Options")
        press(13)
        press(13)
        press(0)
        if ocr:
            page.wait_for_words("Volume", "Back")
        press(1)
        if ocr:
            self.assertNotIn("Volume", page.wait_for_words("Resume", "Options"))
        press(9)
        page.browser.wait_for_console("Resumed", start, PATIENCE)

    def test_the_button_and_f11_take_the_page_to_full_screen_and_back(self):
        page = Page(self, START_VIEW)
        page.play()
        page.js("document.exitPointerLock()")
        page.browser.wait_for_console("Paused", timeout=PATIENCE)
        button = page.js("(function () { var r = document.getElementById('fullscreen').getBoundingClientRect();"
                         " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        page.browser.click(*button)
        page.browser.wait_for("the game in full screen", lambda: page.js(
            "document.fullscreenElement === document.getElementById('game')"), PATIENCE)
        # The game goes on drawing into a canvas that fills the screen.
        page.frames(3)
        self.assertEqual(page.js("[canvas.clientWidth, canvas.clientHeight]"), [WIDTH, HEIGHT])
        page.browser.key("F11", "F11", 122, True)
        page.browser.key("F11", "F11", 122, False)
        page.browser.wait_for("full screen left", lambda: page.js("document.fullscreenElement === null"), PATIENCE)

    def test_a_changed_option_survives_a_reload(self):
        if not shutil.which("tesseract"):
            self.skipTest("tesseract reads the options (scripts/setup.sh installs it)")
        page = Page(self, START_VIEW)
        page.play()
        stored = page.js("Module.vexaStores || 0")
        page.tap("P")
        page.wait_for_words("Resume", "Options")
        page.tap("Down")
        page.tap("Down")
        page.tap("Enter")
        volume = page.browser.wait_for("the volume's value", page.volume_shown, PATIENCE, step=0.5)
        page.tap("Left")
        quieter = page.browser.wait_for("the volume turned down", lambda: (lambda shown: shown != volume and shown)(
            page.volume_shown()), PATIENCE, step=0.5)
        # Leaving the options screen saves them, and the page stores the player's folder.
        page.tap("Backspace")
        page.browser.wait_for("the settings stored", lambda: page.js("Module.vexaStores || 0") > stored, PATIENCE)
        self.assertFalse([line for line in page.browser.console if "could not be stored" in line],
                         page.browser.console)
        page.browser.console.clear()
        page.browser.navigate(page.url)
        page.play()
        page.tap("P")
        page.wait_for_words("Resume", "Options")
        page.tap("Down")
        page.tap("Down")
        page.tap("Enter")
        self.assertEqual(page.browser.wait_for("the volume's value", page.volume_shown, PATIENCE, step=0.5), quieter)

    def test_a_run_from_the_door_opens_it_walks_out_and_plays_again(self):
        page = Page(self, BEFORE_DOOR)
        page.play()
        # A click on the door with the key sinks it; W held walks through the doorway to the exit.
        page.browser.click(WIDTH // 2, HEIGHT // 2)
        page.browser.wait_for_console("DOOR IS OPENING!", timeout=PATIENCE)
        page.hold("w", "KeyW", 87, lambda: "Congratulations, you won the game!!" in page.browser.console,
                  "the win")
        self.assertIn("NEW BEST TIME!", page.browser.console)
        # The end screen's first button, Play again, starts the next game.
        start = len(page.browser.console)
        page.browser.wait_for("the pointer free", lambda: page.js("document.pointerLockElement === null"), PATIENCE)
        page.tap("Enter")
        page.browser.wait_for_console("New game", start, PATIENCE)

    def test_a_reload_keeps_the_best_time(self):
        page = Page(self, IN_EXIT_ROOM)
        page.browser.wait_for_console("NEW BEST TIME!", timeout=PATIENCE)
        page.browser.wait_for("the record stored", lambda: page.js("Module.vexaStores || 0"), PATIENCE)
        # The same win again: the same time is no better, and the record read back from the
        # browser's storage says so.
        page.browser.console.clear()
        page.browser.navigate(page.url)
        page.browser.wait_for_console("Best time: 00:00", timeout=PATIENCE)
        self.assertNotIn("NEW BEST TIME!", page.browser.console)

    def test_a_won_game_plays_again_from_the_end_screen(self):
        page = Page(self, IN_EXIT_ROOM)
        page.browser.wait_for_console("NEW BEST TIME!", timeout=PATIENCE)
        page.play()
        # The end screen frees the cursor for its buttons: no pause comes over it.
        page.browser.wait_for("the pointer free", lambda: page.js("document.pointerLockElement === null"), PATIENCE)
        if shutil.which("tesseract"):
            page.wait_for_words("Play", "again")
        start = len(page.browser.console)
        page.frames(3)
        self.assertNotIn("Paused", page.browser.console[start:])
        # Enter presses the end screen's first button, Play again.
        page.tap("Enter")
        page.browser.wait_for_console("New game", start, PATIENCE)

    def test_sound_is_heard_and_a_pause_holds_it(self):
        page = Page(self, START_VIEW, before=TEST_EARS)
        page.play()
        page.browser.wait_for("Web Audio running", lambda: page.js(
            "typeof AL !== 'undefined' && !!AL.currentCtx && AL.currentCtx.audioCtx.state === 'running'"), PATIENCE)
        self.assertFalse([line for line in page.browser.console if "Sound is off" in line], page.browser.console)
        # The lava and the clock are heard at the start (about 0.02-0.04 RMS), nothing while the game
        # is paused, and again once it plays on.
        page.browser.wait_for("the game heard", lambda: page.js("testLoudness()") > 0.005, PATIENCE, step=0.2)
        start = len(page.browser.console)
        page.tap("P")
        page.browser.wait_for_console("Paused", start, PATIENCE)
        page.browser.wait_for("silence while paused", lambda: page.js("testLoudness()") < 0.0005, PATIENCE, step=0.2)
        page.tap("P")
        page.browser.wait_for_console("Resumed", start, PATIENCE)
        page.browser.wait_for("the game heard again", lambda: page.js("testLoudness()") > 0.005, PATIENCE, step=0.2)

    def test_a_file_that_cannot_be_fetched_is_named_on_the_page(self):
        # The site without its packed assets.
        with tempfile.TemporaryDirectory() as folder:
            for name in ("index.html", "vexa.js", "vexa.wasm"):
                os.symlink(os.path.join(BUILD, name), os.path.join(folder, name))
            server = serve(folder)
            self.addCleanup(server.server_close)
            self.addCleanup(server.shutdown)
            browser = cdp.Browser(WIDTH, HEIGHT)
            self.addCleanup(browser.close)
            browser.navigate("http://127.0.0.1:%d/index.html" % server.server_address[1])
            text = browser.wait_for("the page's message", lambda: browser.evaluate(PAGE_MESSAGE), PATIENCE)
        self.assertIn("vexa.data", text)

    def test_without_webgl2_the_page_says_so(self):
        page = Page(self, webgl=False)
        text = page.browser.wait_for("the page's message", lambda: page.js(PAGE_MESSAGE), PATIENCE)
        self.assertIn("WebGL 2", text)
        self.assertEqual(page.js("typeof Module.calledRun"), "undefined", "the game was not started")


if __name__ == "__main__":
    unittest.main(verbosity=2)
