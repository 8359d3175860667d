#include "level/LevelModels.h"

#include "game/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const ObjModel::Material floorMaterial{"floor", glm::vec3(1.0f), glm::vec3(0.1f), 16.0f, ""};
const ObjModel::Material wallMaterial{"wall", glm::vec3(1.0f), glm::vec3(0.05f), 8.0f, ""};

// Direction to the right of a viewer who faces a vertical surface with horizontal normal n.
glm::vec3 rightOf(const glm::vec3& n) {
    return glm::vec3(n.z, 0.0f, -n.x);
}

// A vertical rectangle over the ground segment a-b, from y0 to y1, facing n. Texture u runs to the
// viewer's right along the wall, v up it, both in world metres over textureRepeat.
void addWall(ObjModel& model, glm::vec3 a, glm::vec3 b, float y0, float y1, const glm::vec3& n) {
    const glm::vec3 right = rightOf(n);
    if (glm::dot(b - a, right) < 0.0f) {
        std::swap(a, b);
    }
    const float r = LevelModels::textureRepeat;
    const float ua = glm::dot(a, right) / r;
    const float ub = glm::dot(b, right) / r;
    model.addQuad(
        {glm::vec3(a.x, y0, a.z), glm::vec3(b.x, y0, b.z), glm::vec3(b.x, y1, b.z), glm::vec3(a.x, y1, a.z)},
        {glm::vec2(ua, y0 / r), glm::vec2(ub, y0 / r), glm::vec2(ub, y1 / r), glm::vec2(ua, y1 / r)}, n);
}

// A horizontal rectangle at height y facing up (or down when `down`), texture in world metres.
void addFlat(ObjModel& model, float x0, float z0, float x1, float z1, float y, bool down) {
    const float r = LevelModels::textureRepeat;
    std::array<glm::vec3, 4> p{glm::vec3(x0, y, z0), glm::vec3(x0, y, z1), glm::vec3(x1, y, z1),
                               glm::vec3(x1, y, z0)};
    if (down) {
        std::swap(p[1], p[3]);
    }
    std::array<glm::vec2, 4> uv{};
    for (int k = 0; k < 4; ++k) {
        uv[k] = glm::vec2(p[k].x / r, -p[k].z / r);
    }
    model.addQuad(p, uv, glm::vec3(0.0f, down ? -1.0f : 1.0f, 0.0f));
}

// The six faces of a box about `centre` with half sizes `half`. `uvOf` maps a face point, given as
// s (0..1 to the viewer's right) and t (0..1 upwards, or towards -z on the top face) together with
// the face's width and height in metres, to a texture coordinate.
void addBox(ObjModel& model, const glm::vec3& centre, const glm::vec3& half,
            const std::function<glm::vec2(float s, float t, float width, float height)>& uvOf) {
    struct Face {
        glm::vec3 normal, right, up;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Face& f : faces) {
        const glm::vec3 c = centre + f.normal * glm::abs(glm::dot(f.normal, half));
        const glm::vec3 r = f.right * glm::abs(glm::dot(f.right, half));
        const glm::vec3 u = f.up * glm::abs(glm::dot(f.up, half));
        const float w = 2.0f * glm::length(r);
        const float h = 2.0f * glm::length(u);
        model.addQuad({c - r - u, c + r - u, c + r + u, c - r + u},
                      {uvOf(0, 0, w, h), uvOf(1, 0, w, h), uvOf(1, 1, w, h), uvOf(0, 1, w, h)}, f.normal);
    }
}

} // namespace

ObjModel LevelModels::maze(const LevelDescription& level, const LevelGrid& grid) {
    using Cell = LevelGrid::Cell;
    ObjModel model("maze");
    const float top = LevelDescription::wallHeight;
    const float pitFloor = -level.pitDepth;
    const auto& xs = grid.xs();
    const auto& zs = grid.zs();

    model.useMaterial(floorMaterial);
    for (int j = 0; j < grid.rows(); ++j) {
        for (int i = 0; i < grid.columns(); ++i) {
            const Cell c = grid.cell(i, j);
            if (c != Cell::Rock) {
                addFlat(model, xs[i], zs[j], xs[i + 1], zs[j + 1], c == Cell::Pit ? pitFloor : 0.0f, false);
            }
        }
    }

    model.useMaterial(wallMaterial);
    struct Side {
        int di, dj;
        glm::vec3 normal; // pointing from the neighbour back into this cell
    };
    const Side sides[] = {{-1, 0, {1, 0, 0}}, {1, 0, {-1, 0, 0}}, {0, -1, {0, 0, 1}}, {0, 1, {0, 0, -1}}};
    for (int j = 0; j < grid.rows(); ++j) {
        for (int i = 0; i < grid.columns(); ++i) {
            const Cell c = grid.cell(i, j);
            if (c == Cell::Rock) {
                continue;
            }
            for (const Side& s : sides) {
                const Cell n = grid.cell(i + s.di, j + s.dj);
                // The shared edge of this cell and the neighbour, on the ground plane.
                const float ex0 = s.di == 0 ? xs[i] : (s.di < 0 ? xs[i] : xs[i + 1]);
                const float ex1 = s.di == 0 ? xs[i + 1] : ex0;
                const float ez0 = s.dj == 0 ? zs[j] : (s.dj < 0 ? zs[j] : zs[j + 1]);
                const float ez1 = s.dj == 0 ? zs[j + 1] : ez0;
                const glm::vec3 a(ex0, 0.0f, ez0);
                const glm::vec3 b(ex1, 0.0f, ez1);
                if (n == Cell::Rock) {
                    addWall(model, a, b, c == Cell::Pit ? pitFloor : 0.0f, top, s.normal);
                } else if (c == Cell::Floor && n == Cell::Pit) {
                    // The pit's side seen from inside the pit.
                    addWall(model, a, b, pitFloor, 0.0f, -s.normal);
                }
            }
        }
    }
    return model;
}

ObjModel LevelModels::roof(const LevelGrid& grid) {
    ObjModel model("roof");
    model.useMaterial(wallMaterial);
    // One metre beyond the outermost edges, so no wall top shows past the roof's rim.
    addFlat(model, grid.xs().front() - 1.0f, grid.zs().front() - 1.0f, grid.xs().back() + 1.0f,
            grid.zs().back() + 1.0f, 0.0f, true);
    return model;
}

ObjModel LevelModels::door(const LevelDescription& level) {
    ObjModel model("door");
    model.useMaterial(ObjModel::Material{"door", glm::vec3(1.0f), glm::vec3(0.4f), 32.0f, ""});
    // Local y = 0 is the door position's height; the slab reaches from the floor to under the roof.
    const float bottom = -level.doorPosition.y;
    const float top = LevelDescription::wallHeight - doorTopGap - level.doorPosition.y;
    const glm::vec3 half(level.doorSize.x * 0.5f, (top - bottom) * 0.5f, level.doorSize.y * 0.5f);
    const glm::vec3 centre(0.0f, (top + bottom) * 0.5f, 0.0f);
    const float width = level.doorSize.x;
    const float height = top - bottom;
    // The door picture covers each broad face once; narrow faces show a matching slice of it.
    addBox(model, centre, half, [width, height](float s, float t, float w, float h) {
        return glm::vec2(s * w / width, t * h / height);
    });
    return model;
}

ObjModel LevelModels::lava(const LevelDescription& level) {
    ObjModel model("lava");
    model.useMaterial(ObjModel::Material{"lava", glm::vec3(1.0f), glm::vec3(0.0f), 1.0f, ""});
    const float cell = 0.25f; // metres; fine enough for a rippling surface
    const int nx = std::max(1, static_cast<int>(std::lround(level.lavaSize.x / cell)));
    const int nz = std::max(1, static_cast<int>(std::lround(level.lavaSize.y / cell)));
    const float hx = level.lavaSize.x * 0.5f;
    const float hz = level.lavaSize.y * 0.5f;
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float x0 = -hx + level.lavaSize.x * static_cast<float>(i) / nx;
            const float x1 = -hx + level.lavaSize.x * static_cast<float>(i + 1) / nx;
            const float z0 = -hz + level.lavaSize.y * static_cast<float>(j) / nz;
            const float z1 = -hz + level.lavaSize.y * static_cast<float>(j + 1) / nz;
            addFlat(model, x0, z0, x1, z1, 0.0f, false);
        }
    }
    return model;
}

ObjModel LevelModels::crate(const LevelDescription& level) {
    ObjModel model("crate");
    model.useMaterial(ObjModel::Material{"crate", glm::vec3(1.0f), glm::vec3(0.05f), 8.0f, ""});
    // The crate picture (a framed side) fits each face once.
    addBox(model, glm::vec3(0.0f), level.crateHalfExtents,
           [](float s, float t, float, float) { return glm::vec2(s, t); });
    return model;
}

ObjModel LevelModels::tvPlane(const LevelDescription& level) {
    // The game draws the TV with tvModelMatrix(), translate(tv) * rotateX(90 deg) * scale(0.5, 0.75, 0.5);
    // the two scales below are read from it, and LevelAgreement checks the turn. A model
    // point (mx, my, mz) therefore lands at world (tv.x + 0.5 mx, tv.y - 0.5 mz, tv.z + 0.75 my):
    // model +y becomes world +z and model +z becomes world -y. The quad lies in the model plane
    // mx = 0 with normal -x, which the transform keeps as world -x: it faces a viewer standing west
    // of it and looking along +x. That viewer's right is world +z (model +y) and up is world +y
    // (model -z).
    //
    // The importer flips v (v' = 1 - v) and the video frame's first stored row, the top of the
    // picture, is uploaded as t = 0; so the picture's top must have v = 1 in this file and its left
    // edge u = 0. Hence u grows with my (to the viewer's right) and v grows with -mz (upwards): the
    // video shows upright and unmirrored. The winding is counter-clockwise seen from -x, and the
    // transform's determinant is positive, so the quad is a front face for that viewer too.
    const glm::mat4 tv = tvModelMatrix();
    const float scaleAlongZ = tv[1].z;  // model y -> world z
    const float scaleAlongY = -tv[2].y; // model z -> world -y
    const float h = level.tvSize.x * 0.5f / scaleAlongZ;
    const float d = level.tvSize.y * 0.5f / scaleAlongY;
    ObjModel model("tvPlane");
    model.useMaterial(ObjModel::Material{"screen", glm::vec3(1.0f), glm::vec3(0.0f), 1.0f, ""});
    model.addQuad(
        {glm::vec3(0.0f, -h, d), glm::vec3(0.0f, h, d), glm::vec3(0.0f, h, -d), glm::vec3(0.0f, -h, -d)},
        {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}, glm::vec3(-1.0f, 0.0f, 0.0f));
    return model;
}

ObjModel LevelModels::endScreen() {
    ObjModel model("endScreen");
    model.useMaterial(ObjModel::Material{"endScreen", glm::vec3(1.0f), glm::vec3(0.0f), 1.0f, ""});
    model.addQuad({glm::vec3(-1, -1, 0), glm::vec3(1, -1, 0), glm::vec3(1, 1, 0), glm::vec3(-1, 1, 0)},
                  {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}, glm::vec3(0, 0, 1));
    return model;
}

ObjModel LevelModels::key() {
    ObjModel model("key");
    model.useMaterial(ObjModel::Material{"brass", glm::vec3(1.0f, 0.85f, 0.4f), glm::vec3(0.9f), 64.0f, ""});
    const auto perFace = [](float s, float t, float, float) { return glm::vec2(s, t); };

    // Ring (bow): a torus about the x axis, centre 0.98 m up, in the y-z plane.
    const glm::vec3 ringCentre(0.0f, 0.98f, 0.0f);
    const float major = 0.2f;
    const float minor = 0.055f;
    const int around = 32;
    const int tube = 10;
    const float twoPi = 6.28318530718f;
    auto ringPoint = [&](int a, int b, glm::vec3& normal) {
        const float phi = twoPi * static_cast<float>(a % around) / around;
        const float theta = twoPi * static_cast<float>(b % tube) / tube;
        const glm::vec3 radial(0.0f, std::cos(phi), std::sin(phi));
        normal = radial * std::cos(theta) + glm::vec3(std::sin(theta), 0.0f, 0.0f);
        return ringCentre + radial * major + normal * minor;
    };
    for (int a = 0; a < around; ++a) {
        for (int b = 0; b < tube; ++b) {
            glm::vec3 n00, n10, n11, n01;
            const glm::vec3 p00 = ringPoint(a, b, n00);
            const glm::vec3 p10 = ringPoint(a + 1, b, n10);
            const glm::vec3 p11 = ringPoint(a + 1, b + 1, n11);
            const glm::vec3 p01 = ringPoint(a, b + 1, n01);
            const glm::vec2 t00(static_cast<float>(a) / around, static_cast<float>(b) / tube);
            const glm::vec2 t10(static_cast<float>(a + 1) / around, static_cast<float>(b) / tube);
            const glm::vec2 t11(static_cast<float>(a + 1) / around, static_cast<float>(b + 1) / tube);
            const glm::vec2 t01(static_cast<float>(a) / around, static_cast<float>(b + 1) / tube);
            // Outward normals: order the corners so the face turns counter-clockwise about them.
            model.addTriangle({p00, p10, p11}, {t00, t10, t11}, {n00, n10, n11});
            model.addTriangle({p00, p11, p01}, {t00, t11, t01}, {n00, n11, n01});
        }
    }
    // Shaft from the tip on the floor up into the ring, a collar under the ring, two teeth (the bit)
    // near the tip pointing along +z.
    addBox(model, glm::vec3(0.0f, 0.41f, 0.0f), glm::vec3(0.045f, 0.41f, 0.045f), perFace);
    addBox(model, glm::vec3(0.0f, 0.74f, 0.0f), glm::vec3(0.06f, 0.03f, 0.09f), perFace);
    addBox(model, glm::vec3(0.0f, 0.12f, 0.15f), glm::vec3(0.035f, 0.07f, 0.105f), perFace);
    addBox(model, glm::vec3(0.0f, 0.32f, 0.12f), glm::vec3(0.035f, 0.05f, 0.075f), perFace);
    return model;
}
