#pragma once
// The main of the benchmarks that run the game: its content goes to the engine first, as in the
// game's own programs.

#include <benchmark/benchmark.h>

#include "content/GameContent.h"

inline int GameBenchMain(int argc, char** argv) {
    GameContent::Install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
