/*
 * Checks how the renderer name reported by the driver and the software_path setting choose a
 * render path, how that setting is read from its text, and the start-up line that describes the
 * chosen path. The RenderPath from chooseRenderPath is what describeRenderPath takes, and the
 * tests expect that line to be empty on the GPU path.
 */
#include "render/RenderPath.h"

#include <gtest/gtest.h>

#include <sstream>

// GL_RENDERER strings as drivers report them, and what the game draws with under each setting.
TEST(RenderPath, ChoosesTheSoftwarePathFromTheRendererAndTheSetting) {
    struct Case {
        const char* renderer;
        SoftwarePathSetting setting;
        bool software;
    };
    // Under Auto the renderer name decides, and "LLVMPIPE" shows the match ignores case; an empty
    // name counts as a GPU. Off and On override the name in both directions.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", SoftwarePathSetting::Auto, true},
        {"softpipe", SoftwarePathSetting::Auto, true},
        {"Mesa X11 Software Rasterizer", SoftwarePathSetting::Auto, true},
        {"SwiftShader Device (Subzero)", SoftwarePathSetting::Auto, true},
        {"GDI Generic", SoftwarePathSetting::Auto, true},
        {"LLVMPIPE (LLVM 17)", SoftwarePathSetting::Auto, true},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", SoftwarePathSetting::Auto, false},
        {"AMD Radeon RX 6700 XT (radeonsi, navi22, LLVM 15.0.6, DRM 3.49)", SoftwarePathSetting::Auto, false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SoftwarePathSetting::Auto, false},
        {"", SoftwarePathSetting::Auto, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", SoftwarePathSetting::Off, false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", SoftwarePathSetting::On, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        const RenderPath path = chooseRenderPath(c.renderer, c.setting);
        EXPECT_EQ(path.software, c.software);
        // A GPU keeps every setting of the reference path; the software path changes all of them together.
        EXPECT_EQ(path.samples, c.software ? 0 : 4);
        EXPECT_EQ(path.decodeTextures, c.software);
        EXPECT_EQ(path.lightVolume, c.software);
        EXPECT_EQ(path.lightAtlas, c.software);
        // Only the software path gets a start-up line.
        EXPECT_EQ(describeRenderPath(path, c.renderer).empty(), !c.software);
    }
}

TEST(RenderPath, ReadsTheSettingAndNamesABadValue) {
    struct Case {
        const char* value;
        SoftwarePathSetting setting;
        bool complains;
    };
    // The value is read without regard to case ("ON", "Off"); anything else, the empty string
    // included, falls back to Auto and logs one line naming the value and the file.
    const Case cases[] = {
        {"auto", SoftwarePathSetting::Auto, false}, {"ON", SoftwarePathSetting::On, false},
        {"Off", SoftwarePathSetting::Off, false},   {"yes", SoftwarePathSetting::Auto, true},
        {"", SoftwarePathSetting::Auto, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::ostringstream log;
        EXPECT_EQ(parseSoftwarePathSetting(c.value, "assets/settings/renderer_standard.ini", log), c.setting);
        if (c.complains)
            EXPECT_EQ(log.str(),
                      std::string("Invalid software_path \"") + c.value +
                          "\" in assets/settings/renderer_standard.ini (auto, on or off); using auto\n");
        else
            EXPECT_EQ(log.str(), "");
    }
}

TEST(RenderPath, TheStartUpLineNamesTheRendererAndTheKey) {
    const std::string renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string line =
        describeRenderPath(chooseRenderPath(renderer, SoftwarePathSetting::Auto), renderer);
    EXPECT_NE(line.find(renderer), std::string::npos) << line;
    // The line must tell the player which setting turns the software path off.
    EXPECT_NE(line.find("software_path = off"), std::string::npos) << line;
}
