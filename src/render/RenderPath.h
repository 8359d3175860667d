#pragma once

#include <iosfwd>
#include <string>

// The renderer settings' "software_path" key: auto (the default) lets the game recognise a software
// OpenGL renderer by its GL_RENDERER string; on and off force the choice.
enum class SoftwarePathSetting { Auto, On, Off };

// How frames are drawn on this machine. A GPU takes the reference path: 4x multisampling, S3TC
// blocks sampled by the hardware, the draws in their fixed order. A software rasterizer pays
// per sample and per texel read for what a GPU does for free, so there the game draws single-sampled,
// with textures decoded at load, and nearest first, so that the depth test rejects hidden fragments
// before they are shaded; and as it runs both sides of every branch and every light of a loop, the
// light that never changes on the maze and the roof is baked into a light atlas at start-up, and the
// lava lights' light on the pools, the door and the crate comes from a volume computed at start-up.
struct RenderPath {
    bool software = false;
    int samples = 4; // window framebuffer samples
    bool decodeTextures = false;
    bool lightVolume = false;
    bool lightAtlas = false;
};

// Reads "auto", "on" or "off" in any letter case. Anything else prints one line naming the file and
// the value and gives Auto.
SoftwarePathSetting parseSoftwarePathSetting(const std::string& value, const std::string& file,
                                             std::ostream& log);

// True for Mesa's llvmpipe, softpipe and swrast, and the other CPU rasterizers (SwiftShader, the
// Windows GDI generic renderer); matched without regard to letter case.
bool isSoftwareRenderer(const std::string& glRenderer);

// Pure: the path for a GL_RENDERER string under the setting.
RenderPath chooseRenderPath(const std::string& glRenderer, SoftwarePathSetting setting);

// The start-up line for a software path ("" on the GPU path, which says nothing).
std::string describeRenderPath(const RenderPath& path, const std::string& glRenderer);
