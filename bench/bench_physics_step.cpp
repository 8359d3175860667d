// Physics on the real level (maze, roof and door meshes as the game cooks them, and the crate), run
// by a game session as the game runs it:
//  - the cost of one pass (GameSession::update: the physics step and the player's move, with the
//    rest of the pass, which costs little beside them) at 60 passes per second, while the player
//    walks back and forth along the long band and up to the crate corridor with W held (median and
//    95th percentile over 1000 passes). The crate is asleep by then; a pass's cost while it is still
//    awake (its first second, the player standing) is shown apart;
//  - how far the crate drifts and tilts in 10 s with nobody touching it, at 3, 60 and 144 passes per
//    second (a pass longer than PassMovement::kMaxStep moves in steps no longer than that). It is
//    created 0.1 m above the floor and bounces a little when it lands, so the drift is given from its
//    creation and from 2 s on, when it has settled.
// The models are found by the game's upward asset search from the executable's folder.

#include "framework/AssetLocator.h"
#include "game/GameSession.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"
#include "render/ModelImporter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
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

    SessionSetup setup;
    setup.playerStart = glm::vec3(-9.0f, 1.0f, -2.7f);
    setup.countdown = false;
    std::ostringstream console;
    GameSession session(level, setup, console);

    using Clock = std::chrono::steady_clock;
    std::vector<double> awakeMicros, passMicros;
    std::size_t next = 1;
    float walked = 0.0f;
    for (int pass = 0; pass < kSettlePasses + kPasses; ++pass) {
        const bool walking = pass >= kSettlePasses;
        const glm::vec3 at = session.player().getPosition();
        if (glm::distance(glm::vec2(at.x, at.z), waypoints[next]) < 0.3f)
            next = (next + 1) % waypoints.size();
        const glm::vec2 heading = waypoints[next] - glm::vec2(at.x, at.z);
        FrameInput input;
        input.aim = glm::vec2(glm::degrees(std::atan2(heading.y, heading.x)), 0.0f);
        input.walk = glm::vec2(0.0f, walking ? 1.0f : 0.0f);

        const auto t0 = Clock::now();
        session.update(input, kDeltaTime);
        const auto t1 = Clock::now();
        if (pass < kAwakePasses)
            awakeMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (!walking)
            continue;
        walked += glm::distance(at, session.player().getPosition());
        passMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::printf("Session pass on the level at 60 passes/s, walking (%d passes, %.1f m walked): "
                "median %.1f us, 95th percentile %.1f us\n",
                kPasses, walked, percentile(passMicros, 0.5), percentile(passMicros, 0.95));
    std::printf("  pass while the crate is awake (its first %d passes, player standing): median %.1f us, "
                "95th percentile %.1f us\n",
                kAwakePasses, percentile(awakeMicros, 0.5), percentile(awakeMicros, 0.95));
}

void crateDrift(const LevelMeshes& level, float passesPerSecond) {
    constexpr float kSeconds = 10.0f;
    constexpr float kSettledAfter = 2.0f; // seconds
    // The player stands at the start as in the game, far from the crate, and only drops to the floor.
    SessionSetup setup;
    setup.countdown = false;
    std::ostringstream console;
    GameSession session(level, setup, console);
    const PhysicsBody& crate = *session.crate();
    const float dt = 1.0f / passesPerSecond;
    const int passes = static_cast<int>(std::lround(kSeconds * passesPerSecond));
    const int settledPass = static_cast<int>(std::lround(kSettledAfter * passesPerSecond));
    glm::vec3 settled = crateStart;
    for (int pass = 0; pass < passes; ++pass) {
        session.update(FrameInput{}, dt);
        if (pass + 1 == settledPass)
            settled = crate.getPosition();
    }
    const glm::vec3 moved = crate.getPosition() - crateStart;
    const float movedSinceSettled = glm::distance(crate.getPosition(), settled);
    const glm::quat rotation = crate.getRotation();
    const float tiltDegrees = glm::degrees(std::acos(std::clamp(glm::dot(rotation * kUp, kUp), -1.0f, 1.0f)));
    std::printf("Crate after %.0f s untouched at %g passes/s: moved %.4f m (horizontal %.4f m, vertical "
                "%+.4f m), %.4f m since %.0f s, tilt %.3f deg, %s\n",
                kSeconds, passesPerSecond, glm::length(moved), glm::length(glm::vec2(moved.x, moved.z)),
                moved.y, movedSinceSettled, kSettledAfter, tiltDegrees,
                crate.isSleeping() ? "asleep" : "awake");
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
