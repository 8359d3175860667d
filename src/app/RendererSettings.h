#pragma once

#include "render/RenderPath.h"

#include <INIReader.h>

#include <ostream>
#include <string>

// The renderer switches from the renderer settings file: how the game draws from the first frame.
//
// Guarantees: each switch is one of the words "true", "yes", "on", "1" or "false", "no", "off", "0" in
// any letter case. Any other value ("inf", "2", "enabled", nothing) is reported on one line naming
// the file, the key and the value, and the key's default is used instead, so a typo never flips a
// switch unnoticed. A missing key takes its default silently. software_path is read as
// parseSoftwarePathSetting reads it.
struct RendererSettings {
    bool wireframe = false;       // polygons drawn as lines
    bool backfaceCulling = false; // back faces culled from the start
    bool normals = false;         // surface normals shown as colours
    bool depthTest = true;
    SoftwarePathSetting softwarePath = SoftwarePathSetting::Auto;

    // `path` is the settings path the reader was loaded from (named in the report); reports go to `log`.
    static RendererSettings read(const INIReader& reader, const std::string& path, std::ostream& log);
};
