// Cost of one frame of the particle fountain's CPU update (400 particles) and the heap allocations
// it makes, counted by replacing the global allocation functions. The GL upload is not included.

#include "CountedAllocations.h"
#include "game/ParticleSimulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    constexpr int kFrames = 100000;
    constexpr int kRuns = 7;
    constexpr float kDeltaTime = 1.0f / 60.0f;
    static ParticleArray particles{};
    GameRandom random(1);

    std::vector<double> nanosecondsPerFrame;
    nanosecondsPerFrame.reserve(kRuns);
    long allocationsDuringUpdates = 0;
    for (int run = 0; run < kRuns; ++run) {
        const long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            advanceParticles(particles, kDeltaTime, random);
        const auto end = std::chrono::steady_clock::now();
        allocationsDuringUpdates += allocations.load() - before;
        nanosecondsPerFrame.push_back(std::chrono::duration<double, std::nano>(end - start).count() /
                                      kFrames);
    }
    std::sort(nanosecondsPerFrame.begin(), nanosecondsPerFrame.end());
    // Keeps the simulation's results observable so the loop is not optimised away.
    float checksum = 0.0f;
    for (const Particle& particle : particles)
        checksum += particle.position.y;
    std::printf("Particle update (%zu particles): median %.0f ns per frame over %d runs of %d frames; "
                "%ld heap allocations during updates (checksum %.3f)\n",
                particles.size(), nanosecondsPerFrame[kRuns / 2], kRuns, kFrames, allocationsDuringUpdates,
                static_cast<double>(checksum));
    return allocationsDuringUpdates == 0 ? 0 : 1;
}
