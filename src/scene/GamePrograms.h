#pragma once

#include "framework/Shader.h"
#include "render/RenderPath.h"
#include "render/ShaderProgram.h"

#include <memory>
#include <optional>
#include <string>

// The run's shader programs, built in a fixed order: the framework's player shader, then the game's
// model, lava, particle and HUD programs, and on the software path the programs of the surfaces lit
// from the light atlas and from the light volume, and the TV screen's.
// Each program is named for what draws with it.
//
// Ownership: owns every program (each deletes its GL object once); not copyable. Needs a current
// OpenGL context from construction to destruction.
struct GamePrograms {
    explicit GamePrograms(const RenderPath& renderPath);
    GamePrograms(const GamePrograms&) = delete;
    GamePrograms& operator=(const GamePrograms&) = delete;

    std::shared_ptr<Shader> player;
    ShaderProgram model;
    ShaderProgram lava; // the light-volume variant when the render path has a volume
    ShaderProgram particle;
    ShaderProgram hud;
    // The maze and the roof lit from the light atlas, software path only.
    std::optional<ShaderProgram> staticSurfaces;
    // The door and the crate lit from the light volume, software path only.
    std::optional<ShaderProgram> surfaces;
    // The TV's picture without the lighting it never uses, software path only.
    std::optional<ShaderProgram> screen;
};
