#pragma once
// The process's rendered sounds, shared by every engine. Preparing starts one thread that
// renders the effects (spread over a few cores) and then both music loops, so that making the
// sounds never holds up a frame; a sound asked for before it is ready is simply not heard. Once
// ready a sound never changes. Where there are no threads (the browser), each frame renders a
// slice instead, effects first, then the music. The rendering threads run at the lowest
// priority, so on a core shared with the game its frames go first; a program that ends stops
// them between two steps of a sound instead of waiting for it. On-demand sounds
// (SoundInfo::onDemand) wait until asked for, then render after the rest, on the same thread
// or in the same slices.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/SoundData.h"
#include "engine/core/Threads.h"

namespace engine {

class SoundBank {
public:
    static constexpr bool kThreads = kHasThreads;
    // A frame's share of the rendering where there are no threads: the frame still makes 60 a
    // second on a phone while the sounds come in.
    static constexpr double kSliceSeconds = 0.008;

    static SoundBank& Shared();
    // The shared bank renders on a thread where there are threads; a bank of its own renders on
    // one or in slices, as asked (tests).
    explicit SoundBank(bool threads);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Renders one sound now, normalised to its peak (tests, the sim tool).
    static SoundData Render(SoundId sound);

    // Starts the rendering, once; returns at once. Without `music` a thread renders only the
    // effects until the music is asked for or waited for (a recording that nothing will play
    // needs none).
    void Prepare(bool music = true);
    bool Ready(SoundId sound) const {
        return ready_[static_cast<size_t>(sound)].load(std::memory_order_acquire);
    }
    // Only once Ready.
    const SoundData& Data(SoundId sound) const { return data_[static_cast<size_t>(sound)]; }
    // Asks for an on-demand sound, rendered after what is wanted before it; nothing for the
    // others or once asked.
    void Request(SoundId sound);
    // Prepare, then wait for every effect, or for the music too (not the on-demand sounds).
    void WaitForEffects();
    void WaitForMusic();
    // Prepare or Request, then wait until this one sound is ready.
    void WaitFor(SoundId sound);
    // How long the effects took, from Prepare (0 until they are all ready).
    double EffectsMilliseconds() const { return effectsMs_.load(); }

    // Without threads: renders steps until `seconds` have passed (at least one step), effects
    // first. Does nothing once everything is ready, or where a thread renders.
    void RenderSlice(double seconds);
    // The longest slice so far, in milliseconds (a step can outlast the slice it starts in).
    double LongestSliceMilliseconds() const { return longestSliceMs_; }

private:
    void RenderAll();
    // Starts the worker for what is wanted and not rendered yet, with the mutex held.
    void StartWorker();
    // Renders one sound step by step; nothing (and not ready) once stop_ is set.
    bool RenderUnlessStopped(SoundId sound);
    void Wait(bool music);
    // The next sound still to render without threads, effects first; false when none is left.
    bool StartNextJob();
    struct Job;

    const bool threads_;
    std::array<SoundData, SoundCatalogue::kMaxSounds> data_;
    std::array<std::atomic<bool>, SoundCatalogue::kMaxSounds> ready_{};
    // The on-demand sounds asked for, and those of them still to render, first asked first.
    std::array<bool, SoundCatalogue::kMaxSounds> requested_{};
    std::vector<SoundId> queue_;
    // Without threads: nothing left to render until the next Request.
    bool idle_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool effectsDone_ = false;
    bool musicDone_ = false;
    bool prepared_ = false;
    bool musicWanted_ = false;
    bool working_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<double> effectsMs_{0};
    std::thread worker_;
    // The sliced rendering's sound in progress.
    std::unique_ptr<Job> job_;
    double longestSliceMs_ = 0;
    std::chrono::steady_clock::time_point started_{};
};

}  // namespace engine
