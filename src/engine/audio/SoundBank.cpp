/*
 * Renders sounds into a fixed table and publishes each through its atomic ready flag. A sound goes
 * through the synthesiser's steps, then through a finisher that scales it and builds its envelope.
 * With threads, one worker runs phases (effects, music, then the on-demand queue) and shares the
 * first two with short-lived helpers; without them, RenderSlice advances a single job on the
 * caller's thread. The mutex guards the queue and the worker's progress flags, while the sample
 * data relies on the ready flags alone.
 */
#include "engine/audio/SoundBank.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The calling thread at the lowest niceness (Linux gives each thread its own): on a core the
// game shares, its frames run first and the rendering takes what they leave. (Not SCHED_IDLE:
// on a machine busy on every core that would stall the sounds outright.)
void YieldToTheGame() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

}  // namespace

SoundBank& SoundBank::Shared() {
    static SoundBank bank(kThreads);
    return bank;
}

SoundBank::SoundBank(bool threads) : threads_(threads && kThreads) {}

SoundBank::~SoundBank() {
    // Set before joining: rendering checks it between steps, so the join waits for about one step
    // per thread, not for the whole list.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

// Normalises a rendered sound to its peak and turns it into 16-bit samples with their
// envelope, a run of samples at a time.
class SoundFinisher {
public:
    SoundFinisher(SoundId sound, std::vector<float> raw) : sound_(sound), raw_(std::move(raw)) {
        data_.samples.resize(raw_.size());
        // Rounds up, so a last partial block still gets an envelope entry.
        blocks_.assign((raw_.size() + SoundData::kEnvelopeBlock - 1) / SoundData::kEnvelopeBlock,
                       0.0f);
    }

    // True once done.
    bool Step() {
        // Bounds the work of one call. The samples are passed over twice, first for the peak and
        // then to convert, so 100000 samples take four calls: 65536 and 34464, twice.
        constexpr size_t kStepSamples = 65536;
        const size_t end = std::min(raw_.size(), at_ + kStepSamples);
        if (!scaled_) {
            for (; at_ < end; ++at_) peak_ = std::max(peak_, std::fabs(raw_[at_]));
            if (at_ < raw_.size()) return false;
            // A raw peak of 0.5 with a wanted peak of 0.25 gives a scale of 0.5. A silent sound
            // gets 0 rather than a division by zero.
            scale_ = peak_ > 0 ? InfoOf(sound_).peak / peak_ : 0.0f;
            scaled_ = true;
            // The second pass starts again from the first sample.
            at_ = 0;
            // An empty sound has nothing to convert, so it is finished here.
            return raw_.empty() ? Envelope() : false;
        }
        for (; at_ < end; ++at_) {
            const float value = std::clamp(raw_[at_] * scale_, -1.0f, 1.0f);
            data_.samples[at_] = static_cast<int16_t>(std::lround(value * 32767.0f));
            float& block = blocks_[at_ / SoundData::kEnvelopeBlock];
            block = std::max(block, std::fabs(value));
        }
        return at_ < raw_.size() ? false : Envelope();
    }

    // Moves the result out, so call it once, after Step has returned true.
    SoundData Take() { return std::move(data_); }

private:
    // Each entry becomes the largest of its own block and up to three on either side, so the
    // envelope rises before a loud block and falls after it. At the ends the window is cut short:
    // entry 0 looks at blocks 0 to 3.
    bool Envelope() {
        constexpr size_t kReach = 3;
        data_.envelope.resize(blocks_.size());
        for (size_t i = 0; i < blocks_.size(); ++i) {
            const size_t from = i >= kReach ? i - kReach : 0;
            const size_t to = std::min(blocks_.size(), i + kReach + 1);
            data_.envelope[i] = *std::max_element(blocks_.begin() + from, blocks_.begin() + to);
        }
        return true;
    }

    SoundId sound_;
    std::vector<float> raw_;
    SoundData data_;
    std::vector<float> blocks_;
    float peak_ = 0;
    float scale_ = 0;
    bool scaled_ = false;
    size_t at_ = 0;
};

// One sound of the sliced rendering: the synthesiser's steps, then the finisher's.
struct SoundBank::Job {
    explicit Job(SoundId s) : sound(s), synth(SoundCatalogue::ScoreOf(s)) {}

    bool Step() {
        if (!finisher) {
            // The step that ends the synthesis still returns false, so a true result means that
            // the finisher exists and holds the whole sound.
            if (synth.Step()) finisher.emplace(sound, synth.Take());
            return false;
        }
        return finisher->Step();
    }

    SoundId sound;
    SynthJob synth;
    std::optional<SoundFinisher> finisher;
};

// Runs every step on the calling thread and touches no bank's state.
SoundData SoundBank::Render(SoundId sound) {
    SoundFinisher finisher(sound, Synth::Render(SoundCatalogue::ScoreOf(sound)));
    while (!finisher.Step()) {
    }
    return finisher.Take();
}

void SoundBank::Prepare(bool music) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Slices render everything in turn: a browser always plays.
    musicWanted_ = musicWanted_ || music || !threads_;
    // Nothing to start if slices do the work, a worker is running (it rereads musicWanted_ between
    // phases) or all that is wanted is done. A later call that first asks for music gets past this
    // once an effects-only worker has ended.
    if (prepared_ && (!threads_ || working_ || !musicWanted_ || musicDone_)) return;
    if (!prepared_) started_ = std::chrono::steady_clock::now();
    prepared_ = true;
    if (threads_) StartWorker();
}

void SoundBank::StartWorker() {
    // The last worker has finished (or there was none): it is joined before the next starts.
    if (worker_.joinable()) worker_.join();
    working_ = true;
    worker_ = std::thread([this] { RenderAll(); });
}

bool SoundBank::RenderUnlessStopped(SoundId sound) {
    Job job(sound);
    while (!job.Step()) {
        if (stop_) return false;
    }
    const auto i = static_cast<size_t>(sound);
    data_[i] = job.finisher->Take();
    // The release store comes after the data is written and pairs with the acquire in Ready, so a
    // reader that sees true also sees the finished samples.
    ready_[i].store(true, std::memory_order_release);
    return true;
}

void SoundBank::Request(SoundId sound) {
    if (!InfoOf(sound).onDemand) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto i = static_cast<size_t>(sound);
    // The mark is never cleared, so a sound enters the queue at most once.
    if (requested_[i]) return;
    requested_[i] = true;
    queue_.push_back(sound);
    // Wakes the sliced rendering, which stops looking for work once idle.
    idle_ = false;
    if (!prepared_) started_ = std::chrono::steady_clock::now();
    prepared_ = true;
    if (threads_ && !working_) StartWorker();
}

bool SoundBank::StartNextJob() {
    // Reaching the end of the inner loop means that no sound of that kind is left, so its done
    // flag can be set. The queue is looked at only after both kinds.
    for (bool music : {false, true}) {
        for (int i = 0; i < SoundCatalogue::Count(); ++i) {
            const auto sound = static_cast<SoundId>(i);
            const SoundInfo& info = InfoOf(sound);
            if (info.music != music || info.onDemand || ready_[i].load(std::memory_order_relaxed))
                continue;
            job_ = std::make_unique<Job>(sound);
            return true;
        }
        // Every effect is in before the first step of the music.
        std::lock_guard<std::mutex> lock(mutex_);
        // This runs again each time a later job is looked for; the check keeps the first time
        // measured.
        if (!effectsDone_) {
            effectsDone_ = true;
            effectsMs_ = MillisecondsSince(started_);
        }
        if (music) musicDone_ = true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_.empty()) {
        job_ = std::make_unique<Job>(queue_.front());
        queue_.erase(queue_.begin());
        return true;
    }
    idle_ = true;
    return false;
}

void SoundBank::RenderSlice(double seconds) {
    if (threads_) return;
    if (!prepared_ || idle_) return;
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds));
    // The clock is read after a step, so even a zero budget makes progress.
    do {
        if (!job_ && !StartNextJob()) break;
        if (job_->Step()) {
            const auto i = static_cast<size_t>(job_->sound);
            data_[i] = job_->finisher->Take();
            ready_[i].store(true, std::memory_order_release);
            job_.reset();
        }
    } while (std::chrono::steady_clock::now() < until);
    longestSliceMs_ = std::max(longestSliceMs_, MillisecondsSince(start));
}

void SoundBank::RenderAll() {
    YieldToTheGame();
    // Each worker takes the next sound still to do; the effects come first, the loops last.
    auto renderFrom = [this](std::atomic<int>& next, bool music) {
        YieldToTheGame();
        // The shared atomic counter hands each index to just one thread, so no two render the same
        // sound.
        for (int i = next++; i < SoundCatalogue::Count() && !stop_; i = next++) {
            const auto sound = static_cast<SoundId>(i);
            const SoundInfo& info = InfoOf(sound);
            if (info.music != music || info.onDemand || ready_[i].load(std::memory_order_relaxed))
                continue;
            if (!RenderUnlessStopped(sound)) return;
        }
    };
    // hardware_concurrency may return 0, which counts as two cores here. Two cores give one
    // helper, eight give three, and this thread renders beside them.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned helpers = std::min(3u, cores - 1);
    for (;;) {
        bool music = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // What is wanted and not done yet, effects first, then the music, then what was
            // asked for on demand; more may be asked for while a phase renders.
            const bool musicLeft = musicWanted_ && !musicDone_;
            // Deciding to end and clearing working_ happen under one lock, so a concurrent Prepare
            // or Request is either seen here or finds working_ false and starts a new worker.
            if (stop_ || (effectsDone_ && !musicLeft && queue_.empty())) {
                working_ = false;
                done_.notify_all();
                return;
            }
            if (effectsDone_ && !musicLeft) {
                const SoundId asked = queue_.front();
                queue_.erase(queue_.begin());
                // Released while rendering, so that callers of Prepare and Request are not held up
                // for a whole sound.
                lock.unlock();
                if (RenderUnlessStopped(asked)) {
                    std::lock_guard<std::mutex> relock(mutex_);
                    done_.notify_all();
                }
                continue;
            }
            music = effectsDone_;
        }
        std::atomic<int> next{0};
        std::vector<std::thread> pool;
        for (unsigned k = 0; k < helpers; ++k) pool.emplace_back(renderFrom, std::ref(next), music);
        renderFrom(next, music);
        // The helpers hold a reference to `next`, so they must end before it goes out of scope.
        for (std::thread& thread : pool) thread.join();
        std::lock_guard<std::mutex> lock(mutex_);
        // A stopped phase may have left sounds out, so it is not marked done; the next turn of the
        // loop exits.
        if (stop_) continue;
        if (music) {
            musicDone_ = true;
        } else {
            effectsDone_ = true;
            effectsMs_ = MillisecondsSince(started_);
        }
        done_.notify_all();
    }
}

// With threads it sleeps until the worker reports the phase; without them the caller renders in
// slices until the flag is set.
void SoundBank::Wait(bool music) {
    Prepare(music);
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

void SoundBank::WaitFor(SoundId sound) {
    if (InfoOf(sound).onDemand) {
        Request(sound);
    } else {
        Prepare(InfoOf(sound).music);
    }
    if (!threads_) {
        while (!Ready(sound)) RenderSlice(1.0);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // The worker notifies after a whole phase or an on-demand sound, so waiting for one effect can
    // last until all the effects are in.
    done_.wait(lock, [&] { return Ready(sound); });
}

}  // namespace engine
