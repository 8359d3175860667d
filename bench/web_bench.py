"""The browser build's figures (bench/web.sh): what a server sends, page load to the first frame, and
the frame rate in headless Chromium on SwiftShader."""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import cdp  # noqa: E402
import web_test  # noqa: E402

WIDTH, HEIGHT = 1280, 768
LOADS = 3
SECONDS = 10


def download_sizes(folder):
    rows = []
    for name in ("index.html", "vexa.js", "vexa.wasm", "vexa.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def frame_rate(browser, seconds):
    """Frames the page drew in `seconds` (the game draws one per animation frame), and the median and
    95th-percentile frame times in ms."""
    times = browser.evaluate(
        "new Promise(function (done) { var t = []; var end = performance.now() + %d;"
        " (function next(now) { t.push(now); if (now < end) requestAnimationFrame(next); else done(t); })"
        "(performance.now()); })" % (seconds * 1000))
    steps = sorted(b - a for a, b in zip(times[1:], times[2:]))
    return (len(steps) / ((times[-1] - times[1]) / 1000.0), statistics.median(steps),
            steps[int(len(steps) * 0.95)])


def main():
    folder = web_test.BUILD
    total_raw = total_gz = 0
    print("Download (as a server sends it, gzip -9):")
    for name, raw, packed in download_sizes(folder):
        total_raw += raw
        total_gz += packed
        print("  %-10s %8.2f MB  gzip %6.2f MB" % (name, raw / 1e6, packed / 1e6))
    print("  %-10s %8.2f MB  gzip %6.2f MB  (goal: at most 12 MB)" % ("total", total_raw / 1e6, total_gz / 1e6))

    server = web_test.serve(folder)
    url = "http://127.0.0.1:%d/index.html?key-spawn=0&seed=1&clock=0" % server.server_address[1]
    first_frames = []
    after_loading = []
    browser = cdp.Browser(WIDTH, HEIGHT)
    try:
        for _ in range(LOADS):
            browser.console.clear()
            browser.navigate(url)
            browser.wait_for("the first frame", lambda: browser.evaluate("window.vexaFirstFrameAt || 0"), 120)
            first_frames.append(browser.evaluate("window.vexaFirstFrameAt"))
            after_loading.append(browser.evaluate("window.vexaFirstFrameAt - window.vexaMainAt"))
        print("Page load to first frame (navigation start to the first pass drawn, median of %d): %.0f ms"
              % (LOADS, statistics.median(first_frames)))
        print("  of which the game's own start-up (main to the first frame: loading, the bakes on one "
              "thread, the first pass): %.0f ms" % statistics.median(after_loading))

        browser.wait_for_console("Paused", timeout=120)
        browser.click(WIDTH // 2, HEIGHT // 2)
        browser.wait_for("the pointer", lambda: browser.evaluate("document.pointerLockElement === canvas"), 60)
        standing = frame_rate(browser, SECONDS)
        browser.key("w", "KeyW", 87, True)
        walking = frame_rate(browser, SECONDS)
        browser.key("w", "KeyW", 87, False)
        for what, (fps, median, p95) in (("standing at the start", standing), ("walking", walking)):
            print("Frame rate at %dx%d, %s: %.1f FPS (median %.0f ms, 95th percentile %.0f ms) (goal: 30)"
                  % (WIDTH, HEIGHT, what, fps, median, p95))
        print("Renderer:", browser.evaluate(
            "(function () { var gl = document.createElement('canvas').getContext('webgl2');"
            " var info = gl.getExtension('WEBGL_debug_renderer_info');"
            " return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown'; })()"))
    finally:
        browser.close()
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    main()
