"""A small client of the Chrome DevTools protocol over a pipe (--remote-debugging-pipe): headless
Chromium started with one page, its console, screenshots, key and mouse input. Standard library only."""

import base64
import json
import os
import queue
import struct
import subprocess
import tempfile
import threading
import time
import zlib


class BrowserError(Exception):
    pass


class Browser:
    """Headless Chromium drawing WebGL 2 on SwiftShader, with one page of `width` x `height` CSS pixels.

    `webgl` False starts it with WebGL switched off, as a browser without it."""

    def __init__(self, width=1280, height=768, webgl=True, chromium="/usr/bin/chromium"):
        self.profile = tempfile.TemporaryDirectory(prefix="vexa-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        args = [
            chromium, "--headless=new", "--remote-debugging-pipe", "--no-first-run",
            "--no-default-browser-check", "--user-data-dir=" + self.profile.name,
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
            "--window-size=%d,%d" % (width, height), "--force-device-scale-factor=1", "--mute-audio",
        ]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        if not webgl:
            args += ["--disable-webgl", "--disable-webgl2"]
        args.append("about:blank")

        def child_fds():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        # Descriptors 3 and 4 are set in the child before the ones not kept are closed.
        self.process = subprocess.Popen(args, pass_fds=(3, 4, to_browser_read, from_browser_write),
                                        preexec_fn=child_fds, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._replies = {}
        self._events = []
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.console = []  # the page's console lines, in order
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                with self._lock:
                    if "id" in data:
                        self._replies[data["id"]] = data
                    else:
                        self._events.append(data)
                        if data.get("method") == "Runtime.consoleAPICalled":
                            text = " ".join(str(a.get("value", a.get("description", "")))
                                            for a in data["params"]["args"])
                            self.console.append(text)
                        elif data.get("method") == "Runtime.exceptionThrown":
                            details = data["params"]["exceptionDetails"]
                            self.console.append("Uncaught: " + details.get("exception", {}).get(
                                "description", details.get("text", "")))
                    self._lock.notify_all()

    def call(self, method, session=None, timeout=60, **params):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies:
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise BrowserError("no reply to " + method)
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError(method + ": " + reply["error"].get("message", ""))
        return reply.get("result", {})

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("page script failed: " + json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def wait_for(self, what, check, timeout=60, step=0.05):
        """Polls `check()` until it returns something true; returns it, or fails naming `what`."""
        deadline = time.monotonic() + timeout
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError("timed out waiting for %s; the page's last lines: %r" % (what, self.console[-10:]))
            time.sleep(step)

    def wait_for_console(self, pattern, start=0, timeout=60):
        def found():
            with self._lock:
                return next((line for line in self.console[start:] if pattern in line), None)
        return self.wait_for("console line containing %r" % pattern, found, timeout)

    def screenshot(self, scale=1.0):
        """The page as shown, scaled: (width, height, rows of RGB bytes)."""
        metrics = self.page("Page.getLayoutMetrics")["cssVisualViewport"]
        clip = {"x": 0, "y": 0, "width": metrics["clientWidth"], "height": metrics["clientHeight"],
                "scale": scale}
        data = base64.b64decode(self.page("Page.captureScreenshot", format="png", clip=clip)["data"])
        return decode_png(data)

    def key(self, key, code, key_code, down):
        self.page("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def close(self):
        """Ends the browser; closing it again does nothing."""
        if self._to_browser is None:
            return
        try:
            self.call("Browser.close", timeout=10)
        except BrowserError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        self._to_browser = None
        self.profile.cleanup()


def decode_png(data):
    """(width, height, rows) of an 8-bit RGB or RGBA, non-interlaced PNG, as Chromium writes them;
    rows are bytes of RGB."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at = 8
    idat = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("unsupported PNG")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(b for j, b in enumerate(line) if j % 4 != 3))
    return width, height, rows
