/*
 * Runs work on up to eight threads. hardware_concurrency may report 0, so it is clamped to 1–8.
 * Helpers take firsts 1 to workers-1 and the caller takes 0, then the caller joins them all.
 */
#include "render/SplitWork.h"

#include <algorithm>
#include <thread>
#include <vector>

void splitWork(const std::function<void(std::size_t first, std::size_t stride)>& work) {
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> helpers;
    for (std::size_t first = 1; first < workers; ++first)
        helpers.emplace_back(work, first, workers);
    work(0, workers);
    for (std::thread& helper : helpers)
        helper.join();
}
