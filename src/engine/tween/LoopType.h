#pragma once
// How a looping tween starts each run after the first: from its start again, or back the way
// it came.

namespace engine {

enum class LoopType { Restart, Yoyo };

}  // namespace engine
