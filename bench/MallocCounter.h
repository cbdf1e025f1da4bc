#pragma once
// Counts every malloc, calloc and realloc of a benchmark program, C libraries' included (SDL
// makes its scratch surfaces with them), so a loop can show what it allocates. Include it in
// exactly one source file of a program, and not with AllocationCounter.h: it replaces the C
// library's allocation entry points, which operator new reaches too.

#include <cstddef>
#include <cstdint>

// glibc's own allocator under malloc, which the counter wraps.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace bench {
inline uint64_t g_mallocCount = 0;
inline uint64_t Mallocs() {
    return g_mallocCount;
}
}  // namespace bench

extern "C" {
[[gnu::noinline]] void* malloc(size_t size) {
    ++bench::g_mallocCount;
    return __libc_malloc(size);
}
[[gnu::noinline]] void* calloc(size_t count, size_t size) {
    ++bench::g_mallocCount;
    return __libc_calloc(count, size);
}
[[gnu::noinline]] void* realloc(void* block, size_t size) {
    ++bench::g_mallocCount;
    return __libc_realloc(block, size);
}
[[gnu::noinline]] void free(void* block) {
    __libc_free(block);
}
}
