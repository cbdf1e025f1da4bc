#pragma once
// Runs the gridfire program for its options: settings, the window or the offscreen surface,
// the engine with its scenes, the frame loop with its pacing, screenshots and the quit. One
// start-up for every platform: the desktop loops over Frame() itself, the browser calls it once
// per animation frame.

#include <memory>
#include <string>

#include "app/program/AppOptions.h"

namespace engine {
class Engine;
}

class AppRunner {
public:
    // A headless run without --frames or --seconds stops after this many frames.
    static constexpr int64_t kDefaultHeadlessFrames = 600;

    // The whole run; the process's exit code: 0 for a run that ended normally.
    static int Run(const AppOptions& options);

    // Set-up: everything up to the first frame. Null, with the exit code, when the run cannot
    // start (the reason is on standard error).
    static std::unique_ptr<AppRunner> Start(const AppOptions& options, int& exitCode);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // One frame: the window's events, the engine's frame, pacing (when this loop paces itself),
    // statistics and screenshots. False once the run is over; then call Finish.
    bool Frame();
    // Shutdown: the last screenshot, the quit, the record's end and the state report. The exit
    // code. Once.
    int Finish();

    // The browser paces by its animation frames: no sleeping.
    void SetSelfPaced(bool selfPaced);
    // Pauses the game as the window's focus loss does (a hidden tab, a page left).
    void PauseAsOnFocusLoss();
    // The focus is back; the play stays paused until the player resumes it.
    void ReturnFocus();
    // What --state-json would write now.
    std::string StateJson() const;
    engine::Engine& Engine();

private:
    struct Parts;
    explicit AppRunner(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
