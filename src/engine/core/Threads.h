#pragma once
// Whether this build can start threads: a browser page without cross-origin isolation has none,
// so what a thread does elsewhere is done on the main thread there (in slices, or at once).

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
