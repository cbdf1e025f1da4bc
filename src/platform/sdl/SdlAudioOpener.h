#pragma once
// Opens the window's sound device on a thread of its own: finding the device (SDL's ALSA
// driver waits on its hotplug thread, a sound server may be slow to answer) never holds up a
// frame. The game plays silent until the device is there, then takes it at the start of a
// frame.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/SdlAudioBackend.h"

namespace platform {

class SdlAudioOpener {
public:
    SdlAudioOpener() = default;
    // Waits for an opening still under way.
    ~SdlAudioOpener();
    SdlAudioOpener(const SdlAudioOpener&) = delete;
    SdlAudioOpener& operator=(const SdlAudioOpener&) = delete;

    // Starts opening the device, once.
    void Start();
    bool Started() const { return thread_.joinable() || done_ || finished_.load(); }
    // Once the opening has ended: true the first time, with the device (or null, with `error`
    // saying why there is none); false while it is under way or after it has been taken.
    bool Take(std::unique_ptr<SdlAudioBackend>& device, std::string& error);

private:
    std::thread thread_;
    std::atomic<bool> finished_{false};
    bool done_ = false;
    std::unique_ptr<SdlAudioBackend> device_;
    std::string error_;
};

}  // namespace platform
