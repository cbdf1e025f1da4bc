#pragma once
// Runs the gridfire program for its options: settings, the window or the offscreen surface,
// the engine with its scenes, the frame loop with its pacing, screenshots and the quit.

#include "app/program/AppOptions.h"

class AppRunner {
public:
    // A headless run without --frames or --seconds stops after this many frames.
    static constexpr int64_t kDefaultHeadlessFrames = 600;

    // The process's exit code: 0 for a run that ended normally.
    static int Run(const AppOptions& options);
};
