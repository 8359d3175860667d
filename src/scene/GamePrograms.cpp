#include "scene/GamePrograms.h"

#include "framework/AssetLocator.h"

namespace {

// One of the game's programs: assets/shaders/<name>.vert and .frag, found from the executable's
// folder wherever the game was started, with `defines` in both stages.
ShaderProgram gameProgram(const std::string& name, const std::string& defines = "") {
    const AssetLocator assets = AssetLocator::forThisProgram();
    return ShaderProgram(assets.filePath("assets/shaders/" + name + ".vert").c_str(),
                         assets.filePath("assets/shaders/" + name + ".frag").c_str(), defines);
}

// The light volume's variant of the lava shader; see ScenePass.
std::string lightVolumeDefine(const RenderPath& renderPath) {
    return renderPath.lightVolume ? "#define LIGHT_VOLUME\n" : "";
}

} // namespace

GamePrograms::GamePrograms(const RenderPath& renderPath)
    : player(std::make_shared<Shader>("assets/shaders/player.vert", "assets/shaders/player.frag")),
      model(gameProgram("modelLoading")), lava(gameProgram("lava", lightVolumeDefine(renderPath))),
      particle(gameProgram("particle")), hud(gameProgram("hud")) {
    if (renderPath.lightAtlas)
        staticSurfaces.emplace(gameProgram("bakedLight", "#define LIGHT_ATLAS\n"));
    if (renderPath.lightVolume)
        surfaces.emplace(gameProgram("bakedLight"));
    if (renderPath.software)
        screen.emplace(gameProgram("screen"));
}
