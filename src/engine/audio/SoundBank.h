#pragma once
// The process's rendered sounds, shared by every engine. Preparing starts one thread that
// renders the effects (spread over a few cores) and then both music loops, so that making the
// sounds never holds up a frame; a sound asked for before it is ready is simply not heard. Once
// ready a sound never changes.

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/SoundData.h"

namespace engine {

class SoundBank {
public:
    static SoundBank& Shared();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Renders one sound now, normalised to its peak (tests, the sim tool).
    static SoundData Render(SoundId sound);

    // Starts the rendering, once; returns at once.
    void Prepare();
    bool Ready(SoundId sound) const {
        return ready_[static_cast<size_t>(sound)].load(std::memory_order_acquire);
    }
    // Only once Ready.
    const SoundData& Data(SoundId sound) const { return data_[static_cast<size_t>(sound)]; }
    // Prepare, then wait for every effect, or for the music too.
    void WaitForEffects();
    void WaitForMusic();
    // How long the effects took, from Prepare (0 until they are all ready).
    double EffectsMilliseconds() const { return effectsMs_.load(); }

private:
    SoundBank() = default;
    void RenderAll();
    void Wait(bool music);

    std::array<SoundData, SoundCatalogue::kMaxSounds> data_;
    std::array<std::atomic<bool>, SoundCatalogue::kMaxSounds> ready_{};
    std::mutex mutex_;
    std::condition_variable done_;
    bool effectsDone_ = false;
    bool musicDone_ = false;
    bool prepared_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<double> effectsMs_{0};
    std::thread worker_;
};

}  // namespace engine
