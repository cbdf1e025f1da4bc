// The libFuzzer entry of one target, chosen by GRIDFIRE_FUZZ_TARGET at build time.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTarget.h"
#include "content/GameContent.h"
#include "engine/core/Log.h"

namespace {
const FuzzTarget* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game logs every refusal; millions of them would only slow the fuzzing down.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // The game's sounds, looks and layers, for the targets that run the game.
    GameContent::Install();
    g_target = FuzzTarget::Find(GRIDFIRE_FUZZ_TARGET);
    if (g_target == nullptr) FuzzFault("no such target: " GRIDFIRE_FUZZ_TARGET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
