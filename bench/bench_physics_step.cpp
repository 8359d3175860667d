// Physics on the real level (maze, roof and door meshes as the game cooks them, and the crate):
//  - the cost of one pass's physics, one PhysicsWorld::step plus one Player::move at 60 passes per
//    second, while the player walks back and forth along the long band and up to the crate corridor
//    with W held (median and 95th percentile over 1000 passes, and each half on its own). The crate
//    is asleep by then; the step's cost while it is still awake (its first second) is shown apart;
//  - how far the crate drifts and tilts in 10 s with nobody touching it, at 3, 60 and 144 passes per
//    second. It is created 0.1 m above the floor and bounces a little when it lands, so the drift
//    is given from its creation and from 2 s on, when it has settled.
// The models are found by the game's upward asset search from the executable's folder.

#include "framework/AssetLocator.h"
#include "game/Camera.h"
#include "game/FrameInput.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "physics/Player.h"
#include "render/ModelImporter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

std::shared_ptr<CollisionMesh> cookModel(const std::string& name) {
    const std::string path = findAssetFile("assets/objects/" + name);
    std::vector<ImportedMesh> meshes;
    std::string error;
    if (path.empty() || !ModelImporter::importScene(path, meshes, error)) {
        std::fprintf(stderr, "Cannot load assets/objects/%s: %s\n", name.c_str(),
                     path.empty() ? "not found" : error.c_str());
        return nullptr;
    }
    return cookTriangleMesh(gatherTriangles(meshes));
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void walkingCost(const LevelMeshes& level) {
    constexpr int kPasses = 1000;
    constexpr int kAwakePasses = 60;   // the crate lands and bounces
    constexpr int kSettlePasses = 300; // the crate has gone to sleep
    constexpr float kDeltaTime = 1.0f / 60.0f;
    // Back and forth: the long band from end to end, then north to the north-east band and west to
    // the crate corridor's east end, and back. No pit lies on the way.
    const std::vector<glm::vec2> waypoints = {{-9.0f, -2.7f}, {21.0f, -2.7f}, {16.3f, -2.7f}, {16.3f, 13.0f},
                                              {3.5f, 13.3f},  {16.3f, 13.0f}, {16.3f, -2.7f}};

    PhysicsWorld world;
    Player player(world, glm::vec3(-9.0f, 1.0f, -2.7f), levelMaterial);
    createLevelBodies(world, level);
    Camera camera(60.0f, 1280.0f / 768.0f, 0.1f, 100.0f);

    using Clock = std::chrono::steady_clock;
    std::vector<double> awakeStepMicros, stepMicros, moveMicros, passMicros;
    std::size_t next = 1;
    float walked = 0.0f;
    for (int pass = 0; pass < kSettlePasses + kPasses; ++pass) {
        const bool walking = pass >= kSettlePasses;
        const glm::vec3 at = player.getPosition();
        if (glm::distance(glm::vec2(at.x, at.z), waypoints[next]) < 0.3f)
            next = (next + 1) % waypoints.size();
        const glm::vec2 heading = waypoints[next] - glm::vec2(at.x, at.z);
        camera.setYaw(glm::degrees(std::atan2(heading.y, heading.x)));
        const glm::vec3 walk =
            walkDirection({0.0f, walking ? 1.0f : 0.0f}, glm::normalize(camera.getForward()));

        const auto t0 = Clock::now();
        world.step(kDeltaTime);
        const auto t1 = Clock::now();
        player.move(kDeltaTime, walk, false);
        const auto t2 = Clock::now();
        if (pass < kAwakePasses)
            awakeStepMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (!walking)
            continue;
        walked += glm::distance(at, player.getPosition());
        stepMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        moveMicros.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        passMicros.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
    std::printf("Physics pass on the level at 60 passes/s, walking (%d passes, %.1f m walked): "
                "step + move median %.1f us, 95th percentile %.1f us\n",
                kPasses, walked, percentile(passMicros, 0.5), percentile(passMicros, 0.95));
    std::printf("  step alone median %.1f us, 95th percentile %.1f us; move alone median %.1f us, "
                "95th percentile %.1f us\n",
                percentile(stepMicros, 0.5), percentile(stepMicros, 0.95), percentile(moveMicros, 0.5),
                percentile(moveMicros, 0.95));
    std::printf("  step while the crate is awake (its first %d passes, player standing): median %.1f us, "
                "95th percentile %.1f us\n",
                kAwakePasses, percentile(awakeStepMicros, 0.5), percentile(awakeStepMicros, 0.95));
}

void crateDrift(const LevelMeshes& level, float passesPerSecond) {
    constexpr float kSeconds = 10.0f;
    constexpr float kSettledAfter = 2.0f; // seconds
    PhysicsWorld world;
    // The player stands at the start as in the game, far from the crate, and only drops to the floor.
    Player player(world, runStartPosition, levelMaterial);
    const LevelBodies bodies = createLevelBodies(world, level);
    const float dt = 1.0f / passesPerSecond;
    const int passes = static_cast<int>(std::lround(kSeconds * passesPerSecond));
    const int settledPass = static_cast<int>(std::lround(kSettledAfter * passesPerSecond));
    glm::vec3 settled = crateStart;
    for (int pass = 0; pass < passes; ++pass) {
        world.step(dt);
        player.move(dt, glm::vec3(0.0f), false);
        if (pass + 1 == settledPass)
            settled = bodies.crate->getPosition();
    }
    const glm::vec3 moved = bodies.crate->getPosition() - crateStart;
    const float movedSinceSettled = glm::distance(bodies.crate->getPosition(), settled);
    const glm::quat rotation = bodies.crate->getRotation();
    const float tiltDegrees = glm::degrees(std::acos(std::clamp(glm::dot(rotation * kUp, kUp), -1.0f, 1.0f)));
    std::printf("Crate after %.0f s untouched at %g passes/s: moved %.4f m (horizontal %.4f m, vertical "
                "%+.4f m), %.4f m since %.0f s, tilt %.3f deg, %s\n",
                kSeconds, passesPerSecond, glm::length(moved), glm::length(glm::vec2(moved.x, moved.z)),
                moved.y, movedSinceSettled, kSettledAfter, tiltDegrees,
                bodies.crate->isSleeping() ? "asleep" : "awake");
}

} // namespace

int main() {
    const LevelMeshes level{cookModel("maze.obj"), cookModel("roof_maze.obj"), cookModel("door_maze.obj")};
    if (!level.maze || !level.roof || !level.door)
        return 1;
    walkingCost(level);
    for (const float rate : {3.0f, 60.0f, 144.0f})
        crateDrift(level, rate);
    return 0;
}
