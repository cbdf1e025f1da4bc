/*
 * Checks a record and answers the replayed run from it. Parse gives null unless the text reads as
 * a record of this same version. ClockNow then hands out the recorded readings through
 * nextReading_, which only moves forward, so frames must be asked for in rising order.
 */
#include "app/records/RunReplay.h"

#include "app/program/AppVersion.h"
#include "engine/core/Log.h"

std::unique_ptr<RunReplay> RunReplay::Parse(std::string_view text, const std::string& source,
                                            std::vector<std::string>& errors) {
    std::optional<RunRecord> record = RunRecord::Parse(text, source, errors);
    if (!record) return nullptr;
    // Another version may build other scenes or levels from the same input: refused, not
    // replayed into something else.
    if (record->version != AppVersion::Number()) {
        errors.push_back(source + " was recorded by gridfire " + record->version +
                         "; this is gridfire " + AppVersion::Number() +
                         ", which replays only its own records");
        return nullptr;
    }
    std::unique_ptr<RunReplay> replay(new RunReplay(std::move(*record)));
    // A run that asks for the time before the first recorded reading gets that reading's time, not
    // a default one.
    if (!replay->record_.clock.empty()) replay->lastReading_ = replay->record_.clock.front().time;
    return replay;
}

// Command line values go in second, so they replace recorded ones with the same key.
engine::Config::Overrides RunReplay::Settings(const engine::Config::Overrides& commandLine) const {
    engine::Config::Overrides overrides;
    for (const auto& [key, value] : record_.settings) overrides[key] = value;
    for (const auto& [key, value] : commandLine) overrides[key] = value;
    return overrides;
}

// With readings at frames 3 and 5, a run that first asks in frame 5 skips the one at 3, has frame
// 3 reported and gets the reading at 5.
engine::DateTime RunReplay::ClockNow(int64_t frame) {
    const std::vector<RunRecord::Reading>& clock = record_.clock;
    // Readings of earlier frames that this run never asked for.
    if (nextReading_ < clock.size() && clock[nextReading_].frame < frame) {
        Diverged(clock[nextReading_].frame);
        while (nextReading_ < clock.size() && clock[nextReading_].frame < frame) ++nextReading_;
    }
    if (nextReading_ < clock.size() && clock[nextReading_].frame == frame) {
        lastReading_ = clock[nextReading_++].time;
    } else {
        // A reading of a later frame is left in place, so it is still there when the run reaches
        // that frame.
        Diverged(frame);
    }
    return lastReading_;
}

void RunReplay::Diverged(int64_t frame) {
    if (diverged_) return;
    diverged_ = true;
    engine::Log::Error(
        "Replay: the run reads the wall clock otherwise than the record from frame " +
        std::to_string(frame) + " on; it may not come out as it was");
}
