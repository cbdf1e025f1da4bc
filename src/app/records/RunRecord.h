#pragma once
// A run record: what a run of gridfire started from and everything that came into it from
// outside, frame by frame, written in the scripted input format so that `--input` replays it
// exactly. docs/input.md describes the lines:
//
//   record gridfire 0.1.0                  the version that made it (the first line)
//   seed 1234                              the random seed
//   set culture "en"                       each setting but the folders, the font and the password
//   start level 3                          launch, demo, scene NAME or level N
//   save coins 120                         the save it began from (or save none)
//   f1 delta 0.016666666666666666          the real frame time from frame 1 on, until changed
//   f1 clock 2026-12-26 10:00:00.123456 +3 the frame's wall clock readings (later ones in us)
//   f5 down 0 540 1600                     the input, as in any script
//   f600 end                               the run's last frame

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/input/InputScript.h"

class RunRecord {
public:
    enum class StartKind { Launch, Demo, Scene, Level };
    struct Start {
        StartKind kind = StartKind::Launch;
        std::string scene;
        int level = 0;  // as the player numbers it, from 1
    };
    // What the save file held when the run began: nothing, the values the game read, or a file
    // that could not be read (the game played on defaults).
    enum class SaveState { None, Values, Unreadable };
    struct SaveValue {
        std::string key;
        std::variant<int32_t, std::string> value;
    };
    struct Reading {
        int64_t frame = 0;
        engine::DateTime time;
    };
    struct Delta {
        int64_t frame = 0;  // from this frame on, until the next one
        double seconds = 0;
    };

    std::string version;
    uint64_t seed = 0;
    std::vector<std::pair<std::string, std::string>> settings;
    Start start;
    SaveState saveState = SaveState::None;
    std::vector<SaveValue> save;
    std::vector<Delta> deltas;
    std::vector<Reading> clock;
    std::optional<int64_t> endFrame;
    // A record cut mid-line by a crash: the last frame known to be whole.
    std::optional<int64_t> lastWholeFrame;
    engine::InputScript input;

    // The recorder writes a line at least this often (a repeated delta line when nothing else
    // happens), and a record that names a frame further than this past its line before is
    // refused: its replay would run on with nothing in it to say why.
    static constexpr int64_t kMaxQuietFrames = 3600;

    // Whether the text is a record rather than a plain script: its first line holding anything
    // starts with "record".
    static bool Recognise(std::string_view text);
    // Every bad line is reported with the file and its number; nothing is returned then.
    static std::optional<RunRecord> Parse(std::string_view text, std::string_view source,
                                          std::vector<std::string>& errors);

    // The last frame the run played: its end line, else (a run that never finished, such as a
    // crash) the last frame any line names, or the last whole one of a record cut mid-line.
    int64_t LastFrame() const;
    // The real frame time of that frame (frames from 1).
    double DeltaAt(int64_t frame) const;

    // Whether a record carries that setting: not the recording machine's folders and font, nor
    // the save password. A record that sets one is refused, so that a record from elsewhere
    // never points a replay at files of its choosing.
    static bool IsRecordedSetting(std::string_view key);

    // The texts of the record's lines, for the writer and the reader to agree on.
    static std::string NumberText(double value);
    static void AppendClockText(std::string& out, engine::DateTime time);
    // A value as JSON on one line that no comment cuts short ('#' escaped).
    static std::string JsonText(const std::variant<int32_t, std::string>& value);
    static std::string StartText(const Start& start);
};
