#pragma once

#include "level/LevelDescription.h"

#include <string>
#include <vector>

// The level's ground plan cut into rectangular cells along every x and z where a floor, wall or
// pit edge lies, so that each cell is wholly rock, open floor or lava pit. The maze mesh, the
// lightmap and the map are all built from these cells, which keeps them in step with each other.
//
// Column i spans x from xs()[i] to xs()[i + 1], row j spans z from zs()[j] to zs()[j + 1] (metres).
// Everything outside the grid is rock.
class LevelGrid {
  public:
    enum class Cell { Rock, Floor, Pit };

    explicit LevelGrid(const LevelDescription& level);

    const std::vector<float>& xs() const { return xs_; }
    const std::vector<float>& zs() const { return zs_; }
    int columns() const { return static_cast<int>(xs_.size()) - 1; }
    int rows() const { return static_cast<int>(zs_.size()) - 1; }

    // Cell by index; indices outside the grid are rock.
    Cell cell(int column, int row) const;
    // Cell that holds the ground-plane point (x, z); points outside the grid are rock.
    Cell at(float x, float z) const;

    // Whether every point of the rectangle lies on open floor or pit (no rock at all).
    bool open(const LevelDescription::Rect& rect) const;

    // Problems a designer must fix before the level can be built (a pool partly over rock, a key or
    // the start inside a wall, ...), one message per line naming the statement's line where known.
    // Empty when the level is sound.
    std::string problems(const LevelDescription& level) const;

  private:
    std::vector<float> xs_;
    std::vector<float> zs_;
    std::vector<Cell> cells_; // row-major: cells_[row * columns() + column]
    std::vector<std::string> poolProblems_;
};
