#pragma once
// Plays a run record back: the settings, seed, start and save the run began from, each frame's
// real time and wall clock readings, and its input, so that the run comes out exactly as it
// was, headless or in the window, whichever it was recorded in.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/records/RunRecord.h"
#include "engine/core/DateTime.h"
#include "engine/storage/Config.h"

class RunReplay {
public:
    // Null with every problem when the text is not a record this version of the game replays.
    static std::unique_ptr<RunReplay> Parse(std::string_view text, const std::string& source,
                                            std::vector<std::string>& errors);

    const RunRecord& Record() const { return record_; }
    // The recorded settings, with the command line's own over them.
    engine::Config::Overrides Settings(const engine::Config::Overrides& commandLine) const;
    double Delta(int64_t frame) const { return record_.DeltaAt(frame); }
    // Known from the whole record, the input's frames included, before TakeInput hands them on.
    int64_t LastFrame() const { return lastFrame_; }
    // The wall clock as the recorded run read it, reading by reading. A reading the record does
    // not hold (the replay went another way) is logged once and answered with the last one.
    engine::DateTime ClockNow(int64_t frame);
    // The record's input, to play.
    engine::InputScript TakeInput() { return std::move(record_.input); }

private:
    explicit RunReplay(RunRecord record)
        : record_(std::move(record)), lastFrame_(record_.LastFrame()) {}
    void Diverged(int64_t frame);

    RunRecord record_;
    int64_t lastFrame_ = 0;
    std::size_t nextReading_ = 0;
    engine::DateTime lastReading_;
    bool diverged_ = false;
};
