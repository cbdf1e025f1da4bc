/*
 * Renders the sounds numbered below Sound::kCount on a thread each, then writes them one after
 * another as WAV files and prints a table of their lengths and levels. Run checks the arguments
 * and makes the folder first, so a bad call costs no rendering. The threads share two vectors with
 * one slot per sound, which the main thread reads only after joining them. A file that cannot be
 * written turns the exit status to 1, while the others are still tried.
 */
#include "app/sim/SimSounds.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "content/Sounds.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "game/GameSounds.h"

namespace {

// A level of 1.0 is 0 dB and 0.5 about -6.0 dB. Zero has no logarithm, so silence reads as -120
// and the column stays a number.
double Decibels(double level) {
    return level > 0 ? 20 * std::log10(level) : -120.0;
}

}  // namespace

int SimSounds::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path folder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An --out with nothing after it fails this test and is reported as a bad argument. Given
        // twice, the last folder counts.
        if (args[i] == "--out" && i + 1 < args.size()) {
            folder = args[++i];
        } else {
            err << "gridfire-sim: sounds takes --out DIR, not \"" << args[i] << "\"\n";
            return 2;
        }
    }
    if (folder.empty()) {
        err << "gridfire-sim: sounds needs --out DIR\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "gridfire-sim: cannot make " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // One sound a core: the loops take the longest.
    std::vector<engine::SoundData> sounds(Sound::kCount);
    std::vector<double> renderMs(Sound::kCount);
    std::vector<std::thread> workers;
    for (int i = 0; i < Sound::kCount; ++i) {
        // `i` is taken by value since the loop goes on changing it. The vectors have their full
        // size before the first thread starts, so each thread writes its own slot without a lock.
        workers.emplace_back([i, &sounds, &renderMs] {
            // Elapsed time, so it includes waiting for a core when there are more sounds than
            // cores.
            const auto start = std::chrono::steady_clock::now();
            sounds[i] = engine::SoundBank::Render(static_cast<engine::SoundId>(i));
            renderMs[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        });
    }
    for (std::thread& worker : workers) worker.join();

    char line[160];
    std::snprintf(line, sizeof line, "%-18s %8s %9s %9s %8s %8s %9s\n", "sound", "seconds",
                  "peak dB", "rms dB", "LUFS", "tp dB", "render ms");
    out << line;
    int status = 0;
    for (int i = 0; i < Sound::kCount; ++i) {
        const engine::SoundData& sound = sounds[i];
        const char* name = engine::NameOf(static_cast<engine::SoundId>(i));
        std::string error;
        if (!engine::WavFile::Write(folder / (std::string(name) + ".wav"), sound, error)) {
            err << "gridfire-sim: " << error << "\n";
            status = 1;
            continue;
        }
        double peak = 0;
        double sum = 0;
        std::vector<float> values(sound.samples.size());
        for (size_t s = 0; s < sound.samples.size(); ++s) {
            // A sample of -32768 gives -1.0 and one of 16384 gives 0.5.
            const double value = sound.samples[s] / 32768.0;
            values[s] = static_cast<float>(value);
            peak = std::max(peak, std::fabs(value));
            sum += value * value;
        }
        const double rms = sound.samples.empty() ? 0 : std::sqrt(sum / sound.samples.size());
        std::snprintf(line, sizeof line, "%-18s %8.3f %9.1f %9.1f %8.1f %8.1f %9.0f\n", name,
                      sound.Seconds(), Decibels(peak), Decibels(rms),
                      engine::Loudness::IntegratedLufs(values, engine::kAudioRate),
                      engine::Loudness::TruePeakDb(values), renderMs[i]);
        out << line;
    }
    // What a player hears goes on through the master bus: its gain and its limiter.
    std::snprintf(line, sizeof line,
                  "as rendered; the master bus adds %+.1f dB and limits at %.1f dBFS, for about "
                  "%.0f LUFS over the menu and over a played level\n",
                  engine::MasterBus::kGainDb, engine::MasterBus::kCeilingDb,
                  GameSounds::kTargetLufs);
    out << line;
    if (status == 0) out << "wrote " << Sound::kCount << " files to " << folder.string() << "\n";
    return status;
}
