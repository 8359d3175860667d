/*
 * Chooses between the GPU path and the software drawing path. The choice comes from the
 * GL_RENDERER string and the software_path setting, and the file also words the start-up notice.
 * Setting values and renderer names are both compared in lower case, through lowered().
 */
#include "render/RenderPath.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace {

std::string lowered(std::string text) {
    // Passes each char to tolower as an unsigned char, since a negative char value there is
    // undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

SoftwarePathSetting parseSoftwarePathSetting(const std::string& value, const std::string& file,
                                             std::ostream& log) {
    const std::string v = lowered(value);
    if (v == "auto")
        return SoftwarePathSetting::Auto;
    if (v == "on")
        return SoftwarePathSetting::On;
    if (v == "off")
        return SoftwarePathSetting::Off;
    // The message shows the value as written, not the lowered copy used for matching.
    log << "Invalid software_path \"" << value << "\" in " << file << " (auto, on or off); using auto"
        << std::endl;
    return SoftwarePathSetting::Auto;
}

bool isSoftwareRenderer(const std::string& glRenderer) {
    const std::string r = lowered(glRenderer);
    // Substring match on the lowered string, so any renderer string that contains one of these
    // names, in any case, counts as software.
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"})
        if (r.find(name) != std::string::npos)
            return true;
    return false;
}

RenderPath chooseRenderPath(const std::string& glRenderer, SoftwarePathSetting setting) {
    RenderPath path;
    // Off always gives the GPU path. Under Auto, a string such as "llvmpipe (LLVM ...)" picks the
    // software path.
    path.software = setting == SoftwarePathSetting::On ||
                    (setting == SoftwarePathSetting::Auto && isSoftwareRenderer(glRenderer));
    // Only the software path changes fields; the GPU path keeps RenderPath's defaults of 4 samples
    // and everything else off.
    if (path.software) {
        path.samples = 0;
        path.decodeTextures = true;
        path.lightVolume = true;
        path.lightAtlas = true;
    }
    return path;
}

std::string describeRenderPath(const RenderPath& path, const std::string& glRenderer) {
    if (!path.software)
        return "";
    return "Software renderer (" + glRenderer +
           "): drawing without multisampling, with decoded textures, nearest first and with the maze's "
           "still light baked at start-up "
           "(software_path = off in the renderer settings draws as on a GPU)";
}
