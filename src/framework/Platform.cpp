/*
 * Desktop answers: GLSL unchanged, a 410 core line for ImGui, texture readback available, bakes on
 * threads.
 */
#include "framework/Platform.h"

namespace platform {

std::string glslSource(const std::string& source) {
    return source;
}

const char* imguiGlslVersion() {
    return "#version 410 core";
}

bool readsBackTextures() {
    return true;
}

std::launch bakeLaunch() {
    return std::launch::async;
}

} // namespace platform
