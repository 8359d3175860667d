#include "level/LightmapBaker.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <queue>

namespace {

constexpr int n = LightmapBaker::size;
constexpr float metresPerTexel = 2.0f * LevelDescription::worldHalfSize / n;

// Ambient occlusion: the share of rock within about a metre, from three box blurs of this radius
// (texels), which together approximate a Gaussian. `aoStrength` scales how dark rock makes it.
constexpr int aoBlurRadius = 8;
constexpr float aoStrength = 0.6f;

// Lava glow: full at the pit, `glowEdge` at its rim, then falling off by 1/e every `glowFalloff`
// metres of walkable distance, ignored beyond `glowReach`.
const glm::vec3 lavaColour(1.0f, 0.5f, 0.1f);
constexpr float glowEdge = 0.85f;
constexpr float glowFalloff = 1.5f;
constexpr float glowReach = 7.0f;

// Rock next to open floor copies it this many texels deep (more than bilinear filtering and the
// 4 x 4 compression blocks reach); deeper rock, which nothing shows, is a plain grey.
constexpr int rockFillDepth = 8;
const glm::vec3 deepRock(1.0f - aoStrength);

size_t at(int i, int j) {
    return static_cast<size_t>(j) * n + i;
}

// One horizontal then one vertical running-sum box blur; texels outside the map count as rock.
void boxBlur(std::vector<float>& v, int r) {
    std::vector<float> tmp(v.size());
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < n; ++line) {
            auto get = [&](int k) {
                if (k < 0 || k >= n) {
                    return 1.0f;
                }
                return pass == 0 ? v[at(k, line)] : v[at(line, k)];
            };
            float sum = 0.0f;
            for (int k = -r; k <= r; ++k) {
                sum += get(k);
            }
            for (int k = 0; k < n; ++k) {
                (pass == 0 ? tmp[at(k, line)] : tmp[at(line, k)]) = sum * norm;
                sum += get(k + r + 1) - get(k - r);
            }
        }
        v.swap(tmp);
    }
}

} // namespace

float LightmapBaker::texelCentre(int i) {
    return -LevelDescription::worldHalfSize + (static_cast<float>(i) + 0.5f) * metresPerTexel;
}

std::vector<unsigned char> LightmapBaker::bake(const LevelDescription& level, const LevelGrid& grid) {
    std::vector<LevelGrid::Cell> cells(static_cast<size_t>(n) * n);
    std::vector<float> rock(cells.size());
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            cells[at(i, j)] = grid.at(texelCentre(i), texelCentre(j));
            rock[at(i, j)] = cells[at(i, j)] == LevelGrid::Cell::Rock ? 1.0f : 0.0f;
        }
    }
    std::vector<float> occlusion = rock;
    for (int k = 0; k < 3; ++k) {
        boxBlur(occlusion, aoBlurRadius);
    }

    // Walkable distance (metres) from each pit over open texels, by Dijkstra on the 8-neighbourhood.
    std::vector<float> glow(cells.size(), 0.0f);
    for (const auto& pool : level.pools) {
        const auto footprint = level.poolFootprint(pool);
        std::vector<float> dist(cells.size(), glowReach);
        using Item = std::pair<float, size_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                if (footprint.contains(texelCentre(i), texelCentre(j))) {
                    dist[at(i, j)] = 0.0f;
                    queue.push({0.0f, at(i, j)});
                }
            }
        }
        while (!queue.empty()) {
            const auto [d, index] = queue.top();
            queue.pop();
            if (d > dist[index]) {
                continue;
            }
            const int i = static_cast<int>(index % n);
            const int j = static_cast<int>(index / n);
            for (int dj = -1; dj <= 1; ++dj) {
                for (int di = -1; di <= 1; ++di) {
                    const int ni = i + di;
                    const int nj = j + dj;
                    if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= n || nj >= n ||
                        cells[at(ni, nj)] == LevelGrid::Cell::Rock) {
                        continue;
                    }
                    const float step = (di != 0 && dj != 0 ? 1.41421356f : 1.0f) * metresPerTexel;
                    if (d + step < dist[at(ni, nj)]) {
                        dist[at(ni, nj)] = d + step;
                        queue.push({d + step, at(ni, nj)});
                    }
                }
            }
        }
        for (size_t k = 0; k < cells.size(); ++k) {
            if (dist[k] < glowReach) {
                const float g = dist[k] <= 0.0f ? 1.0f : glowEdge * std::exp(-dist[k] / glowFalloff);
                glow[k] = std::max(glow[k], g);
            }
        }
    }

    std::vector<glm::vec3> light(cells.size(), deepRock);
    std::deque<size_t> frontier;
    std::vector<int> depth(cells.size(), -1);
    for (size_t k = 0; k < cells.size(); ++k) {
        if (cells[k] != LevelGrid::Cell::Rock) {
            const float ao = 1.0f - aoStrength * occlusion[k];
            light[k] = glm::mix(glm::vec3(ao), lavaColour, glow[k]);
            depth[k] = 0;
            frontier.push_back(k);
        }
    }
    // Rock near the floor takes the value of the nearest open texel (breadth first, 4-neighbourhood).
    while (!frontier.empty()) {
        const size_t k = frontier.front();
        frontier.pop_front();
        if (depth[k] >= rockFillDepth) {
            continue;
        }
        const int i = static_cast<int>(k % n);
        const int j = static_cast<int>(k / n);
        const int ni[] = {i - 1, i + 1, i, i};
        const int nj[] = {j, j, j - 1, j + 1};
        for (int e = 0; e < 4; ++e) {
            if (ni[e] < 0 || nj[e] < 0 || ni[e] >= n || nj[e] >= n || depth[at(ni[e], nj[e])] >= 0) {
                continue;
            }
            depth[at(ni[e], nj[e])] = depth[k] + 1;
            light[at(ni[e], nj[e])] = light[k];
            frontier.push_back(at(ni[e], nj[e]));
        }
    }

    std::vector<unsigned char> rgba(cells.size() * 4);
    for (size_t k = 0; k < cells.size(); ++k) {
        const glm::vec3 c = glm::clamp(light[k], 0.0f, 1.0f);
        rgba[k * 4 + 0] = static_cast<unsigned char>(std::lround(c.r * 255.0f));
        rgba[k * 4 + 1] = static_cast<unsigned char>(std::lround(c.g * 255.0f));
        rgba[k * 4 + 2] = static_cast<unsigned char>(std::lround(c.b * 255.0f));
        rgba[k * 4 + 3] = 255;
    }
    return rgba;
}
