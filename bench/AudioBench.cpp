// The sound's cost to the game, through SDL2_mixer on SDL's dummy audio driver (a real device
// path without a sound card): what starting the sound adds before the first frame, how long the
// rendering takes in the background, and a busy frame of sound requests as a share of the 16.7 ms
// frame budget, with what it allocates.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameBenchMain.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/Sounds.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "platform/sdl/SdlAudioBackend.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::unique_ptr<platform::SdlAudioBackend> OpenDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = platform::SdlAudioBackend::Open(error);
    if (!device) state.SkipWithError(("no audio device: " + error).c_str());
    return device;
}

// Run first, in a fresh process: the main thread's part of starting the sound (opening the
// device, starting the render, handing over what is ready) and the first frame after it. The
// rendering itself runs on other threads; its times are reported beside.
void BM_SoundStartBeforeTheFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Engine engine;
        auto device = OpenDevice(state);
        if (!device) return;
        engine::AudioService& audio = engine::AudioService::Current();
        audio.Install(device.get());
        audio.PlayMusic(Sound::MenuMusic);
        engine.Frame(engine::Engine::kHeadlessFrame);
        state.counters["mainThreadMs"] = MillisecondsSince(start);

        engine::SoundBank::Shared().WaitForEffects();
        state.counters["effectsReadyMs"] = MillisecondsSince(start);
        engine::SoundBank::Shared().WaitForMusic();
        state.counters["musicReadyMs"] = MillisecondsSince(start);
        audio.Install(nullptr);
    }
}
BENCHMARK(BM_SoundStartBeforeTheFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The loudest frame of play: both muzzles firing, a hit, a kill, a blast every half second, a
// coin and a count-up tick, over the music, each frame.
void BM_BusySoundFrame(benchmark::State& state) {
    engine::Engine engine;
    auto device = OpenDevice(state);
    if (!device) return;
    engine::SoundBank::Shared().WaitForMusic();
    engine::AudioService& audio = engine::AudioService::Current();
    audio.Install(device.get());
    audio.PlayMusic(Sound::PlayMusic);
    const engine::PlayOptions field{.group = engine::SoundGroup::Field};
    int frame = 0;
    auto busyFrame = [&] {
        audio.Play(Sound::Shot, field);
        audio.Play(Sound::Shot, field);
        audio.Play(Sound::Hit, field);
        if (frame % 6 == 0) audio.Play(Sound::BlockDestroyed, field);
        if (frame % 30 == 0) audio.Play(Sound::BombBlast, field);
        if (frame % 4 == 0) audio.Play(Sound::Coin, field);
        if (frame % 3 == 0) audio.Play(Sound::CountTick);
        if (frame % 120 == 0)
            audio.PlayMusic(frame % 240 == 0 ? Sound::MenuMusic : Sound::PlayMusic);
        engine.Frame(engine::Engine::kHeadlessFrame);
        ++frame;
    };
    for (int i = 0; i < 300; ++i) busyFrame();
    // Counted around the frames alone, not the benchmark's own bookkeeping between batches.
    uint64_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        busyFrame();
        allocations += bench::Allocations() - before;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["budgetPercent"] = 100.0 * perFrame / kFrameBudgetSeconds;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["voices"] = audio.PlayingVoices();
    audio.Install(nullptr);
}
BENCHMARK(BM_BusySoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return GameBenchMain(argc, argv);
}
