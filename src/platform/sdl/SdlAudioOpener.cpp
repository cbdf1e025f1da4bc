/*
 * Opens the sound device once, on a worker thread or in place where there are no threads, and
 * hands the result over once. The release store of finished_ comes after device_ and error_ are
 * written, so the acquire load in Take makes both safe to read.
 */
#include "platform/sdl/SdlAudioOpener.h"

#include "engine/core/Threads.h"

namespace platform {

SdlAudioOpener::~SdlAudioOpener() {
    if (thread_.joinable()) thread_.join();
}

void SdlAudioOpener::Start() {
    if (Started()) return;
    if constexpr (!engine::kHasThreads) {
        // No thread to open it on (the browser, where opening does not wait): now.
        device_ = SdlAudioBackend::Open(error_);
        finished_.store(true, std::memory_order_release);
        return;
    }
    thread_ = std::thread([this] {
        device_ = SdlAudioBackend::Open(error_);
        finished_.store(true, std::memory_order_release);
    });
}

bool SdlAudioOpener::Take(std::unique_ptr<SdlAudioBackend>& device, std::string& error) {
    if (done_ || !finished_.load(std::memory_order_acquire)) return false;
    // The worker has stored its result, so this join waits only for the thread to exit.
    if (thread_.joinable()) thread_.join();
    done_ = true;
    device = std::move(device_);
    error = std::move(error_);
    return true;
}

}  // namespace platform
