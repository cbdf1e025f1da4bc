#pragma once
// Counts every allocation of a benchmark program, so that a loop can show what it allocates.
// Include it in exactly one source file of each program: it replaces the global operator new
// and delete. Not inlined, so the compiler never pairs a malloc and a free across the
// replacement.

#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline uint64_t g_allocationCount = 0;
inline uint64_t Allocations() {
    return g_allocationCount;
}
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++bench::g_allocationCount;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
