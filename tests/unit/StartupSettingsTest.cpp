// Window, camera and renderer settings that cannot make a window or a picture: what the player reads
// on the console and what the game starts with instead.

#include "app/CameraSettings.h"
#include "app/RendererSettings.h"
#include "app/WindowSettings.h"
#include "framework/Settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The file names appear only inside the expected report lines. The window test passes a full path
// while the camera and renderer tests pass short names, so the reports must quote whatever name
// read is given.
const std::string kWindowFile = "assets/settings/window.ini";
const std::string kCameraFile = "cam.ini";
const std::string kRendererFile = "r.ini";

// Builds the one console line expected for each rejected entry. It holds the file, the entry as
// "key = value" with its raw text, and the default in printed form, and ends with a line feed. For
// example, kWindowFile with "width = -5" and "1280" gives ERROR: Unusable value in
// 'assets/settings/window.ini': width = -5. Using the default 1280 instead. Cases with several
// rejections concatenate these lines in the order read reports them.
std::string unusable(const std::string& file, const std::string& entry, const std::string& defaultText) {
    return "ERROR: Unusable value in '" + file + "': " + entry + ". Using the default " + defaultText +
           " instead.\n";
}

} // namespace

// Each case gives the settings text, the width, height and refresh rate read must produce, and the
// exact console output. A rejected value leaves its field at 1280, 768 or 60 and adds one line,
// while the other fields keep what the file says.
TEST(StartupSettings, WindowValuesThatCannotMakeAWindowFallBackWithOneLine) {
    struct Case {
        std::string text;
        int width;
        int height;
        std::string console;
        // Defaulted so that only the refresh rate cases need to name it.
        int refreshRate = 60;
    };
    // A width of 16384 is kept while a height of 16385 is rejected, which pins 16384 as the
    // largest accepted side. An empty value is still reported as "width = " with its trailing
    // space.
    const std::vector<Case> cases = {
        {"[window]\nwidth = 320\nheight = 200\nrefresh_rate = 144\n", 320, 200, "", 144},
        {"[window]\nwidth = -5\n", 1280, 768, unusable(kWindowFile, "width = -5", "1280")},
        {"[window]\nheight = 0\n", 1280, 768, unusable(kWindowFile, "height = 0", "768")},
        // Beyond an int: it must not wrap around to a negative or small size.
        {"[window]\nwidth = 2147483648\n", 1280, 768, unusable(kWindowFile, "width = 2147483648", "1280")},
        {"[window]\nwidth = 4294967616\n", 1280, 768, unusable(kWindowFile, "width = 4294967616", "1280")},
        {"[window]\nwidth = 99999999999999999999\n", 1280, 768,
         unusable(kWindowFile, "width = 99999999999999999999", "1280")},
        // Fits an int, but a headless run would need 640 GB for its screenshot.
        {"[window]\nwidth = 2147483647\n", 1280, 768, unusable(kWindowFile, "width = 2147483647", "1280")},
        {"[window]\nwidth = 16384\nheight = 16385\n", 16384, 768,
         unusable(kWindowFile, "height = 16385", "768")},
        // Repeated keys join with line feeds: the first value counts, and the report shows it.
        {"[window]\nheight = -1\nheight = 600\n", 1280, 768, unusable(kWindowFile, "height = -1", "768")},
        {"[window]\nheight = 600\nheight = -1\n", 1280, 600, ""},
        // Not a whole number: reported too, not a quiet default (nor the 1 that "1e20" starts with).
        {"[window]\nwidth = nan\n", 1280, 768, unusable(kWindowFile, "width = nan", "1280")},
        {"[window]\nheight = inf\n", 1280, 768, unusable(kWindowFile, "height = inf", "768")},
        {"[window]\nwidth = wide\n", 1280, 768, unusable(kWindowFile, "width = wide", "1280")},
        {"[window]\nwidth = 1e3\n", 1280, 768, unusable(kWindowFile, "width = 1e3", "1280")},
        {"[window]\nwidth = 320.5\n", 1280, 768, unusable(kWindowFile, "width = 320.5", "1280")},
        {"[window]\nheight = 200px\n", 1280, 768, unusable(kWindowFile, "height = 200px", "768")},
        {"[window]\nwidth =\n", 1280, 768, unusable(kWindowFile, "width = ", "1280")},
        // The integer forms of the settings dialect still read, and a comment after white space goes.
        {"[window]\nwidth = 0x140\nheight = +200 ; small\n", 320, 200, ""},
        // The refresh rate: a wish for full screen, 1 to 1000 Hz.
        {"[window]\nrefresh_rate = 1e20\n", 1280, 768, unusable(kWindowFile, "refresh_rate = 1e20", "60")},
        {"[window]\nrefresh_rate = 0\n", 1280, 768, unusable(kWindowFile, "refresh_rate = 0", "60")},
        {"[window]\nrefresh_rate = 1001\n", 1280, 768, unusable(kWindowFile, "refresh_rate = 1001", "60")},
        {"[window]\nrefresh_rate = 1\n", 1280, 768, "", 1},
        {"[window]\nrefresh_rate = 1000\n", 1280, 768, "", 1000},
    };
    // A fresh stream per case keeps one case's report out of the next case's comparison.
    for (const Case& c : cases) {
        std::ostringstream console;
        const WindowSettings window = WindowSettings::read(parseSettingsText(c.text), kWindowFile, console);
        // Streaming c.text after each expectation shows which input failed, since the loop gives
        // the cases no names.
        EXPECT_EQ(window.width, c.width) << c.text;
        EXPECT_EQ(window.height, c.height) << c.text;
        EXPECT_EQ(window.refreshRate, c.refreshRate) << c.text;
        // The comparison is exact, so a missing line feed, a second line for one key or a line for
        // an accepted value each fail.
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
}

// Full screen defaults to off with both sizes 0. Both sizes are kept only when both are given and
// in range, and 0 for both is accepted without a report.
TEST(StartupSettings, FullScreenModeNeedsBothSizesOrNeither) {
    struct Case {
        std::string text;
        bool fullscreen;
        int width;
        int height;
        std::string console;
    };
    // The last cases fix the order of checks. Each size is first judged alone and reported with
    // the plain default 0. Only a single surviving size then gets the "without both sizes" line.
    // When both sizes fail alone, no extra line follows and the sizes stay 0. For example, 16385
    // and 600 give two lines: width alone, then height as half a mode.
    const std::vector<Case> cases = {
        {"[window]\n", false, 0, 0, ""},
        {"[window]\nfullscreen = yes\nfullscreen_width = 1024\nfullscreen_height = 600\n", true, 1024, 600,
         ""},
        {"[window]\nfullscreen = ON\nfullscreen_width = 0\nfullscreen_height = 0\n", true, 0, 0, ""},
        {"[window]\nfullscreen = maybe\n", false, 0, 0, unusable(kWindowFile, "fullscreen = maybe", "false")},
        // Half a mode cannot be asked for: the monitor's own mode instead, and a line naming the half.
        {"[window]\nfullscreen_width = 1024\n", false, 0, 0,
         unusable(kWindowFile, "fullscreen_width = 1024", "0 (without both sizes)")},
        {"[window]\nfullscreen_width = 0\nfullscreen_height = 600\n", false, 0, 0,
         unusable(kWindowFile, "fullscreen_height = 600", "0 (without both sizes)")},
        {"[window]\nfullscreen_width = 16385\nfullscreen_height = 600\n", false, 0, 0,
         unusable(kWindowFile, "fullscreen_width = 16385", "0") +
             unusable(kWindowFile, "fullscreen_height = 600", "0 (without both sizes)")},
        {"[window]\nfullscreen_width = -1024\nfullscreen_height = -600\n", false, 0, 0,
         unusable(kWindowFile, "fullscreen_width = -1024", "0") +
             unusable(kWindowFile, "fullscreen_height = -600", "0")},
        {"[window]\nfullscreen_width = 16384\nfullscreen_height = 1\n", false, 16384, 1, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        const WindowSettings window = WindowSettings::read(parseSettingsText(c.text), kWindowFile, console);
        EXPECT_EQ(window.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(window.fullscreenWidth, c.width) << c.text;
        EXPECT_EQ(window.fullscreenHeight, c.height) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
}

// Camera values default to fov 60, near 0.1, far 100, and yaw and pitch 0. Beyond each value's own
// range, the reader must reject values whose projection, built with the given aspect, would
// overflow. A value that is no number at all falls back silently, unlike the window sizes.
TEST(StartupSettings, CameraValuesThatCannotMakeAPictureFallBackWithOneLine) {
    struct Case {
        std::string text;
        float fov, nearPlane, farPlane, yaw, pitch;
        std::string console;
        // Defaults to the ratio of the default 1280 x 768 window. One case passes 1 / 16384
        // instead, where fov = 1e-33 must also be rejected.
        float aspect = 1280.0f / 768.0f;
    };
    // 190 nines make about 1e190, which a double holds but a float does not. The report must still
    // repeat the whole entry.
    const std::string hugeYaw = "yaw = " + std::string(190, '9');
    // Whenever both planes are rejected, the far plane's line comes before the near plane's. With
    // near 5 and far 5, only far is rejected and near keeps 5.
    const std::vector<Case> cases = {
        {"[camera]\nfov = 90\nnear = 0.5\nfar = 50\nyaw = -90\npitch = 10\n", 90, 0.5f, 50, -90, 10, ""},
        {"[camera]\nfov = 0\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "fov = 0", "60")},
        {"[camera]\nfov = 180\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "fov = 180", "60")},
        {"[camera]\nfov = -30\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "fov = -30", "60")},
        {"[camera]\nfov = nan\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "fov = nan", "60")},
        {"[camera]\nnear = 0\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "near = 0", "0.1")},
        // Positive as a double, zero as a float.
        {"[camera]\nnear = 1e-50\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "near = 1e-50", "0.1")},
        {"[camera]\nnear = 5\nfar = 5\n", 60, 5, 100, 0, 0, unusable(kCameraFile, "far = 5", "100")},
        {"[camera]\nfar = -1\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "far = -1", "100")},
        // No far in the file: the near plane itself lies beyond the default far plane.
        {"[camera]\nnear = 200\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "near = 200", "0.1")},
        {"[camera]\nnear = 200\nfar = 150\n", 60, 0.1f, 100, 0, 0,
         unusable(kCameraFile, "far = 150", "100") + unusable(kCameraFile, "near = 200", "0.1")},
        {"[camera]\nfar = 1e39\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "far = 1e39", "100")},
        {"[camera]\n" + hugeYaw + "\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, hugeYaw, "0")},
        // Fine on their own, but the projection would overflow.
        {"[camera]\nfov = 1e-37\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "fov = 1e-37", "60")},
        {"[camera]\nfov = 1e-33\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "fov = 1e-33", "60"),
         1.0f / 16384.0f},
        {"[camera]\nnear = 1e20\nfar = 2e20\n", 60, 0.1f, 100, 0, 0,
         unusable(kCameraFile, "far = 2e20", "100") + unusable(kCameraFile, "near = 1e20", "0.1")},
        {"[camera]\nfar = 3e38\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "far = 3e38", "100")},
        {"[camera]\npitch = -inf\n", 60, 0.1f, 100, 0, 0, unusable(kCameraFile, "pitch = -inf", "0")},
        // Not a number: the default, silently.
        {"[camera]\nfov = wide\n", 60, 0.1f, 100, 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        // The aspect comes from the caller, not the file, so the overflow checks depend on the
        // window shape passed in.
        const CameraSettings camera =
            CameraSettings::read(parseSettingsText(c.text), kCameraFile, c.aspect, console);
        EXPECT_FLOAT_EQ(camera.fov, c.fov) << c.text;
        EXPECT_FLOAT_EQ(camera.nearPlane, c.nearPlane) << c.text;
        EXPECT_FLOAT_EQ(camera.farPlane, c.farPlane) << c.text;
        EXPECT_FLOAT_EQ(camera.yaw, c.yaw) << c.text;
        EXPECT_FLOAT_EQ(camera.pitch, c.pitch) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
}

// Switches accept true, yes, on and 1, or false, no, off and 0, in any letter case. Anything else,
// including a quoted or empty value, keeps the default with one line. The default is false for
// three switches and true for depth test.
TEST(StartupSettings, RendererSwitchesThatAreNotBooleansFallBackWithOneLine) {
    struct Case {
        std::string text;
        bool wireframe, backfaceCulling, normals, depthTest;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"[renderer]\n", false, false, false, true, ""},
        {"[renderer]\nwireframe = YES\nbackface_culling = On\nnormals = 1\ndepthtest = False\n", true, true,
         true, false, ""},
        {"[renderer]\nwireframe = true\nbackface_culling = yes\nnormals = on\ndepthtest = no\n", true, true,
         true, false, ""},
        {"[renderer]\nwireframe = 0\nbackface_culling = OFF\nnormals = false\ndepthtest = 1\n", false, false,
         false, true, ""},
        // A typo must not switch culling off unnoticed.
        {"[renderer]\nbackface_culling = inf\n", false, false, false, true,
         unusable(kRendererFile, "backface_culling = inf", "false")},
        {"[renderer]\ndepthtest = 2\n", false, false, false, true,
         unusable(kRendererFile, "depthtest = 2", "true")},
        {"[renderer]\nwireframe = y\nnormals = enabled\n", false, false, false, true,
         unusable(kRendererFile, "wireframe = y", "false") +
             unusable(kRendererFile, "normals = enabled", "false")},
        // Quotes are part of the value; an empty value is no word either.
        {"[renderer]\nbackface_culling = \"true\"\ndepthtest =\n", false, false, false, true,
         unusable(kRendererFile, "backface_culling = \"true\"", "false") +
             unusable(kRendererFile, "depthtest = ", "true")},
        // Repeated keys: the first value counts, as for every checked look-up.
        {"[renderer]\nbackface_culling = true\nbackface_culling = false\n", false, true, false, true, ""},
        {"[renderer]\nbackface_culling = maybe\nbackface_culling = true\n", false, false, false, true,
         unusable(kRendererFile, "backface_culling = maybe", "false")},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        const RendererSettings renderer =
            RendererSettings::read(parseSettingsText(c.text), kRendererFile, console);
        EXPECT_EQ(renderer.wireframe, c.wireframe) << c.text;
        EXPECT_EQ(renderer.backfaceCulling, c.backfaceCulling) << c.text;
        EXPECT_EQ(renderer.normals, c.normals) << c.text;
        EXPECT_EQ(renderer.depthTest, c.depthTest) << c.text;
        // No case here names software_path, so it must stay Auto, and the exact console check
        // shows it does so without a report.
        EXPECT_EQ(renderer.softwarePath, SoftwarePathSetting::Auto) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }

    // The software path's word, also when written twice or continued: the first value counts, and a
    // report is one line.
    const std::pair<std::string, SoftwarePathSetting> paths[] = {
        {"software_path = Off", SoftwarePathSetting::Off},
        {"software_path = off\nsoftware_path = on", SoftwarePathSetting::Off},
        {"software_path = on\n  off", SoftwarePathSetting::On},
        {"software_path = maybe\nsoftware_path = on", SoftwarePathSetting::Auto},
    };
    // Each text is placed under a [renderer] header. The indented off continues the on line, and
    // the expected On shows that only the first value of the joined text counts.
    for (const auto& [text, expected] : paths) {
        std::ostringstream console;
        EXPECT_EQ(
            RendererSettings::read(parseSettingsText("[renderer]\n" + text + "\n"), kRendererFile, console)
                .softwarePath,
            expected)
            << text;
        // A bad software_path has its own message form, quoting the word and listing the choices,
        // instead of unusable's. Only the maybe case expects a line: the first value maybe falls
        // back to Auto, and the later on does not rescue it.
        EXPECT_EQ(console.str(), expected == SoftwarePathSetting::Auto
                                     ? "Invalid software_path \"maybe\" in " + kRendererFile +
                                           " (auto, on or off); using auto\n"
                                     : "")
            << text;
    }
}
