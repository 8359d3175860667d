// The committed level as the game loads it: every model through the game's importer, then
// geometric queries on the triangles (floors, pits, walls, the door, the crate) and flood fills of
// where a player's capsule can stand, to check that every fixed position of the game fits the level.

#include "game/DoorAnimation.h"
#include "game/GameRules.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "game/ParticleSimulation.h"
#include "physics/Player.h"
#include "render/ModelImporter.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// The level has to fit the game's own fixed places (src/game/LevelLayout.h), read here from the game
// itself. The player's capsule and jump are properties of the player, not of the level (metres).
const float capsuleRadius = Player::kRadius;
const float capsuleHalfHeight = 0.5f * Player::kHeight + Player::kRadius; // centre to the capsule's bottom
const float jumpCarry = 6.6f; // horizontal distance of a jump at full speed

std::string objectPath(const std::string& name) {
    return std::string(VEXA_SOURCE_DIR) + "/assets/objects/" + name;
}

struct Triangle {
    glm::vec3 a, b, c;
};

std::vector<ImportedMesh> importModel(const std::string& name) {
    std::vector<ImportedMesh> meshes;
    std::string error;
    EXPECT_TRUE(ModelImporter::importScene(objectPath(name), meshes, error)) << name << ": " << error;
    return meshes;
}

std::vector<Triangle> triangles(const std::string& name, const glm::mat4& model = glm::mat4(1.0f)) {
    std::vector<Triangle> out;
    for (const auto& mesh : importModel(name)) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            auto p = [&](size_t k) {
                return glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[k]].position, 1));
            };
            out.push_back({p(i), p(i + 1), p(i + 2)});
        }
    }
    return out;
}

// Closest point on a triangle to p (Ericson, Real-Time Collision Detection, 5.1.5).
glm::vec3 closestPoint(const glm::vec3& p, const Triangle& t) {
    const glm::vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return t.a;
    const glm::vec3 bp = p - t.b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return t.b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return t.a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - t.c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return t.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return t.a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * denom) + ac * (vc * denom);
}

// Triangles bucketed by their ground-plane bounds, for fast local queries.
class Scene {
  public:
    void add(const std::vector<Triangle>& tris) {
        for (const auto& t : tris) {
            const int index = static_cast<int>(all_.size());
            all_.push_back(t);
            const glm::vec3 lo = glm::min(glm::min(t.a, t.b), t.c);
            const glm::vec3 hi = glm::max(glm::max(t.a, t.b), t.c);
            for (int j = bucket(lo.z); j <= bucket(hi.z); ++j) {
                for (int i = bucket(lo.x); i <= bucket(hi.x); ++i) {
                    buckets_[{i, j}].push_back(index);
                }
            }
        }
    }
    // Heights of every surface straight above or below (x, z), highest first.
    std::vector<float> heightsAt(float x, float z) const {
        std::vector<float> ys;
        for (int index : near(x, z, 0.0f)) {
            const Triangle& t = all_[index];
            const glm::vec2 p(x, z), a(t.a.x, t.a.z), b(t.b.x, t.b.z), c(t.c.x, t.c.z);
            const float area = cross(b - a, c - a);
            if (std::fabs(area) < 1e-8f) {
                continue; // a wall: vertical, seen edge-on from above
            }
            const float w0 = cross(b - p, c - p) / area, w1 = cross(c - p, a - p) / area, w2 = 1 - w0 - w1;
            if (w0 >= -1e-5f && w1 >= -1e-5f && w2 >= -1e-5f) {
                ys.push_back(w0 * t.a.y + w1 * t.b.y + w2 * t.c.y);
            }
        }
        std::sort(ys.rbegin(), ys.rend());
        return ys;
    }
    // Smallest distance from p to any triangle within `reach` on the ground plane.
    float distance(const glm::vec3& p, float reach) const {
        float best = 1e9f;
        for (int index : near(p.x, p.z, reach)) {
            best = std::min(best, glm::length(p - closestPoint(p, all_[index])));
        }
        return best;
    }

  private:
    static int bucket(float v) { return static_cast<int>(std::floor(v)); }
    static float cross(const glm::vec2& u, const glm::vec2& v) { return u.x * v.y - u.y * v.x; }
    std::vector<int> near(float x, float z, float reach) const {
        std::vector<int> out;
        for (int j = bucket(z - reach); j <= bucket(z + reach); ++j) {
            for (int i = bucket(x - reach); i <= bucket(x + reach); ++i) {
                const auto found = buckets_.find({i, j});
                if (found != buckets_.end()) {
                    out.insert(out.end(), found->second.begin(), found->second.end());
                }
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    std::vector<Triangle> all_;
    std::map<std::pair<int, int>, std::vector<int>> buckets_;
};

bool hasFloorAt(const Scene& s, float x, float z) {
    for (float y : s.heightsAt(x, z)) {
        if (std::fabs(y) < 1e-3f) {
            return true;
        }
    }
    return false;
}

// Whether a capsule with its centre at `centre` touches nothing (sampled along its axis).
bool capsuleClear(const Scene& s, const glm::vec3& centre) {
    const float axisHalf = capsuleHalfHeight - capsuleRadius;
    for (float t = -axisHalf; t <= axisHalf + 1e-4f; t += 0.1f) {
        if (s.distance(centre + glm::vec3(0, t, 0), capsuleRadius + 0.5f) < capsuleRadius - 1e-3f) {
            return false;
        }
    }
    return true;
}

struct Box {
    glm::vec3 min, max;
};

// Where a standing capsule fits, on a 0.25 m lattice over the level, and flood fills over it.
class WalkMap {
  public:
    static constexpr float step = 0.25f;
    static constexpr float origin = -32.0f;
    static constexpr int n = 256;

    WalkMap(const Scene& solid, const std::vector<Box>& blockers) : stand_(n * n), pit_(n * n) {
        // A standing capsule centre is 0.76 up; its lowest sphere then clears the floor, so any
        // contact below the capsule's lowest sample is the floor it stands on.
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const float x = coord(i), z = coord(j);
                const std::vector<float> ys = solid.heightsAt(x, z);
                const bool floor = !ys.empty() && std::fabs(ys.front()) < 1e-3f;
                bool blocked = false;
                for (const Box& b : blockers) {
                    blocked = blocked ||
                              (x > b.min.x - capsuleRadius && x < b.max.x + capsuleRadius &&
                               z > b.min.z - capsuleRadius && z < b.max.z + capsuleRadius && b.max.y > 0.0f);
                }
                stand_[j * n + i] = floor && !blocked && capsuleClear(solid, glm::vec3(x, 0.76f + 0.01f, z));
                pit_[j * n + i] = !blocked && !ys.empty() && ys.front() < trapHeight - capsuleHalfHeight;
            }
        }
    }
    static float coord(int i) { return origin + (static_cast<float>(i) + 0.5f) * step; }
    static int index(float v) { return static_cast<int>(std::floor((v - origin) / step)); }
    bool standable(float x, float z) const { return stand_[index(z) * n + index(x)]; }

    // Lattice points reachable from `from` by walking and, if `jumps`, by straight jumps along x or
    // z over pit lattice points of at most `maxJump` metres.
    std::vector<bool> reach(const glm::vec3& from, bool jumps, float maxJump = 4.5f) const {
        std::vector<bool> seen(n * n, false);
        std::deque<int> queue;
        const int s = index(from.z) * n + index(from.x);
        if (!stand_[s]) {
            return seen;
        }
        seen[s] = true;
        queue.push_back(s);
        const int di[] = {1, -1, 0, 0}, dj[] = {0, 0, 1, -1};
        while (!queue.empty()) {
            const int c = queue.front();
            queue.pop_front();
            const int ci = c % n, cj = c / n;
            for (int e = 0; e < 4; ++e) {
                int i = ci + di[e], j = cj + dj[e];
                int over = 0;
                while (jumps && inside(i, j) && pit_[j * n + i] && (over + 1) * step <= maxJump) {
                    ++over;
                    i += di[e];
                    j += dj[e];
                }
                if (inside(i, j) && stand_[j * n + i] && !seen[j * n + i] && (over == 0 || jumps)) {
                    seen[j * n + i] = true;
                    queue.push_back(j * n + i);
                }
            }
        }
        return seen;
    }
    static bool at(const std::vector<bool>& set, float x, float z) { return set[index(z) * n + index(x)]; }

    // Fewest lattice steps from `from` to `to` (walking and jumps), or -1.
    int distance(const glm::vec3& from, const glm::vec3& to) const {
        std::vector<int> d(n * n, -1);
        std::deque<int> queue;
        const int s = index(from.z) * n + index(from.x);
        d[s] = 0;
        queue.push_back(s);
        const int di[] = {1, -1, 0, 0}, dj[] = {0, 0, 1, -1};
        while (!queue.empty()) {
            const int c = queue.front();
            queue.pop_front();
            for (int e = 0; e < 4; ++e) {
                int i = c % n + di[e], j = c / n + dj[e], over = 0;
                while (inside(i, j) && pit_[j * n + i] && (over + 1) * step <= 4.5f) {
                    ++over;
                    i += di[e];
                    j += dj[e];
                }
                if (inside(i, j) && stand_[j * n + i] && d[j * n + i] < 0) {
                    d[j * n + i] = d[c] + 1 + over;
                    queue.push_back(j * n + i);
                }
            }
        }
        return d[index(to.z) * n + index(to.x)];
    }

  private:
    static bool inside(int i, int j) { return i >= 0 && j >= 0 && i < n && j < n; }
    std::vector<bool> stand_, pit_;
};

glm::mat4 translation(const glm::vec3& t) {
    return glm::translate(glm::mat4(1.0f), t);
}

Box crateBox() {
    return {crateStart - crateHalfExtents, crateStart + crateHalfExtents};
}

class LevelGeometryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        maze_ = new std::vector<Triangle>(triangles("maze.obj"));
        door_ = new std::vector<Triangle>(triangles("door_maze.obj", translation(doorPosition)));
        mazeScene_ = new Scene();
        mazeScene_->add(*maze_);
        closed_ = new Scene();
        closed_->add(*maze_);
        closed_->add(*door_);
        walk_ = new WalkMap(*closed_, {crateBox()});
    }
    static void TearDownTestSuite() {
        delete walk_;
        delete closed_;
        delete mazeScene_;
        delete door_;
        delete maze_;
    }
    static std::vector<Triangle>* maze_;
    static std::vector<Triangle>* door_;
    static Scene* mazeScene_;
    static Scene* closed_;
    static WalkMap* walk_;
};
std::vector<Triangle>* LevelGeometryTest::maze_ = nullptr;
std::vector<Triangle>* LevelGeometryTest::door_ = nullptr;
Scene* LevelGeometryTest::mazeScene_ = nullptr;
Scene* LevelGeometryTest::closed_ = nullptr;
WalkMap* LevelGeometryTest::walk_ = nullptr;

} // namespace

TEST(LevelModelsTest, EveryModelImportsWithItsMeshesAndNoMaterialImages) {
    // The maze has floors and walls as two materials; every other model is one mesh. None names a
    // diffuse image: the game binds its DDS textures (or the video) on unit 0 instead.
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"maze.obj", 2}, {"key.obj", 1},   {"roof_maze.obj", 1}, {"door_maze.obj", 1},
        {"lava.obj", 1}, {"crate.obj", 1}, {"tvPlane.obj", 1},   {"endScreen.obj", 1}};
    for (const auto& [name, meshCount] : expected) {
        const auto meshes = importModel(name);
        EXPECT_EQ(meshes.size(), meshCount) << name;
        for (const auto& mesh : meshes) {
            EXPECT_FALSE(mesh.vertices.empty()) << name;
            EXPECT_EQ(mesh.indices.size() % 3, 0u) << name;
            EXPECT_TRUE(mesh.textures.empty()) << name << " names a texture image";
        }
    }
}

// Back faces are culled by default: every triangle must be wound counter-clockwise seen from the side
// its normals face, the side a player sees.
TEST(LevelModelsTest, EveryTriangleIsWoundTowardsItsNormals) {
    for (const char* name : {"maze.obj", "key.obj", "roof_maze.obj", "door_maze.obj", "lava.obj", "crate.obj",
                             "tvPlane.obj", "endScreen.obj"}) {
        std::size_t inward = 0;
        for (const auto& mesh : importModel(name)) {
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const Vertex& a = mesh.vertices[mesh.indices[i]];
                const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
                const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
                const glm::vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
                inward += glm::dot(wound, a.normal + b.normal + c.normal) <= 0.0f;
            }
        }
        EXPECT_EQ(inward, 0u) << name;
    }
}

TEST(LevelModelsTest, PropsHaveTheSizesTheGameAssumes) {
    auto bounds = [](const std::string& name, glm::vec3& lo, glm::vec3& hi) {
        lo = glm::vec3(1e9f);
        hi = glm::vec3(-1e9f);
        for (const auto& t : triangles(name)) {
            for (const auto& p : {t.a, t.b, t.c}) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    };
    glm::vec3 lo, hi;
    bounds("crate.obj", lo, hi); // drawn at the body's pose without offset
    EXPECT_NEAR(glm::length(lo + crateHalfExtents), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hi - crateHalfExtents), 0.0f, 1e-4f);

    bounds("key.obj", lo, hi); // the origin is the resting point on the floor
    EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
    EXPECT_GT(hi.y, 0.6f) << "too small to spot";
    EXPECT_LT(hi.y, 2.0f);
    EXPECT_LT(std::max(std::fabs(lo.z), std::fabs(hi.z)), 0.5f) << "must fit beside a wall 0.5 m away";

    bounds("door_maze.obj", lo, hi);
    EXPECT_NEAR(doorPosition.y + lo.y, 0.0f, 1e-4f) << "closed door stands on the floor";
    EXPECT_GT(doorPosition.y + hi.y, roofPosition.y - 2 * capsuleRadius) << "no way over the door";
    EXPECT_LE(doorPosition.y + hi.y - DoorAnimation::kTravel, 0.0f)
        << "sunk door must not stick out of the floor";
    EXPECT_GT(doorPosition.y + hi.y - DoorAnimation::kTravel, -0.05f)
        << "sunk door top belongs at floor level";

    bounds("maze.obj", lo, hi);
    EXPECT_NEAR(hi.y, roofPosition.y, 1e-4f) << "walls reach the roof";
    EXPECT_GE(lo.x, -32.0f);
    EXPECT_LE(hi.x, 32.0f);
    EXPECT_GE(lo.z, -32.0f);
    EXPECT_LE(hi.z, 32.0f) << "the lightmap covers only the square of +-32 m";
    glm::vec3 roofLo, roofHi;
    bounds("roof_maze.obj", roofLo, roofHi);
    EXPECT_NEAR(roofHi.y, 0.0f, 1e-4f);
    EXPECT_NEAR(roofLo.y, 0.0f, 1e-4f);
    EXPECT_TRUE(roofLo.x <= lo.x && roofLo.z <= lo.z && roofHi.x >= hi.x && roofHi.z >= hi.z)
        << "roof covers the maze";
    for (const auto& t : triangles("roof_maze.obj")) {
        EXPECT_LT(glm::cross(t.b - t.a, t.c - t.a).y, 0.0f) << "the roof's front faces down";
    }
}

TEST(LevelModelsTest, TvShowsTheVideoUprightFacingTheStart) {
    // The game's TV transform; the importer has already flipped v, so texture t = 0 is the top row
    // of the video frame, s = 0 its left column.
    const glm::mat4 tv = tvModelMatrix();
    const glm::vec3 screen(tv[3]); // the screen's centre, world space
    const auto meshes = importModel("tvPlane.obj");
    ASSERT_EQ(meshes.size(), 1u);
    // Seen from the start, looking along +x, the viewer's right is +z and up is +y.
    for (const Vertex& v : meshes[0].vertices) {
        const glm::vec3 p = glm::vec3(tv * glm::vec4(v.position, 1));
        EXPECT_NEAR(p.x, screen.x, 1e-4f);
        EXPECT_NEAR(v.texCoords.x, p.z > screen.z ? 1.0f : 0.0f, 1e-5f)
            << "left of the picture on the viewer's left";
        EXPECT_NEAR(v.texCoords.y, p.y > screen.y ? 0.0f : 1.0f, 1e-5f)
            << "top row of the picture at the top";
        const glm::vec3 n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(tv))) * v.normal);
        EXPECT_NEAR(n.x, -1.0f, 1e-4f) << "faces the start";
    }
    const auto& i = meshes[0].indices;
    const auto world = [&](int k) { return glm::vec3(tv * glm::vec4(meshes[0].vertices[i[k]].position, 1)); };
    EXPECT_LT(glm::cross(world(1) - world(0), world(2) - world(0)).x, 0.0f) << "front face towards -x";

    // It hangs just in front of a wall face, and the start sees it with nothing in between.
    Scene maze;
    maze.add(triangles("maze.obj"));
    for (float dz : {-1.0f, 0.0f, 1.0f}) {
        for (float dy : {-0.7f, 0.7f}) {
            const float y = screen.y + dy, z = screen.z + dz;
            EXPECT_LT(maze.distance({screen.x, y, z}, 0.5f), 0.05f)
                << "wall behind the screen at " << y << ", " << z;
        }
    }
    for (float t = 0.05f; t < 0.95f; t += 0.05f) {
        const glm::vec3 p =
            glm::mix(runStartPosition + glm::vec3(0, 1, 0), screen - glm::vec3(0.07f, 0, 0), t);
        EXPECT_GT(maze.distance(p, 0.2f), 0.1f) << "view blocked at " << p.x;
    }
}

TEST(LevelModelsTest, LavaCoversExactlyOnePitFootprintAtItsOrigin) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& t : triangles("lava.obj")) {
        for (const auto& p : {t.a, t.b, t.c}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-4f);
    EXPECT_NEAR(lo.z + hi.z, 0.0f, 1e-4f);
    EXPECT_NE(hi.x, hi.z) << "the rotated pool must differ from the others";
}

TEST_F(LevelGeometryTest, APitLiesUnderEachLavaSurfaceExactly) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& t : triangles("lava.obj")) {
        for (const auto& p : {t.a, t.b, t.c}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    for (const LavaPool& pool : lavaPools) {
        const glm::vec2 half = pool.rotated ? glm::vec2(hi.z, hi.x) : glm::vec2(hi.x, hi.z);
        const glm::vec2 c(pool.position.x, pool.position.z);
        const float e = 0.05f;
        // Inside: the deepest surface lets a capsule centre fall below the trap height.
        for (float u = -1; u <= 1; u += 0.25f) {
            for (float v = -1; v <= 1; v += 0.25f) {
                const glm::vec2 p = c + glm::vec2(u, v) * (half - e);
                const auto ys = mazeScene_->heightsAt(p.x, p.y);
                ASSERT_FALSE(ys.empty()) << "no pit floor at " << p.x << ", " << p.y;
                EXPECT_LT(ys.front() + capsuleHalfHeight, trapHeight)
                    << "pit too shallow at " << p.x << ", " << p.y;
            }
        }
        // Just outside each edge: floor at y = 0 or no floor (rock), never more pit.
        for (float u = -1; u <= 1; u += 0.25f) {
            const glm::vec2 outside[] = {
                c + glm::vec2(u * half.x, half.y + e), c + glm::vec2(u * half.x, -half.y - e),
                c + glm::vec2(half.x + e, u * half.y), c + glm::vec2(-half.x - e, u * half.y)};
            for (const glm::vec2& p : outside) {
                const auto ys = mazeScene_->heightsAt(p.x, p.y);
                EXPECT_TRUE(ys.empty() || std::fabs(ys.front()) < 1e-3f)
                    << "pit larger than the lava at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(LevelGeometryTest, StartResetKeysAndExitHaveFloorAndRoom) {
    for (const glm::vec3& centre : {runStartPosition, startPosition}) {
        EXPECT_TRUE(hasFloorAt(*closed_, centre.x, centre.z));
        EXPECT_TRUE(capsuleClear(*closed_, centre)) << "capsule at " << centre.y << " touches a wall";
    }
    for (const glm::vec3& key : keySpawnPositions) {
        // The click must hit floor near the key from any side the player approaches.
        for (float a = 0; a < 6.283f; a += 0.785f) {
            for (float r : {0.0f, 0.2f, 0.45f}) {
                EXPECT_TRUE(hasFloorAt(*closed_, key.x + r * std::cos(a), key.z + r * std::sin(a)))
                    << "key " << key.x << ", " << key.z;
            }
        }
    }
    for (float x = exitArea.min.x; x <= exitArea.max.x; x += 0.5f) {
        for (float z = exitArea.min.z; z <= exitArea.max.z; z += 0.5f) {
            EXPECT_TRUE(hasFloorAt(*closed_, x, z));
            EXPECT_TRUE(capsuleClear(*closed_, {x, 0.76f, z})) << "exit box blocked at " << x << ", " << z;
        }
    }
    for (float dx : {-particleSpread, particleSpread}) {
        for (float dz : {-particleSpread, particleSpread}) {
            EXPECT_TRUE(hasFloorAt(*closed_, particleOrigin.x + dx * 0.99f, particleOrigin.z + dz * 0.99f))
                << "fountain leaves the exit room";
        }
    }
}

TEST_F(LevelGeometryTest, EveryKeyAndTheDoorCanBeReachedFromTheStart) {
    // The crate stands where it starts; it may be pushed over but is never the only way.
    const auto reach = walk_->reach(runStartPosition, true);
    for (const glm::vec3& key : keySpawnPositions) {
        EXPECT_TRUE(WalkMap::at(reach, key.x, key.z)) << "key " << key.x << ", " << key.z;
    }
    const glm::vec3 beforeDoor = doorPosition - glm::vec3(0, 0, 1.0f);
    EXPECT_TRUE(WalkMap::at(reach, beforeDoor.x, beforeDoor.z));
    // After a trap the player starts from the reset position and can do it all again.
    EXPECT_TRUE(WalkMap::at(reach, startPosition.x, startPosition.z));

    // Some pits span a corridor: without jumping, less of the level can be reached.
    const auto walkOnly = walk_->reach(runStartPosition, false);
    EXPECT_LT(std::count(walkOnly.begin(), walkOnly.end(), true),
              std::count(reach.begin(), reach.end(), true));
}

TEST_F(LevelGeometryTest, EveryPitIsOnARouteAndCanBeJumped) {
    // From solid ground on one side to solid ground on the other, straight across along x or z.
    for (const LavaPool& pool : lavaPools) {
        bool crossable = false;
        for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(0, 1)}) {
            float before = 0, after = 0;
            const glm::vec2 c(pool.position.x, pool.position.z);
            while (before < jumpCarry && !walk_->standable(c.x - dir.x * before, c.y - dir.y * before)) {
                before += 0.05f;
            }
            while (after < jumpCarry && !walk_->standable(c.x + dir.x * after, c.y + dir.y * after)) {
                after += 0.05f;
            }
            const bool groundBothSides = before < jumpCarry && after < jumpCarry;
            // The capsule may stand up to its radius over the rim; a jump carries about 6.6 m.
            crossable = crossable || (groundBothSides && before + after < jumpCarry * 0.75f);
        }
        EXPECT_TRUE(crossable) << "pool at " << pool.position.x << ", " << pool.position.z;
    }
}

TEST_F(LevelGeometryTest, TheClosedDoorIsTheOnlyWayIntoTheExitRoom) {
    const glm::vec3 exitCentre = (exitArea.min + exitArea.max) * 0.5f;
    const auto closed = walk_->reach(runStartPosition, true);
    for (float x = exitArea.min.x; x <= exitArea.max.x; x += 0.25f) {
        for (float z = exitArea.min.z; z <= exitArea.max.z; z += 0.25f) {
            EXPECT_FALSE(WalkMap::at(closed, x, z))
                << "exit box reached past the closed door at " << x << ", " << z;
        }
    }
    // Sunk, the door leaves the way free; without the doorway the room is shut.
    Scene open;
    open.add(*maze_);
    open.add(triangles("door_maze.obj", translation(doorPosition - glm::vec3(0, DoorAnimation::kTravel, 0))));
    const WalkMap openWalk(open, {crateBox()});
    EXPECT_TRUE(WalkMap::at(openWalk.reach(runStartPosition, true), exitCentre.x, exitCentre.z));

    Box doorway{doorPosition - glm::vec3(4, 3, 0.5f), doorPosition + glm::vec3(4, 3, 0.5f)};
    const WalkMap walled(*mazeScene_, {crateBox(), doorway});
    EXPECT_FALSE(WalkMap::at(walled.reach(runStartPosition, true), exitCentre.x, exitCentre.z))
        << "a second way in";
}

TEST_F(LevelGeometryTest, TheCrateStandsFreeBlocksAShortcutAndHasRoomToTip) {
    // It fits: floor under its whole footprint (rock has none), and no wall crosses it: samples
    // 0.1 m apart inside the box all keep clear of every triangle.
    for (float x = -crateHalfExtents.x + 0.05f; x < crateHalfExtents.x; x += 0.1f) {
        for (float z = -crateHalfExtents.z + 0.05f; z < crateHalfExtents.z; z += 0.1f) {
            const glm::vec3 p = crateStart + glm::vec3(x, 0, z);
            EXPECT_TRUE(hasFloorAt(*mazeScene_, p.x, p.z)) << p.x << ", " << p.z;
            for (float y : {0.5f, 2.0f, 3.5f}) {
                EXPECT_GT(mazeScene_->distance({p.x, y, p.z}, 0.5f), 0.05f)
                    << p.x << ", " << y << ", " << p.z;
            }
        }
    }
    // Pushed along x it topples over its 4 m height: floor for that on both sides.
    for (float s : {-1.0f, 1.0f}) {
        for (float d = crateHalfExtents.x; d <= crateHalfExtents.x + 2 * crateHalfExtents.y; d += 0.25f) {
            for (float v = -0.9f; v <= 0.9f; v += 0.3f) {
                EXPECT_TRUE(
                    hasFloorAt(*mazeScene_, crateStart.x + s * d, crateStart.z + v * crateHalfExtents.z));
            }
        }
    }
    // It blocks its corridor, and the way round it is longer.
    const glm::vec3 west = crateStart - glm::vec3(1.5f, 0, 0), east = crateStart + glm::vec3(1.5f, 0, 0);
    const WalkMap noCrate(*closed_, {});
    const int around = walk_->distance(west, east);
    const int through = noCrate.distance(west, east);
    EXPECT_GT(through, 0);
    EXPECT_TRUE(around < 0 || around > 3 * through) << "the crate should cut off a worthwhile shortcut";
    const glm::vec3 beforeDoor = doorPosition - glm::vec3(0, 0, 1.0f);
    EXPECT_GT(walk_->distance(runStartPosition, beforeDoor), noCrate.distance(runStartPosition, beforeDoor));
}
