/*
 * Reads the text of a run record into a RunRecord and makes the texts that such lines hold. Parse
 * shows each line to a Reader, which takes the record's own lines; these are blanked and what is
 * left goes to InputScript::Parse, so one text carries both. Problems gather in the caller's error
 * list, and a record comes back only when none were added. Checks that need the whole record, such
 * as gaps between frames, run last. LastFrame and DeltaAt answer from the filled record and rely
 * on the frame order that the Reader enforces.
 */
#include "app/records/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/sim/SimSupport.h"
#include "engine/core/NumberText.h"
#include "progress/ProgressLimits.h"

namespace {

constexpr std::string_view kRecordWord = "record";
constexpr std::string_view kProgram = "gridfire";

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A line without its comment and line break.
std::string_view Content(std::string_view line) {
    // The cut is made at the first '#', even inside a quoted text, which is why JsonText never
    // writes that character as it is.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    // A carriage return is left only on a line without a comment; otherwise it went with the
    // comment.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The line from its n-th word on.
std::string_view From(std::string_view line, std::string_view word) {
    // The word must be a view into this very line, since its place is found by subtracting
    // pointers. The rest keeps its spaces, so a JSON text with blanks in it reaches the JSON
    // parser whole.
    return line.substr(static_cast<std::size_t>(word.data() - line.data()));
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    return sim::ParseNumber(std::string(text), out);
}

// Reads the record's own lines; every other line is the input script's.
class Reader {
public:
    Reader(RunRecord& record, std::string_view source) : record_(record), source_(source) {}

    // True when the line is the record's (read or reported); false leaves it to the script.
    bool Take(std::string_view line, int number, std::vector<std::string>& errors) {
        line_ = number;
        errors_ = &errors;
        const std::vector<std::string_view> words = engine::InputScript::Words(line);
        if (words.empty()) return false;
        const bool first = !sawRecord_;
        if (words[0] == kRecordWord) {
            if (!first) return Fail("the record line comes once, first");
            // Set before the line is checked, so a malformed record line gives one error instead
            // of one more for each line after it.
            sawRecord_ = true;
            if (words.size() != 3 || words[1] != kProgram)
                return Fail("the first line is \"record gridfire VERSION\"");
            record_.version = words[2];
            return true;
        }
        if (first) return Fail("a run record starts with its record line");
        const std::string_view verb = words[0];
        // Once reports a repeated line and returns false, which makes this true without reading
        // it: the line counts as taken and the first value stays. Start lines work the same way.
        if (verb == "seed") return !Once(sawSeed_, "seed") || ReadSeed(words);
        if (verb == "set") return ReadSetting(line, words);
        if (verb == "start") return !Once(sawStart_, "start") || ReadStart(words);
        if (verb == "save") return ReadSave(line, words);
        if (words.size() < 2) return false;
        const std::string_view what = words[1];
        // Stamped lines have their verb second, as in "f12 delta 0.016". Lines with another second
        // word are left to the script, which has stamped lines of its own.
        if (what != "delta" && what != "clock" && what != "end") return false;
        int64_t frame = 0;
        if (words[0].size() < 2 || words[0][0] != 'f' || !ParseWhole(words[0].substr(1), frame) ||
            frame < 0) {
            return Fail(std::string(what) + " lines are stamped with their frame, f<frame>");
        }
        // This covers only delta, clock and end lines. Scripted input after the end is found in
        // Parse, once the script has been read.
        if (record_.endFrame) return Fail("nothing follows the end line");
        // An equal frame is allowed, so a frame can have both a delta and a clock line. Frames
        // that never go back are what lets later code take the last entry of a list as its
        // highest.
        if (frame < lastFrame_)
            return Fail("the frames go back from f" + std::to_string(lastFrame_));
        lastFrame_ = frame;
        if (what == "delta") return ReadDelta(words, frame);
        if (what == "clock") return ReadClock(words, frame);
        if (words.size() != 2) return Fail("end takes nothing more");
        record_.endFrame = frame;
        return true;
    }

    // What a whole record must have.
    void Finish(std::vector<std::string>& errors) {
        errors_ = &errors;
        line_ = 0;
        if (!sawSeed_) Fail("the record has no seed line");
        if (!sawStart_) Fail("the record has no start line");
        if (!sawSave_) Fail("the record has no save line (save none when there was no save)");
    }

    // The highest frame stamped on a delta, clock or end line so far; scripted input does not
    // count here.
    int64_t LastFrame() const { return lastFrame_; }

private:
    // Returns true so that Take can return it directly: a faulty line still counts as the
    // record's, gets blanked, and is not reported a second time by the script's parser.
    bool Fail(const std::string& problem) {
        errors_->push_back(std::string(source_) + (line_ > 0 ? ":" + std::to_string(line_) : "") +
                           ": " + problem);
        return true;
    }
    // True the first time, and marks the line as seen; a repeat is reported and gives false.
    bool Once(bool& seen, const char* what) {
        if (seen) {
            Fail(std::string("the ") + what + " line comes once");
            return false;
        }
        seen = true;
        return true;
    }

    bool ReadSeed(const std::vector<std::string_view>& words) {
        if (words.size() != 2 || !ParseWhole(words[1], record_.seed))
            return Fail("seed takes a whole number");
        return true;
    }

    bool ReadSetting(std::string_view line, const std::vector<std::string_view>& words) {
        if (words.size() < 3) return Fail("set takes a key and a value");
        const std::optional<std::string> key = engine::InputScript::Unword(words[1]);
        // With exceptions off, text that is not JSON gives a discarded value, which is neither
        // string, boolean nor number and so ends in the last error below.
        const nlohmann::json value = nlohmann::json::parse(From(line, words[2]), nullptr, false);
        if (!key || key->empty()) return Fail(Quote(words[1]) + " is not a setting's key");
        if (!RunRecord::IsRecordedSetting(*key))
            return Fail("a record does not set " + *key + ": the replaying machine's own holds");
        // Settings are kept as plain text whatever their JSON type, so true and "true" are stored
        // alike. A string loses its quotes and escapes.
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_boolean()) {
            text = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            text = value.dump();
        } else {
            return Fail("set takes a JSON text, number, true or false after the key");
        }
        // A key set twice gives two entries, in the order of their lines.
        record_.settings.emplace_back(*key, std::move(text));
        return true;
    }

    bool ReadStart(const std::vector<std::string_view>& words) {
        using Kind = RunRecord::StartKind;
        RunRecord::Start& start = record_.start;
        if (words.size() == 2 && words[1] == "launch") {
            start.kind = Kind::Launch;
        } else if (words.size() == 2 && words[1] == "demo") {
            start.kind = Kind::Demo;
        } else if (words.size() == 3 && words[1] == "scene") {
            start.kind = Kind::Scene;
            std::optional<std::string> scene = engine::InputScript::Unword(words[2]);
            if (!scene || scene->empty()) return Fail(Quote(words[2]) + " is not a scene name");
            start.scene = std::move(*scene);
        } else if (words.size() == 3 && words[1] == "level") {
            start.kind = Kind::Level;
            // Level numbers start at 1 while the limit is an index, hence the + 1 on it.
            if (!ParseWhole(words[2], start.level) || start.level < 1 ||
                start.level > ProgressLimits::kMaxLevelIndex + 1)
                return Fail("start level takes a level number from 1 to " +
                            std::to_string(ProgressLimits::kMaxLevelIndex + 1));
        } else {
            return Fail("start takes launch, demo, scene NAME or level N");
        }
        return true;
    }

    bool ReadSave(std::string_view line, const std::vector<std::string_view>& words) {
        using State = RunRecord::SaveState;
        if (words.size() == 2 && (words[1] == "none" || words[1] == "unreadable")) {
            // "none" and "unreadable" describe the whole save, so neither may follow another save
            // line; the check below keeps values from following them.
            if (sawSave_) return Fail("save " + std::string(words[1]) + " stands alone");
            sawSave_ = true;
            record_.saveState = words[1] == "none" ? State::None : State::Unreadable;
            return true;
        }
        if (words.size() < 3) return Fail("save takes a key and a value, or none");
        // Once the state is Values, further value lines are welcome: each save line carries one
        // key.
        if (sawSave_ && record_.saveState != State::Values)
            return Fail("save values follow no save none or unreadable");
        sawSave_ = true;
        record_.saveState = State::Values;
        const std::optional<std::string> key = engine::InputScript::Unword(words[1]);
        if (!key || key->empty()) return Fail(Quote(words[1]) + " is not a save key");
        const nlohmann::json value = nlohmann::json::parse(From(line, words[2]), nullptr, false);
        RunRecord::SaveValue entry{*key, 0};
        if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
            value.get<int64_t>() <= INT32_MAX) {
            entry.value = static_cast<int32_t>(value.get<int64_t>());
        } else if (value.is_string()) {
            entry.value = value.get<std::string>();
        } else {
            return Fail("a saved value is a 32-bit whole number or a JSON text");
        }
        record_.save.push_back(std::move(entry));
        return true;
    }

    bool ReadDelta(const std::vector<std::string_view>& words, int64_t frame) {
        double seconds = 0;
        // A NaN is not less than 0, so the sign test alone would let it through; isfinite stops it
        // and infinity.
        if (words.size() != 3 || !ParseWhole(words[2], seconds) || !std::isfinite(seconds) ||
            seconds < 0) {
            return Fail("delta takes the frame's real time in seconds, 0 or more");
        }
        // A delta holds until the next delta line, so without one for frame 1 the first frames
        // would have no time of their own and DeltaAt would give 0 for them.
        if (record_.deltas.empty() && frame != 1)
            return Fail("the first delta line is for frame 1");
        // Looking at the last entry is enough, because Take has already refused frames that go
        // back.
        if (!record_.deltas.empty() && record_.deltas.back().frame == frame)
            return Fail("frame " + std::to_string(frame) + " has its delta already");
        record_.deltas.push_back({frame, seconds});
        return true;
    }

    bool ReadClock(const std::vector<std::string_view>& words, int64_t frame) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
        const std::string text =
            words.size() >= 4 ? std::string(words[2]) + " " + std::string(words[3]) : std::string();
        // The length is 10 for the date, 1 for the space and 15 for the time. It is checked
        // because sscanf's widths are upper limits and would also take fields with fewer digits; 7
        // is the number of fields read.
        const bool read =
            text.size() == 26 && std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%6d", &year,
                                             &month, &day, &hour, &minute, &second, &micros) == 7;
        std::optional<engine::DateTime> time =
            read ? engine::DateTime::FromFields(year, month, day, hour, minute, second, micros)
                 : std::nullopt;
        if (!time) {
            return Fail(
                "clock takes a local time, YYYY-MM-DD hh:mm:ss.uuuuuu, then the frame's "
                "later readings as microseconds from the one before (+12)");
        }
        record_.clock.push_back({frame, *time});
        for (std::size_t i = 4; i < words.size(); ++i) {
            int64_t step = 0;
            const std::string_view word = words[i];
            if (word.size() < 2 || (word[0] != '+' && word[0] != '-') ||
                !ParseWhole(word.substr(1), step)) {
                return Fail(Quote(word) + " is not a later reading: +N or -N microseconds");
            }
            // Each step counts from the reading before it, not from the first: a time ending in
            // .000100 followed by +12 +5 gives .000100, .000112 and .000117, all stored for the
            // same frame in this order.
            time = time->AddMicroseconds(word[0] == '-' ? -step : step);
            record_.clock.push_back({frame, *time});
        }
        return true;
    }

    RunRecord& record_;
    // A view, so the caller's text must outlive the reader.
    std::string_view source_;
    // Set by Take and Finish on entry; Fail must not run before one of them.
    std::vector<std::string>* errors_ = nullptr;
    int line_ = 0;
    int64_t lastFrame_ = 0;
    bool sawRecord_ = false;
    bool sawSeed_ = false;
    bool sawStart_ = false;
    bool sawSave_ = false;
};

// Calls `each(line, number)` for every line of the text, numbered from 1.
template <class Each>
void ForEachLine(std::string_view text, Each each) {
    int number = 0;
    std::size_t at = 0;
    // With <= an empty text still gives one empty line, and a text ending in a line break gives an
    // empty line after it. For "a\nb" the start goes 0, 2, 4, and 4 is past the size of 3, which
    // ends the loop.
    while (at <= text.size()) {
        const std::size_t newline = text.find('\n', at);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        each(text.substr(at, end - at), ++number, at, end);
        at = end + 1;
    }
}

// Whether every frame the record names follows a line no more than kMaxQuietFrames before it:
// the recorder writes one at least that often, so a frame further on (an end line at
// f9223372036854775807) would only make the replay run for ever.
bool ExplainsItsFrames(const RunRecord& record, std::string_view source,
                       std::vector<std::string>& errors) {
    std::vector<int64_t> frames;
    frames.reserve(record.deltas.size() + record.clock.size() + record.input.Commands().size() + 1);
    for (const RunRecord::Delta& delta : record.deltas) frames.push_back(delta.frame);
    for (const RunRecord::Reading& reading : record.clock) frames.push_back(reading.frame);
    for (const engine::InputScript::Command& command : record.input.Commands()) {
        if (command.at == engine::InputScript::Command::At::Frame) frames.push_back(command.frame);
    }
    if (record.endFrame) frames.push_back(*record.endFrame);
    // The frames come from separate lists, so they are sorted together before gaps are measured.
    // Several lines for one frame only give gaps of 0.
    std::sort(frames.begin(), frames.end());
    // Counting starts at frame 0, so the first named frame is held to the same limit.
    int64_t before = 0;
    for (const int64_t frame : frames) {
        if (frame - before > RunRecord::kMaxQuietFrames) {
            errors.push_back(std::string(source) + ": frame " + std::to_string(frame) + " comes " +
                             std::to_string(frame - before) +
                             " frames after the last line before it (frame " +
                             std::to_string(before) + "); a record has a line at least every " +
                             std::to_string(RunRecord::kMaxQuietFrames) +
                             " frames, so nothing in it explains that many");
            return false;
        }
        before = frame;
    }
    return true;
}

}  // namespace

bool RunRecord::Recognise(std::string_view text) {
    bool found = false;
    bool decided = false;
    // ForEachLine cannot be stopped early, so `decided` makes it pass over everything after the
    // first line with words on it. Only that line's first word counts; its version is not looked
    // at.
    ForEachLine(text, [&](std::string_view line, int, std::size_t, std::size_t) {
        if (decided) return;
        const std::vector<std::string_view> words = engine::InputScript::Words(line);
        if (words.empty()) return;
        decided = true;
        found = words[0] == kRecordWord;
    });
    return found;
}

std::optional<RunRecord> RunRecord::Parse(std::string_view whole, std::string_view source,
                                          std::vector<std::string>& errors) {
    RunRecord record;
    // The recorder ends every line it writes: a last line without its end was cut short (the
    // run crashed while writing it). It is left out, and so is the frame it belonged to.
    std::string_view text = whole;
    std::optional<int64_t> cutFrame;
    bool cut = false;
    if (!whole.empty() && whole.back() != '\n') {
        const std::size_t newline = whole.rfind('\n');
        const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
        const std::vector<std::string_view> words = engine::InputScript::Words(whole.substr(start));
        // An unfinished last line with no words on it loses nothing, so the text is then kept as
        // it is and the record does not count as cut.
        if (!words.empty()) {
            cut = true;
            text = whole.substr(0, start);
            int64_t frame = 0;
            // Only a stamp followed by more of its line is known to be whole.
            if (words.size() > 1 && words[0].size() > 1 && words[0][0] == 'f' &&
                ParseWhole(words[0].substr(1), frame) && frame >= 0) {
                cutFrame = frame;
            }
        }
    }
    Reader reader(record, source);
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t errorsBefore = errors.size();
    // The script reads what is left: the record's lines are blanked, so line numbers (and the
    // pointers of scripted presses, which follow them) stay as they are.
    std::string rest(text);
    ForEachLine(text, [&](std::string_view line, int number, std::size_t begin, std::size_t end) {
        if (reader.Take(Content(line), number, errors)) {
            // Spaces replace the line one for one and the line break stays, so every later offset
            // still fits.
            std::fill(rest.begin() + static_cast<std::ptrdiff_t>(begin),
                      rest.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        }
    });
    reader.Finish(errors);
    std::optional<engine::InputScript> script = engine::InputScript::Parse(rest, source, errors);
    if (errors.size() != errorsBefore || !script) return std::nullopt;
    for (const engine::InputScript::Command& command : script->Commands()) {
        if (record.endFrame && command.at == engine::InputScript::Command::At::Frame &&
            command.frame > *record.endFrame) {
            errors.push_back(std::string(source) + ":" + std::to_string(command.line) +
                             ": this input comes after the run's end, frame " +
                             std::to_string(*record.endFrame));
        }
    }
    // Checked again because the loop above may have added errors; it reports each late input
    // instead of stopping at the first.
    if (errors.size() != errorsBefore) return std::nullopt;
    record.input = std::move(*script);
    // The script has to be in the record by now, since its stamped commands count as lines that
    // explain a frame.
    if (!ExplainsItsFrames(record, source, errors)) return std::nullopt;
    // An end line that survived already settles the last frame, whatever was cut after it.
    if (cut && !record.endFrame) {
        const int64_t named = record.LastFrame();
        // Say the kept lines reach frame 40. A cut line stamped f40 gives 39, as that frame is
        // incomplete; one stamped f45 gives 40, the last frame named. Without a certain stamp the
        // cut line may belong to frame 40, so 39 is used. The 0 keeps a record that names no frame
        // from ending at -1.
        record.lastWholeFrame =
            std::max<int64_t>(0, cutFrame ? std::min(named, *cutFrame - 1) : named - 1);
    }
    return record;
}

// An end line decides first, then the last whole frame of a cut record; otherwise it is the
// highest frame named. The last delta and clock entries are enough for that, as both lists are in
// frame order, while the commands are searched in full. A record that names no frame gives 0.
int64_t RunRecord::LastFrame() const {
    if (endFrame) return *endFrame;
    if (lastWholeFrame) return *lastWholeFrame;
    int64_t last = deltas.empty() ? 0 : deltas.back().frame;
    if (!clock.empty()) last = std::max(last, clock.back().frame);
    for (const engine::InputScript::Command& command : input.Commands()) {
        if (command.at == engine::InputScript::Command::At::Frame)
            last = std::max(last, command.frame);
    }
    return last;
}

double RunRecord::DeltaAt(int64_t frame) const {
    // The last delta line at or before the frame.
    auto after = std::upper_bound(deltas.begin(), deltas.end(), frame,
                                  [](int64_t f, const Delta& d) { return f < d.frame; });
    // With deltas for frames 1 and 5, frame 4 gets the one from frame 1 and frame 5 its own. Frame
    // 0, or a record without deltas, gives 0.
    return after == deltas.begin() ? 0.0 : std::prev(after)->seconds;
}

// ReadSetting refuses the keys named here and lets all others through, known or not, so a new
// setting that must stay the replaying machine's own has to be added to this list.
bool RunRecord::IsRecordedSetting(std::string_view key) {
    return key != "dataDir" && key != "assetsDir" && key != "fontPath" && key != "savePassword";
}

std::string RunRecord::NumberText(double value) {
    char buffer[32];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    // The text ends at result.ptr, so the string is built from that range and needs no terminating
    // zero.
    return std::string(buffer, result.ptr);
}

void RunRecord::AppendClockText(std::string& out, engine::DateTime time) {
    char buffer[40];
    // The zero padding matters: a four-digit year gives exactly the 26 characters that ReadClock
    // insists on.
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%06d",
                                     time.Year(), time.Month(), time.Day(), time.Hour(),
                                     time.Minute(), time.Second(), time.Microsecond());
    // snprintf returns a negative number on failure; nothing is appended then, instead of a huge
    // length after the cast.
    out.append(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

std::string RunRecord::JsonText(const std::variant<int32_t, std::string>& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    // Control characters come out escaped; '#' would start a comment.
    std::string json = nlohmann::json(std::get<std::string>(value))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The escaped form is still the same JSON text, so parsing turns it back into '#'. Bytes that
    // are not valid UTF-8 were replaced by the dump above instead of making it throw, so those do
    // not come back as they were.
    std::string safe;
    safe.reserve(json.size());
    for (char c : json) {
        if (c == '#') {
            safe += "\\u0023";
        } else {
            safe += c;
        }
    }
    return safe;
}

// Gives what follows the word "start" on its line, in the forms ReadStart accepts. The scene name
// goes through Word because ReadStart undoes that with Unword.
std::string RunRecord::StartText(const Start& start) {
    switch (start.kind) {
        case StartKind::Demo:
            return "demo";
        case StartKind::Scene:
            return "scene " + engine::InputScript::Word(start.scene);
        case StartKind::Level:
            return "level " + std::to_string(start.level);
        case StartKind::Launch:
            break;
    }
    return "launch";
}
