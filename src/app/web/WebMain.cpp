// The gridfire program in a browser: the same start-up as the desktop's, one frame per animation
// frame. The page (web/index.html) mounts the data folder from IndexedDB, takes the tab's lock
// and passes the arguments; this side tells the page when a frame's saves reached the folder,
// so it flushes them to IndexedDB at once.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "engine/audio/SoundBank.h"
#include "engine/storage/AtomicFile.h"

namespace {

std::unique_ptr<AppRunner> runner;
uint64_t flushedChanges = 0;
std::string stateText;

EM_JS(void, PageFlush, (), {
    if (Module.gridfireFlush) Module.gridfireFlush();
});

EM_JS(void, PageFirstFrame, (), {
    if (Module.gridfireFirstFrame) Module.gridfireFirstFrame();
});

EM_JS(void, PageEnded, (int code), {
    if (Module.gridfireEnded) Module.gridfireEnded(code);
});

void FlushIfChanged() {
    const uint64_t changes = engine::AtomicFile::DurableChanges();
    if (changes == flushedChanges) return;
    flushedChanges = changes;
    PageFlush();
}

void End() {
    const int code = runner->Finish();
    runner.reset();
    emscripten_cancel_main_loop();
    FlushIfChanged();
    PageEnded(code);
}

void Tick() {
    if (!runner) return;
    static bool first = true;
    if (!runner->Frame()) {
        End();
        return;
    }
    if (first) {
        first = false;
        PageFirstFrame();
    }
    FlushIfChanged();
}

}  // namespace

extern "C" {

// The state --state-json would write, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* gridfire_web_state() {
    stateText = runner ? runner->StateJson() : "null";
    return stateText.c_str();
}

// The tab is hidden or the page is left: no animation frames come while it is, so the pause
// that a lost focus makes, and what it saves, happen in a frame of their own now.
EMSCRIPTEN_KEEPALIVE void gridfire_web_hidden() {
    if (!runner) return;
    runner->PauseAsOnFocusLoss();
    Tick();
}

EMSCRIPTEN_KEEPALIVE void gridfire_web_shown() {
    if (runner) runner->ReturnFocus();
}

// How many writes have reached the data folder (the page flushes them to IndexedDB).
EMSCRIPTEN_KEEPALIVE double gridfire_web_durable_changes() {
    return static_cast<double>(engine::AtomicFile::DurableChanges());
}

// The longest frame's share of the sound rendering so far, in milliseconds (the budget page).
EMSCRIPTEN_KEEPALIVE double gridfire_web_longest_sound_slice() {
    return engine::SoundBank::Shared().LongestSliceMilliseconds();
}

EMSCRIPTEN_KEEPALIVE double gridfire_web_effects_ready_ms() {
    return engine::SoundBank::Shared().EffectsMilliseconds();
}
}

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "gridfire: %s\n", error.c_str());
        return 2;
    }
    int code = 0;
    runner = AppRunner::Start(options, code);
    if (!runner) {
        PageEnded(code);
        return code;
    }
    // The browser paces the frames: one per animation frame, never a sleep.
    runner->SetSelfPaced(false);
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
