/*
 * Builds the game's shader programs for a render path. The player, model, particle and HUD
 * programs are always built. The depth program is built only with a depth prepass and depth
 * testing. When the light volume is on, a separate maze program is built and the lava program gets
 * the define.
 */
#include "game/GamePrograms.h"

namespace {

// The light volume's variants of the scene and lava shaders; see ScenePass.
std::string lightVolumeDefine(const RenderPath& renderPath) {
    // The empty string selects the variant without the define.
    return renderPath.lightVolume ? "#define LIGHT_VOLUME\n" : "";
}

} // namespace

GamePrograms::GamePrograms(const RenderPath& renderPath, bool depthTest)
    : player(std::make_shared<Shader>("assets/shaders/player.vert", "assets/shaders/player.frag")),
      model("../../../assets/shaders/modelLoading.vert", "../../../assets/shaders/modelLoading.frag"),
      lava("../../../assets/shaders/lava.vert", "../../../assets/shaders/lava.frag",
           lightVolumeDefine(renderPath)),
      particle("../../../assets/shaders/particle.vert", "../../../assets/shaders/particle.frag"),
      hud("../../../assets/shaders/hud.vert", "../../../assets/shaders/hud.frag") {
    if (renderPath.depthPrepass && depthTest)
        depth.emplace("../../../assets/shaders/depth.vert", "../../../assets/shaders/depth.frag");
    if (renderPath.lightVolume)
        maze.emplace("../../../assets/shaders/modelLoading.vert", "../../../assets/shaders/modelLoading.frag",
                     lightVolumeDefine(renderPath));
}
