#include "framework/Platform.h"

namespace platform {

// WebGL 2 compiles GLSL ES 3.00: the desktop's #version line is swapped for its own, with the default
// precisions ES wants (full precision everywhere, as the desktop computes).
std::string glslSource(const std::string& source) {
    if (source.compare(0, 8, "#version") != 0)
        return source;
    const std::size_t lineEnd = source.find('\n');
    const std::string body = lineEnd == std::string::npos ? "" : source.substr(lineEnd + 1);
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler3D;\n" +
           body;
}

const char* imguiGlslVersion() {
    return "#version 300 es";
}

bool readsBackTextures() {
    return false;
}

// The page has no threads: the bakes run, one after the other, where the start-up first needs them.
std::launch bakeLaunch() {
    return std::launch::deferred;
}

} // namespace platform
