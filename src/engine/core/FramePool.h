#pragma once
// Recycles coroutine frames by size class, so that starting a routine per hit or per shot does
// not reach the heap once play has warmed up.

#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace engine
