#pragma once

#include <cstddef>
#include <functional>

// Start-up work split over the machine's cores (at most eight): work(first, stride) is called once for
// each first in [0, stride), at the same time on different threads, the calling thread taking 0, and
// splitWork returns when all are done. Each call takes every stride-th item from `first` on, so it
// must write only into what those items own.
void splitWork(const std::function<void(std::size_t first, std::size_t stride)>& work);
