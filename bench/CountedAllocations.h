#pragma once

// Counts the program's heap allocations by replacing the global allocation functions, so that a
// benchmark can say how many allocations a loop makes: read `allocations` before and after it.
// Include it in one source file of a program only: a program has one set of allocation functions.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
