// A run record as `gridfire --input` reads one: refused with its errors, or replayed for a few
// frames through the real input service, written again by the recorder and read back; the
// written record must replay into exactly the same events.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/records/RunRecorder.h"
#include "app/records/RunReplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/storage/AtomicFile.h"

namespace {

// Enough for presses, keys and window events to meet; a long record is not played through.
constexpr int64_t kMostFrames = 90;

// A flat copy of an input event with the frame it arrived in. The defaulted comparison takes the
// floats exactly, so a coordinate that changes at all between writing and reading counts as a
// difference.
struct Event {
    engine::Input::Kind kind;
    int64_t frame;
    int64_t pointer;
    float x;
    float y;
    std::string name;
    bool operator==(const Event&) const = default;
};

std::filesystem::path WrittenFile() {
    return FuzzScratch() / "written.record";
}

// Plays the replay's first frames in a bare engine; every event that reaches the game, in order.
std::vector<Event> Play(RunReplay& replay, RunRecorder* recorder) {
    std::vector<Event> events;
    // Each play gets an engine of its own, so that the second play does not start from what the
    // first one left behind.
    engine::Engine engine;
    // The wall clock answers from the record by frame number, not from the machine, so both plays
    // see the times the record gives. The source holds a reference to the replay, hence the
    // previous one is put back before returning.
    const engine::WallClock::Source previous = engine::WallClock::SetSource(
        [&replay] { return replay.ClockNow(engine::Time::FrameCount()); });
    engine::Input& input = engine::Input::Current();
    // The tap sees each event once and feeds both the list and the recorder, so the list returned
    // here and the written file describe the same events. It is set before the input starts
    // playing.
    input.SetTap([&](const engine::Input::Pending& event) {
        events.push_back({event.kind, engine::Time::FrameCount(), event.pointer, event.point.x,
                          event.point.y, event.name});
        if (recorder) recorder->Input(engine::Time::FrameCount(), event);
    });
    input.Play(replay.TakeInput());
    // A record ending at frame 12 plays 12 frames, one ending at frame 200 plays 90.
    const int64_t last = std::min(replay.LastFrame(), kMostFrames);
    while (engine.Clock().frameCount < last && !engine.QuitRequested()) {
        // The coming frame is one above the clock's count: at a count of 4, the delta of frame 5
        // is asked for. The recorder begins that frame before the engine runs it, so events tapped
        // during it are recorded under it.
        const int64_t frame = engine.Clock().frameCount + 1;
        if (recorder) recorder->BeginFrame(frame, replay.Delta(frame));
        engine.Frame(replay.Delta(frame));
    }
    // The end is the frame actually reached, which is earlier than the record's own last frame
    // when the limit or a quit request stopped the loop.
    if (recorder) recorder->End(engine.Clock().frameCount);
    // The tap refers to the local list and the caller's recorder, so it must be gone before this
    // function returns.
    input.SetTap(nullptr);
    engine::WallClock::SetSource(previous);
    return events;
}

}  // namespace

void FuzzRunRecord(std::string_view input) {
    // Input that is not a record at all is passed over here, without asking for an error message.
    if (!RunRecord::Recognise(input)) return;
    std::vector<std::string> errors;
    std::unique_ptr<RunReplay> replay = RunReplay::Parse(input, "fuzz.record", errors);
    if (!replay) {
        if (errors.empty()) FuzzFault("a record refused without an error");
        return;
    }
    if (replay->LastFrame() < 0) FuzzFault("a record ends before it starts");
    // Takes only what a record states before its frames. The frames and events are left out, since
    // the recorder writes those itself while the replay plays.
    const RunRecord header = [&] {
        RunRecord copy;
        copy.version = replay->Record().version;
        copy.seed = replay->Record().seed;
        copy.settings = replay->Record().settings;
        copy.start = replay->Record().start;
        copy.saveState = replay->Record().saveState;
        copy.save = replay->Record().save;
        return copy;
    }();

    std::string error;
    std::unique_ptr<RunRecorder> recorder = RunRecorder::Open({WrittenFile()}, error);
    if (!recorder) FuzzFault("no record could be written: " + error);
    recorder->Begin(header);
    const std::vector<Event> played = Play(*replay, recorder.get());
    // The recorder is destroyed before the file is read back, so nothing is still writing to it.
    recorder.reset();

    const engine::AtomicFile::ReadResult written =
        engine::AtomicFile::Read(WrittenFile(), engine::InputScript::kMaxFileSize);
    if (written.status != engine::AtomicFile::ReadResult::Status::Ok)
        FuzzFault("the written record cannot be read: " + written.error);
    std::vector<std::string> again;
    std::unique_ptr<RunReplay> reread = RunReplay::Parse(written.bytes, "written.record", again);
    if (!reread) FuzzFault("the recorder wrote a record it refuses: " + again.front());
    const RunRecord& back = reread->Record();
    if (back.seed != header.seed || back.settings != header.settings ||
        back.start.kind != header.start.kind || back.start.scene != header.start.scene ||
        back.start.level != header.start.level || back.saveState != header.saveState ||
        back.save.size() != header.save.size()) {
        FuzzFault("the written record does not begin as the one it was made from");
    }
    // The sizes were found equal above, so one index serves both lists. The order counts too: the
    // same values in another order are a fault.
    for (std::size_t i = 0; i < back.save.size(); ++i) {
        if (back.save[i].key != header.save[i].key || back.save[i].value != header.save[i].value)
            FuzzFault("a saved value did not survive the record");
    }
    // The second play has no recorder and must give the same events in the same order and frames.
    // The written record ends where the first play stopped, so the frame limit cuts both alike.
    if (Play(*reread, nullptr) != played) FuzzFault("the written record replays otherwise");
}
