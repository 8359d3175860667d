/*
 * Reads the four renderer switches and the software path choice from the "renderer" section; a
 * missing key keeps the struct's own initial value.
 */
#include "app/RendererSettings.h"

#include "framework/Settings.h"

RendererSettings RendererSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    RendererSettings settings;
    const auto readSwitch = [&](const char* key, bool defaultValue) {
        return readBooleanSetting(reader, path, "renderer", key, defaultValue, log);
    };
    // Each key's default is the field's initialiser, passed in so the declaration stays the one
    // place that sets it.
    settings.wireframe = readSwitch("wireframe", settings.wireframe);
    settings.backfaceCulling = readSwitch("backface_culling", settings.backfaceCulling);
    settings.normals = readSwitch("normals", settings.normals);
    settings.depthTest = readSwitch("depthtest", settings.depthTest);
    // Like every setting, a key written twice (its values joined with line feeds) counts with its first.
    const std::string softwarePath = reader.Get("renderer", "software_path", "auto");
    // find returns npos when there is no line feed, and substr then keeps the whole text:
    // "auto\nsoftware" gives "auto", and "auto" stays "auto".
    settings.softwarePath =
        parseSoftwarePathSetting(softwarePath.substr(0, softwarePath.find('\n')), path, log);
    return settings;
}
