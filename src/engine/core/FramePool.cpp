#include "engine/core/FramePool.h"

#include <new>
#include <vector>

namespace engine {
namespace {

// Sanitizer builds use the heap directly so that a use after free of a frame is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

std::vector<void*>& FreeList(std::size_t sizeClass) {
    static std::vector<void*> lists[kClasses];
    std::vector<void*>& list = lists[sizeClass];
    // Room for a field's worth of routines of one size, so freeing one never allocates.
    if (list.capacity() == 0) list.reserve(256);
    return list;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooling || sizeClass >= kClasses) return ::operator new(size);
    auto& list = FreeList(sizeClass);
    if (list.empty()) return ::operator new((sizeClass + 1) * kGranule);
    void* block = list.back();
    list.pop_back();
    return block;
}

void FramePool::Free(void* block, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooling || sizeClass >= kClasses) {
        ::operator delete(block);
        return;
    }
    FreeList(sizeClass).push_back(block);
}

}  // namespace engine
