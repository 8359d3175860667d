// Window and camera settings that cannot make a window or a picture: what the player reads on the
// console and what the game starts with instead.

#include "app/CameraSettings.h"
#include "app/WindowSettings.h"
#include "framework/Settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string kWindowFile = "assets/settings/window.ini";
const std::string kCameraFile = "cam.ini";

std::string unusable(const std::string& file, const std::string& entry, const std::string& defaultText) {
    return "ERROR: Unusable value in '" + file + "': " + entry + ". Using the default " + defaultText +
           " instead.\n";
}

} // namespace

TEST(StartupSettings, WindowSizesThatCannotMakeAWindowFallBackWithOneLine) {
    struct Case {
        std::string text;
        int width;
        int height;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"[window]\nwidth = 320\nheight = 200\n", 320, 200, ""},
        {"[window]\nwidth = -5\n", 1280, 768, unusable(kWindowFile, "width = -5", "1280")},
        {"[window]\nheight = 0\n", 1280, 768, unusable(kWindowFile, "height = 0", "768")},
        // Beyond an int: it must not wrap around to a negative or small size.
        {"[window]\nwidth = 2147483648\n", 1280, 768, unusable(kWindowFile, "width = 2147483648", "1280")},
        {"[window]\nwidth = 4294967616\n", 1280, 768, unusable(kWindowFile, "width = 4294967616", "1280")},
        // Fits an int, but a headless run would need 640 GB for its screenshot.
        {"[window]\nwidth = 2147483647\n", 1280, 768, unusable(kWindowFile, "width = 2147483647", "1280")},
        {"[window]\nwidth = 16384\nheight = 16385\n", 16384, 768,
         unusable(kWindowFile, "height = 16385", "768")},
        // Repeated keys join with line feeds: the report shows the value that was converted.
        {"[window]\nheight = -1\nheight = 600\n", 1280, 768, unusable(kWindowFile, "height = -1", "768")},
        // Not a number: the default, silently, like any other look-up.
        {"[window]\nwidth = wide\n", 1280, 768, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        const WindowSettings size = WindowSettings::read(parseSettingsText(c.text), kWindowFile, console);
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
}

TEST(StartupSettings, CameraValuesThatCannotMakeAPictureFallBackWithOneLine) {
    struct Case {
        std::string text;
        float fov, nearPlane, farPlane, yaw, pitch;
        std::string console;
        float aspect = 1280.0f / 768.0f;
    };
    const std::string hugeYaw = "yaw = " + std::string(190, '9');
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
