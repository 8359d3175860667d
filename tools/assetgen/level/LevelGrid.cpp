/*
 * Cuts the level's ground plan into cells and answers cell, point and rectangle queries on them.
 * The constructor gathers the x and z edges of every floor, wall and pool footprint and merges
 * edges within edgeTolerance. It then classifies each cell by its centre, turns pool footprints
 * into pits and records a message for each pool that covered rock. cell() and at() treat
 * everything outside the grid as rock, and problems() adds checks of the start, reset, keys, exit
 * and crate to those pool messages.
 */
#include "level/LevelGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Edges closer than this (metres) are one edge: footprints computed from a centre and a size may
// differ from a typed coordinate in the last float digit.
constexpr float edgeTolerance = 1e-3f;

// Each sorted value is compared with the last kept one, not with its neighbour, so {3, 1, 1.0005}
// gives {1, 3}, while 1.0, 1.0008, 1.0016 gives {1.0, 1.0016}.
std::vector<float> uniqueSorted(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    std::vector<float> out;
    for (float v : values) {
        if (out.empty() || v - out.back() > edgeTolerance) {
            out.push_back(v);
        }
    }
    return out;
}

bool cellInside(float cx, float cz, const LevelDescription::Rect& r) {
    return r.contains(cx, cz);
}

std::string describe(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

} // namespace

LevelGrid::LevelGrid(const LevelDescription& level) {
    std::vector<float> xs;
    std::vector<float> zs;
    auto addRect = [&](const LevelDescription::Rect& r) {
        xs.push_back(r.x0);
        xs.push_back(r.x1);
        zs.push_back(r.z0);
        zs.push_back(r.z1);
    };
    for (const auto& r : level.floors) {
        addRect(r);
    }
    for (const auto& r : level.walls) {
        addRect(r);
    }
    for (const auto& pool : level.pools) {
        addRect(level.poolFootprint(pool));
    }
    xs_ = uniqueSorted(xs);
    zs_ = uniqueSorted(zs);
    // With no rectangles, or with edges that all merge into one, the grid becomes a single
    // zero-size cell at the origin, so columns() and rows() are 1 and front()/back() stay valid.
    if (xs_.size() < 2 || zs_.size() < 2) {
        xs_.assign(2, 0.0f);
        zs_.assign(2, 0.0f);
    }

    cells_.assign(static_cast<size_t>(columns()) * rows(), Cell::Rock);
    for (int j = 0; j < rows(); ++j) {
        for (int i = 0; i < columns(); ++i) {
            // Cell edges are grid lines, so the centre decides for the whole cell.
            const float cx = 0.5f * (xs_[i] + xs_[i + 1]);
            const float cz = 0.5f * (zs_[j] + zs_[j + 1]);
            // Walls only carve floors: a cell is open when its centre lies in any floor rectangle
            // and in no wall, otherwise it stays rock.
            const bool floor = std::any_of(level.floors.begin(), level.floors.end(),
                                           [&](const auto& r) { return cellInside(cx, cz, r); });
            const bool wall = std::any_of(level.walls.begin(), level.walls.end(),
                                          [&](const auto& r) { return cellInside(cx, cz, r); });
            cells_[static_cast<size_t>(j) * columns() + i] = floor && !wall ? Cell::Floor : Cell::Rock;
        }
    }
    // Pits are set after the floor pass, so a pool overrides walls and rock alike; a cell already
    // made pit by an earlier pool does not count as rock here.
    for (const auto& pool : level.pools) {
        const auto r = level.poolFootprint(pool);
        bool overRock = false;
        for (int j = 0; j < rows(); ++j) {
            for (int i = 0; i < columns(); ++i) {
                const float cx = 0.5f * (xs_[i] + xs_[i + 1]);
                const float cz = 0.5f * (zs_[j] + zs_[j + 1]);
                if (!cellInside(cx, cz, r)) {
                    continue;
                }
                Cell& c = cells_[static_cast<size_t>(j) * columns() + i];
                overRock = overRock || c == Cell::Rock;
                c = Cell::Pit;
            }
        }
        if (overRock) {
            poolProblems_.push_back("line " + std::to_string(pool.line) + ": the pool at " +
                                    describe(pool.position) + " is not entirely over open floor");
        }
    }
}

LevelGrid::Cell LevelGrid::cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns() || row >= rows()) {
        return Cell::Rock;
    }
    return cells_[static_cast<size_t>(row) * columns() + column];
}

// upper_bound finds the first edge above x, so the column is the one whose left edge is at or
// below x; with xs = {0, 2, 5}, x = 2 gives column 1 and x = 5 gives 2, clamped to 1.
LevelGrid::Cell LevelGrid::at(float x, float z) const {
    if (x < xs_.front() || x > xs_.back() || z < zs_.front() || z > zs_.back()) {
        return Cell::Rock;
    }
    const int i = static_cast<int>(std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin()) - 1;
    const int j = static_cast<int>(std::upper_bound(zs_.begin(), zs_.end(), z) - zs_.begin()) - 1;
    return cell(std::min(i, columns() - 1), std::min(j, rows() - 1));
}

bool LevelGrid::open(const LevelDescription::Rect& rect) const {
    for (int j = 0; j < rows(); ++j) {
        for (int i = 0; i < columns(); ++i) {
            // Strict comparisons: a cell that only touches the rectangle along an edge does not
            // count, so a crate flush against a wall is still open.
            const bool overlaps =
                xs_[i] < rect.x1 && xs_[i + 1] > rect.x0 && zs_[j] < rect.z1 && zs_[j + 1] > rect.z0;
            if (overlaps && cell(i, j) == Cell::Rock) {
                return false;
            }
        }
    }
    return rect.x0 >= xs_.front() && rect.x1 <= xs_.back() && rect.z0 >= zs_.front() && rect.z1 <= zs_.back();
}

std::string LevelGrid::problems(const LevelDescription& level) const {
    std::string out;
    for (const auto& p : poolProblems_) {
        out += p + "\n";
    }
    // Points go through at(), so a spot exactly on an edge between two cells is judged by the cell
    // on the higher-coordinate side.
    auto onFloor = [&](const glm::vec3& p, const std::string& what) {
        if (at(p.x, p.z) != Cell::Floor) {
            out += what + " at " + describe(p) + " is not on open floor\n";
        }
    };
    onFloor(level.startPosition, "the start");
    onFloor(level.resetPosition, "the reset position");
    for (const auto& key : level.keys) {
        onFloor(key, "a key spawn");
    }
    const LevelDescription::Rect& e = level.exitArea;
    if (!open(e)) {
        out += "the exit area is not entirely open floor\n";
    }
    const glm::vec3 c = level.cratePosition;
    const glm::vec3 h = level.crateHalfExtents;
    // The crate's ground footprint is its centre plus and minus the half extents on x and z; its
    // height plays no part.
    if (!open(LevelDescription::Rect{c.x - h.x, c.z - h.z, c.x + h.x, c.z + h.z})) {
        out += "the crate at " + describe(c) + " overlaps rock\n";
    }
    return out;
}
