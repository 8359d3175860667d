"""The browser build's figures (bench/web.sh): what a server sends, page load to the first frame, what
the browser itself reaches (a page that only clears its canvas, one that draws a full-screen textured
quad), and the game's frame rate in headless Chromium on SwiftShader, at the page's own render scale and
at every pixel, with the page's script time per pass."""

import gzip
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import cdp  # noqa: E402
import web_test  # noqa: E402

WIDTH, HEIGHT = 1280, 768
LOADS = 3
SECONDS = 8
# (page width, height, ?scale= or "" for the page's own choice)
RUNS = [(WIDTH, HEIGHT, ""), (WIDTH, HEIGHT, "1"), (640, 384, "1")]

# The browser's own ceiling: a WebGL 2 canvas filling the page, cleared every animation frame, and with
# ?quad a full-screen quad drawn over it from a 256 x 256 texture, repeated, mipmapped and filtered as the
# game's stone is.
BASELINE_PAGE = """<!doctype html><html><head><style>html, body { margin: 0; height: 100%; overflow: hidden; }
canvas { display: block; width: 100%; height: 100%; }</style></head><body><canvas></canvas><script>
var canvas = document.querySelector('canvas');
canvas.width = canvas.clientWidth; canvas.height = canvas.clientHeight;
var gl = canvas.getContext('webgl2', {alpha: false, antialias: false});
var quad = location.search.indexOf('quad') >= 0;
if (quad) {
  var stage = function (type, source) { var s = gl.createShader(type); gl.shaderSource(s, source); gl.compileShader(s); return s; };
  var program = gl.createProgram();
  gl.attachShader(program, stage(gl.VERTEX_SHADER, '#version 300 es\\nout vec2 uv; void main() {'
    + ' vec2 v = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0; uv = v * 4.0; gl_Position = vec4(v * 2.0 - 1.0, 0, 1); }'));
  gl.attachShader(program, stage(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision highp float; in vec2 uv;'
    + ' uniform sampler2D picture; out vec4 colour; void main() { colour = texture(picture, uv); }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  var texels = new Uint8Array(256 * 256 * 4);
  for (var i = 0; i < texels.length; i++) texels[i] = (i * 37) & 255;
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
  gl.generateMipmap(gl.TEXTURE_2D);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
}
(function frame() {
  gl.clearColor(0.2, 0.3, 0.4, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  if (quad) gl.drawArrays(gl.TRIANGLES, 0, 3);
  requestAnimationFrame(frame);
})();
</script></body></html>"""

# The page's script time in the game's passes (ms, median) while `seconds` pass: the pass of the frame
# loop as emscripten's main loop runs it.
PASS_TIMES = """new Promise(function (done) {
  var times = [], loop = Browser.mainLoop, runIter = loop.runIter;
  loop.runIter = function (pass) { var start = performance.now(); runIter.call(loop, pass); times.push(performance.now() - start); };
  setTimeout(function () {
    loop.runIter = runIter;
    times.sort(function (a, b) { return a - b; });
    done(times.length ? times[times.length >> 1] : 0);
  }, %d);
})"""


def download_sizes(folder):
    rows = []
    for name in ("index.html", "vexa.js", "vexa.wasm", "vexa.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def frame_rate(browser, seconds):
    """Frames the page drew in `seconds` (the game draws one per animation frame), and the median and
    95th-percentile frame times in ms. Waits for four frames at least: a page that has just loaded may
    take longer than `seconds` for its first."""
    times = browser.evaluate(
        "new Promise(function (done) { var t = []; var end = performance.now() + %d;"
        " (function next(now) { t.push(now); if (now < end || t.length < 4) requestAnimationFrame(next);"
        " else done(t); })"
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

    with tempfile.TemporaryDirectory() as pages:
        with open(os.path.join(pages, "baseline.html"), "w") as f:
            f.write(BASELINE_PAGE)
        server = web_test.serve(pages)
        browser = cdp.Browser(WIDTH, HEIGHT)
        try:
            for what, query in (("clearing the canvas", ""), ("a full-screen textured quad", "?quad")):
                browser.navigate("http://127.0.0.1:%d/baseline.html%s" % (server.server_address[1], query))
                frame_rate(browser, 1)
                fps, median, p95 = frame_rate(browser, SECONDS)
                print("The browser alone at %dx%d, %s: %.1f FPS (median %.0f ms, 95th percentile %.0f ms)"
                      % (WIDTH, HEIGHT, what, fps, median, p95))
        finally:
            browser.close()
            server.shutdown()
            server.server_close()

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

        print("Renderer:", browser.evaluate(
            "(function () { var gl = document.createElement('canvas').getContext('webgl2');"
            " var info = gl.getExtension('WEBGL_debug_renderer_info');"
            " return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown'; })()"))
    finally:
        browser.close()

    try:
        for width, height, scale in RUNS:
            game_frame_rates(url + ("&scale=" + scale if scale else ""), width, height)
    finally:
        server.shutdown()
        server.server_close()


def game_frame_rates(url, width, height):
    """The game's frame rate standing at the start and walking, in a page of `width` x `height`."""
    browser = cdp.Browser(width, height)
    try:
        browser.navigate(url)
        browser.wait_for_console("Paused", timeout=120)
        browser.click(width // 2, height // 2)
        browser.wait_for("the pointer", lambda: browser.evaluate("document.pointerLockElement === canvas"), 60)
        drawn = browser.evaluate("canvas.width + 'x' + canvas.height")
        frame_rate(browser, 1)
        rows = []
        for what in ("standing at the start", "walking"):
            if what == "walking":
                browser.key("w", "KeyW", 87, True)
            rows.append((what, frame_rate(browser, SECONDS), browser.evaluate(PASS_TIMES % 3000)))
        browser.key("w", "KeyW", 87, False)
        for what, (fps, median, p95), script in rows:
            print("Frame rate in a %dx%d page drawn at %s, %s: %.1f FPS (median %.0f ms, 95th percentile %.0f ms;"
                  " the page's script %.1f ms a pass) (goal: 30)" % (width, height, drawn, what, fps, median, p95, script))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
