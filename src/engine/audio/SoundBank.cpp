#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

SoundBank& SoundBank::Shared() {
    static SoundBank bank(kThreads);
    return bank;
}

SoundBank::SoundBank(bool threads) : threads_(threads && kThreads) {}

SoundBank::~SoundBank() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

SoundData SoundBank::Render(SoundId sound) {
    return Finish(sound, Synth::Render(SoundCatalogue::ScoreOf(sound)));
}

SoundData SoundBank::RenderInSteps(SoundId sound) {
    SynthJob job(SoundCatalogue::ScoreOf(sound));
    while (!job.Step()) {
    }
    return Finish(sound, job.Take());
}

SoundData SoundBank::Finish(SoundId sound, const std::vector<float>& raw) {
    float peak = 0;
    for (float sample : raw) peak = std::max(peak, std::fabs(sample));
    const float scale = peak > 0 ? InfoOf(sound).peak / peak : 0.0f;

    SoundData data;
    data.samples.resize(raw.size());
    std::vector<float> blocks(
        (raw.size() + SoundData::kEnvelopeBlock - 1) / SoundData::kEnvelopeBlock, 0.0f);
    for (size_t i = 0; i < raw.size(); ++i) {
        const float value = std::clamp(raw[i] * scale, -1.0f, 1.0f);
        data.samples[i] = static_cast<int16_t>(std::lround(value * 32767.0f));
        float& block = blocks[i / SoundData::kEnvelopeBlock];
        block = std::max(block, std::fabs(value));
    }
    constexpr int kReach = 3;
    data.envelope.resize(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        const size_t from = i >= kReach ? i - kReach : 0;
        const size_t to = std::min(blocks.size(), i + kReach + 1);
        data.envelope[i] = *std::max_element(blocks.begin() + from, blocks.begin() + to);
    }
    return data;
}

void SoundBank::Prepare() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (prepared_) return;
    prepared_ = true;
    started_ = std::chrono::steady_clock::now();
    if (threads_) worker_ = std::thread([this] { RenderAll(); });
}

bool SoundBank::StartNextJob() {
    for (bool music : {false, true}) {
        for (int i = 0; i < SoundCatalogue::Count(); ++i) {
            const auto sound = static_cast<SoundId>(i);
            if (InfoOf(sound).music != music || ready_[i].load(std::memory_order_relaxed)) continue;
            job_.emplace(SoundCatalogue::ScoreOf(sound));
            jobSound_ = i;
            return true;
        }
        // Every effect is in before the first step of the music.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!effectsDone_) {
            effectsDone_ = true;
            effectsMs_ = MillisecondsSince(started_);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    musicDone_ = true;
    return false;
}

void SoundBank::RenderSlice(double seconds) {
    if (threads_) return;
    if (!prepared_ || musicDone_) return;
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds));
    do {
        if (!job_ && !StartNextJob()) break;
        if (job_->Step()) {
            data_[jobSound_] = Finish(static_cast<SoundId>(jobSound_), job_->Take());
            ready_[jobSound_].store(true, std::memory_order_release);
            job_.reset();
        }
    } while (std::chrono::steady_clock::now() < until);
    longestSliceMs_ = std::max(longestSliceMs_, MillisecondsSince(start));
}

void SoundBank::RenderAll() {
    const auto start = std::chrono::steady_clock::now();
    // Each worker takes the next sound still to do; the effects come first, the loops last.
    auto renderFrom = [this](std::atomic<int>& next, bool music) {
        for (int i = next++; i < SoundCatalogue::Count() && !stop_; i = next++) {
            const auto sound = static_cast<SoundId>(i);
            if (InfoOf(sound).music != music) continue;
            data_[i] = Render(sound);
            ready_[i].store(true, std::memory_order_release);
        }
    };
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned helpers = std::min(3u, cores - 1);
    for (bool music : {false, true}) {
        std::atomic<int> next{0};
        std::vector<std::thread> pool;
        for (unsigned k = 0; k < helpers; ++k) pool.emplace_back(renderFrom, std::ref(next), music);
        renderFrom(next, music);
        for (std::thread& thread : pool) thread.join();
        std::lock_guard<std::mutex> lock(mutex_);
        if (music) {
            musicDone_ = true;
        } else {
            effectsDone_ = true;
            effectsMs_ = MillisecondsSince(start);
        }
        done_.notify_all();
    }
}

void SoundBank::Wait(bool music) {
    Prepare();
    if (!threads_) {
        while (!(music ? musicDone_ : effectsDone_)) RenderSlice(1.0);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return music ? musicDone_ : effectsDone_; });
}

void SoundBank::WaitForEffects() {
    Wait(false);
}

void SoundBank::WaitForMusic() {
    Wait(true);
}

}  // namespace engine
