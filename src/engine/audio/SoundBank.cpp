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
    static SoundBank bank;
    return bank;
}

SoundBank::~SoundBank() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

SoundData SoundBank::Render(SoundId sound) {
    const std::vector<float> raw = Synth::Render(SoundCatalogue::ScoreOf(sound));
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
    worker_ = std::thread([this] { RenderAll(); });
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
