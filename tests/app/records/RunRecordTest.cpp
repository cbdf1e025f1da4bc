// Run records as text: what the recorder writes reads back as it was, every kind of bad line is
// named with its line, a record cut short by a crash still reads, and a replay answers the
// wall clock reading by reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program/AppVersion.h"
#include "app/records/RunRecord.h"
#include "app/records/RunRecorder.h"
#include "app/records/RunReplay.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::TempFolder;
using Command = engine::InputScript::Command;

// A failed parse is reported here with its first error, but the empty result is still returned, so
// callers assert on the record before they look inside it.
std::optional<RunRecord> ParseOk(const std::string& text) {
    std::vector<std::string> errors;
    std::optional<RunRecord> record = RunRecord::Parse(text, "run.record", errors);
    EXPECT_TRUE(record.has_value()) << (errors.empty() ? "" : errors[0]);
    return record;
}

// Puts all the errors into one failure message, for a case that reports more or fewer than the one
// expected.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Shared by two bad lines below: a well-formed date that does not exist, and a time without its
// microseconds.
const std::string kClockForm =
    "clock takes a local time, YYYY-MM-DD hh:mm:ss.uuuuuu, then the frame's later readings as "
    "microseconds from the one before (+12)";

const char* kHeader =
    "# made by hand\n"
    "record gridfire 0.1.0\n"
    "seed 18446744073709551615\n"
    "set culture \"fr\"\n"
    "set windowWidth 270\n"
    "start level 3\n"
    "save coins 120\n"
    "save free_coins_lastOp \"2026-05-04 09:00:00\"\n";

// The day is fixed to that of the clock lines in these tests. The result is dereferenced
// unchecked, so the fields must form a real time.
engine::DateTime At(int hour, int minute, int second, int micros) {
    return *engine::DateTime::FromFields(2026, 5, 4, hour, minute, second, micros);
}

}  // namespace

// One record with header, clock, delta, input and end lines mixed, to show that each lands in its
// own part of the result.
TEST(RunRecordTest, EveryKindOfLineIsRead) {
    const auto record = ParseOk(std::string(kHeader) +
                                "f0 clock 2026-05-04 10:00:00.000250\n"
                                "f1 delta 0.016666666666666666\n"
                                "f3 down 0 540 1600\n"
                                "f5 delta 0.1\n"
                                "f5 clock 2026-05-04 10:00:01.000000\n"
                                "f5 clock 2026-05-04 10:00:01.000001 +5 -2\n"
                                "t2 swipe Up   # a hand-written line among the recorded ones\n"
                                "f7 end\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, "0.1.0");
    // The largest unsigned 64-bit number: a seed read through a signed type or a double would not
    // come back the same.
    EXPECT_EQ(record->seed, 18446744073709551615u);
    EXPECT_EQ(record->settings, (std::vector<std::pair<std::string, std::string>>{
                                    {"culture", "fr"}, {"windowWidth", "270"}}));
    EXPECT_EQ(record->start.kind, RunRecord::StartKind::Level);
    EXPECT_EQ(record->start.level, 3);
    EXPECT_EQ(record->saveState, RunRecord::SaveState::Values);
    ASSERT_EQ(record->save.size(), 2u);
    // The saved value's form decides its type: a bare number is held as a 32-bit integer, a quoted
    // text as a string.
    EXPECT_EQ(std::get<int32_t>(record->save[0].value), 120);
    EXPECT_EQ(std::get<std::string>(record->save[1].value), "2026-05-04 09:00:00");
    // Three clock lines give five readings, since the last line holds three: its full time at 1
    // microsecond, then +5 makes 6 and -2 makes 4. Each offset counts from the reading before it,
    // not from the line's full time.
    ASSERT_EQ(record->clock.size(), 5u);
    EXPECT_EQ(record->clock[0].frame, 0);
    EXPECT_EQ(record->clock[0].time, At(10, 0, 0, 250));
    EXPECT_EQ(record->clock[2].time, At(10, 0, 1, 1));
    // Later readings of a frame, from the one before.
    EXPECT_EQ(record->clock[3].time, At(10, 0, 1, 6));
    EXPECT_EQ(record->clock[4].time, At(10, 0, 1, 4));
    EXPECT_EQ(record->clock[4].frame, 5);
    // A delta holds until the next delta line.
    EXPECT_EQ(record->DeltaAt(1), 1.0 / 60.0);
    // Frame 4 has no delta line, so it keeps the one from frame 1; frame 5 brings its own.
    EXPECT_EQ(record->DeltaAt(4), 1.0 / 60.0);
    EXPECT_EQ(record->DeltaAt(5), 0.1);
    EXPECT_EQ(record->DeltaAt(7), 0.1);
    EXPECT_EQ(record->LastFrame(), 7);
    const auto& commands = record->input.Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Command::Kind::Down);
    // Line numbers stay those of the file: scripted presses take their pointers from them.
    EXPECT_EQ(commands[0].line, 11);
    EXPECT_EQ(commands[1].kind, Command::Kind::Swipe);
}

TEST(RunRecordTest, ARecordIsToldFromAPlainScriptByItsFirstLine) {
    // Notes, blank lines and leading spaces before the record line are passed over, and the
    // version is not judged at this point.
    EXPECT_TRUE(RunRecord::Recognise("# notes\n\n  record gridfire 9\nseed 1\n"));
    // A command comes first here, so the later record line no longer makes the text a record.
    EXPECT_FALSE(RunRecord::Recognise("t1 swipe Up\nrecord gridfire 0.1.0\n"));
    EXPECT_FALSE(RunRecord::Recognise("# only notes\n"));
}

TEST(RunRecordTest, EachKindOfBadLineIsNamedWithItsLine) {
    // Several values lie just beyond what is allowed: 4294967296 is 2 to the power 32, one more
    // than 32 bits can count, and 2026-02-30 has the right form but is no day.
    struct Case {
        std::string line;  // added after the header, as line 9
        std::string error;
    } const cases[] = {
        {"seed 2", "the seed line comes once"},
        {"record gridfire 0.1.0", "the record line comes once, first"},
        {"set culture", "set takes a key and a value"},
        {"set culture [1]", "set takes a JSON text, number, true or false after the key"},
        {"set dataDir \"/home/someone\"",
         "a record does not set dataDir: the replaying machine's own holds"},
        {"set savePassword \"0123456789abcd\"",
         "a record does not set savePassword: the replaying machine's own holds"},
        {"save gems 1.5", "a saved value is a 32-bit whole number or a JSON text"},
        {"save gems 4294967296", "a saved value is a 32-bit whole number or a JSON text"},
        {"save none", "save none stands alone"},
        {"t1 delta 0.016", "delta lines are stamped with their frame, f<frame>"},
        {"f2 delta 0.016", "the first delta line is for frame 1"},
        {"f1 delta -1", "delta takes the frame's real time in seconds, 0 or more"},
        {"f1 clock 2026-02-30 10:00:00.000000", kClockForm},
        {"f1 clock 2026-05-04 10:00:00", kClockForm},
        {"f1 clock 2026-05-04 10:00:00.000000 12",
         "\"12\" is not a later reading: +N or -N microseconds"},
        {"f1 end now", "end takes nothing more"},
        {"f1 jump", "unknown command \"jump\": swipe, click, key, drag, pad or stick"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(RunRecord::Parse(kHeader + c.line + "\n", "bad.record", errors)) << c.line;
        // Exactly one error: a bad line must not set off further complaints about the rest of the
        // record.
        ASSERT_EQ(errors.size(), 1u) << c.line << ": " << Joined(errors);
        EXPECT_EQ(errors[0], "bad.record:9: " + c.error);
    }

    // What spans lines: their order, what follows the end, and what a record must hold.
    const struct {
        std::string text;
        std::string error;
    } whole[] = {
        {std::string(kHeader) + "f1 delta 0.1\nf5 clock 2026-05-04 10:00:00.000000\nf4 delta 0.2\n",
         "bad.record:11: the frames go back from f5"},
        {std::string(kHeader) + "f1 delta 0.1\nf3 end\nf3 delta 0.2\n",
         "bad.record:11: nothing follows the end line"},
        {std::string(kHeader) + "f1 delta 0.1\nf4 down 0 1 2\nf3 end\n",
         "bad.record:10: this input comes after the run's end, frame 3"},
        {"seed 1\nrecord gridfire 0.1.0\n",
         "bad.record:1: a run record starts with its record line"},
        {"record gridfire 0.1.0\nseed 1\nstart somewhere\nsave none\n",
         "bad.record:3: start takes launch, demo, scene NAME or level N"},
        {"record gridfire 0.1.0\nstart launch\nsave none\n",
         "bad.record: the record has no seed line"},
    };
    for (const auto& c : whole) {
        std::vector<std::string> errors;
        EXPECT_FALSE(RunRecord::Parse(c.text, "bad.record", errors)) << c.text;
        // Further errors may follow in these cases; the first is the one compared.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0], c.error);
    }
}

// A full round trip: the recorder writes a run with awkward values, and the parser must give back
// the same ones.
TEST(RunRecordTest, WhatTheRecorderWritesReadsBackAsItWas) {
    TempFolder folder;
    const auto first = folder / "a.record";
    // The sub folder is not made by the test, so opening the recorder has to create it.
    const auto second = folder / "sub" / "b.record";
    RunRecord start;
    start.version = AppVersion::Number();
    start.seed = 42;
    // A # inside a quoted text must not start a comment, and quotes and tabs must survive being
    // written as JSON.
    start.settings = {{"culture", "en # not a comment"}, {"odd key", "\"quoted\"\ttab"}};
    start.start = {RunRecord::StartKind::Scene, "01_Game", 0};
    start.saveState = RunRecord::SaveState::Values;
    start.save = {{"coins", -5}, {"free_gems_lastOp", "2026-05-04 09:00:00 # Ä"}};
    {
        std::string error;
        auto recorder = RunRecorder::Open({first, second}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Begin(start);
        // Readings taken at frame 0, before the first BeginFrame, belong to the record too. The
        // three share one line: the full time ending in 000007, then +12 for 19 and -1 for 18.
        recorder->Clock(0, At(10, 0, 0, 7));
        recorder->Clock(0, At(10, 0, 0, 19));
        recorder->Clock(0, At(10, 0, 0, 18));  // a clock may go back
        recorder->BeginFrame(1, 1.0 / 60.0);
        // The pointer number is 2 to the power 40 plus 2, too big for 32 bits. Neither coordinate
        // is exact in binary, so the text needs enough digits to give back the very same float.
        recorder->Input(1, {engine::Input::Kind::PointerDown, 1099511627778, {0.1f, 1919.9f}, ""});
        recorder->Flush();
        recorder->BeginFrame(2, 1.0 / 60.0);  // the same time: no line
        // The key's name contains a space, and must read back as one name, not as two words.
        recorder->Input(2, {engine::Input::Kind::KeyDown, 0, {}, "Left Shift"});
        recorder->Input(2, {engine::Input::Kind::Swipe, 0, {}, "Up"});
        recorder->Flush();
        recorder->BeginFrame(3, 0.0333);
        recorder->Input(3, {engine::Input::Kind::FocusLost, 0, {}, ""});
        recorder->Input(3, {engine::Input::Kind::PadAdded, 0, {}, ""});
        recorder->Input(3, {engine::Input::Kind::PadDown, 0, {}, "Start"});
        // The recorder takes the stick's position from the first coordinate; it reads back as the
        // command's value.
        recorder->Input(3, {engine::Input::Kind::PadAxis, 0, {-0.7f, 0}, "LeftY"});
        recorder->Input(3, {engine::Input::Kind::PadRemoved, 0, {}, ""});
        recorder->Input(3, {engine::Input::Kind::Quit, 0, {}, ""});
        recorder->Flush();
        recorder->End(3);
    }
    // The recorder was destroyed at the end of the block above, so the files are read after it has
    // finished with them. Both targets must hold the same bytes.
    const std::string text = TempFolder::ReadBytes(first);
    EXPECT_EQ(TempFolder::ReadBytes(second), text);
    // Frame 2 took frame 1's time: no line says so again.
    EXPECT_EQ(text.find("f2 delta"), std::string::npos) << text;

    const auto record = ParseOk(text);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, start.version);
    EXPECT_EQ(record->seed, 42u);
    EXPECT_EQ(record->settings, start.settings);
    EXPECT_EQ(record->start.kind, RunRecord::StartKind::Scene);
    EXPECT_EQ(record->start.scene, "01_Game");
    ASSERT_EQ(record->save.size(), 2u);
    EXPECT_EQ(std::get<int32_t>(record->save[0].value), -5);
    EXPECT_EQ(std::get<std::string>(record->save[1].value), "2026-05-04 09:00:00 # Ä");
    EXPECT_NE(text.find("f0 clock 2026-05-04 10:00:00.000007 +12 -1\n"), std::string::npos);
    ASSERT_EQ(record->clock.size(), 3u);
    EXPECT_EQ(record->clock[0].time, At(10, 0, 0, 7));
    // The offsets add up again: 7 and 12 make 19, then 1 back makes 18.
    EXPECT_EQ(record->clock[1].time, At(10, 0, 0, 19));
    EXPECT_EQ(record->clock[2].time, At(10, 0, 0, 18));
    EXPECT_EQ(record->DeltaAt(2), 1.0 / 60.0);
    EXPECT_EQ(record->DeltaAt(3), 0.0333);
    EXPECT_EQ(record->LastFrame(), 3);
    const auto& commands = record->input.Commands();
    // One input from frame 1, two from frame 2 and six from frame 3, in the order they were
    // recorded.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, Command::Kind::Down);
    EXPECT_EQ(commands[0].pointer, 1099511627778);
    EXPECT_EQ(commands[0].from, engine::Vector2(0.1f, 1919.9f));
    EXPECT_EQ(commands[1].name, "Left Shift");
    EXPECT_EQ(commands[2].kind, Command::Kind::Swipe);
    EXPECT_EQ(commands[3].kind, Command::Kind::FocusLost);
    // A controller's coming, buttons, stick and going.
    EXPECT_EQ(commands[4].kind, Command::Kind::PadAdded);
    EXPECT_EQ(commands[5].kind, Command::Kind::PadDown);
    EXPECT_EQ(commands[5].name, "Start");
    EXPECT_EQ(commands[6].kind, Command::Kind::PadAxis);
    EXPECT_EQ(commands[6].name, "LeftY");
    EXPECT_EQ(commands[6].value, -0.7f);
    EXPECT_EQ(commands[7].kind, Command::Kind::PadRemoved);
    EXPECT_EQ(commands[8].kind, Command::Kind::Quit);
}

// The recorder is still open and End is not called when the file is read, which stands in for a
// run that died.
TEST(RunRecordTest, ARecordCutShortByACrashReadsToItsLastFrame) {
    TempFolder folder;
    const auto file = folder / "crash.record";
    RunRecord start;
    start.version = AppVersion::Number();
    std::string error;
    auto recorder = RunRecorder::Open({file}, error);
    ASSERT_TRUE(recorder) << error;
    recorder->Begin(start);
    for (int frame = 1; frame <= 4; ++frame) {
        // The time differs in each frame, so each one writes a delta line. With a steady time,
        // frames 2 to 4 would leave no line and the record would seem to end at frame 1.
        recorder->BeginFrame(frame, 0.01 * frame);
        recorder->Flush();
    }
    // The process dies here: no end line, but every finished frame is on disk already.
    const auto record = ParseOk(TempFolder::ReadBytes(file));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->endFrame);
    // Without an end line, the last frame is taken from the last line, here the delta of frame 4.
    EXPECT_EQ(record->LastFrame(), 4);
    EXPECT_EQ(record->DeltaAt(4), 0.04);
}

TEST(RunRecordTest, TheDataFolderKeepsTheLastRunAndTheOneBefore) {
    TempFolder folder;
    // The folder is still empty, so there is nothing to move aside and the call just names the
    // path.
    const auto last = RunRecorder::NextLastRun(folder.Path());
    EXPECT_EQ(last, folder / RunRecorder::kLastRunFile);
    TempFolder::WriteBytes(last, "first run");
    // The path is the same, but the call has moved the earlier record to the previous-run name. It
    // must come before the new record is opened, or the last run would be written over. The call
    // does not create the new file.
    EXPECT_EQ(RunRecorder::NextLastRun(folder.Path()), last);
    EXPECT_FALSE(std::filesystem::exists(last));
    EXPECT_EQ(TempFolder::ReadBytes(folder / RunRecorder::kPreviousRunFile), "first run");
}

TEST(RunRecordTest, AReplayAnswersTheWallClockReadingByReading) {
    std::vector<std::string> errors;
    // The version is the program's own, because a replay refuses any other; a fixed number here
    // would fail once the program's changes.
    const std::string text = "record gridfire " + AppVersion::Number() +
                             "\nseed 1\nstart launch\nsave none\n"
                             "f0 clock 2026-05-04 10:00:00.000001\n"
                             "f2 clock 2026-05-04 10:00:00.000002\n"
                             "f2 clock 2026-05-04 10:00:00.000003\n"
                             "f4 clock 2026-05-04 10:00:00.000004\n";
    auto replay = RunReplay::Parse(text, "clock.record", errors);
    ASSERT_TRUE(replay) << errors[0];
    engine::LogCapture log;
    // The caller passes its current frame. Two readings in frame 2 get that frame's two answers in
    // turn, and nothing is logged while the run matches the record.
    EXPECT_EQ(replay->ClockNow(0), At(10, 0, 0, 1));
    EXPECT_EQ(replay->ClockNow(2), At(10, 0, 0, 2));
    EXPECT_EQ(replay->ClockNow(2), At(10, 0, 0, 3));
    EXPECT_TRUE(log.Lines().empty());
    // One reading more than the record holds: the last one again, said once.
    EXPECT_EQ(replay->ClockNow(3), At(10, 0, 0, 3));
    // Frame 4 has a reading of its own, so the replay picks the record up again after the mismatch
    // at frame 3. That reading was not handed out early, at frame 3.
    EXPECT_EQ(replay->ClockNow(4), At(10, 0, 0, 4));
    // Past the record's end the last time is repeated, and this second mismatch adds no further
    // line to the log.
    EXPECT_EQ(replay->ClockNow(9), At(10, 0, 0, 4));
    EXPECT_EQ(log.Count("Replay: the run reads the wall clock otherwise than the record from "
                        "frame 3 on; it may not come out as it was"),
              1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // The list is shared with the first parse, so it is emptied to make the count below belong to
    // this one.
    errors.clear();
    // The text is well formed and is refused for its version alone, so the error names both
    // versions and no line.
    EXPECT_FALSE(RunReplay::Parse("record gridfire 0.0.1\nseed 1\nstart launch\nsave none\n",
                                  "old.record", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "old.record was recorded by gridfire 0.0.1; this is gridfire " +
                             AppVersion::Number() + ", which replays only its own records");
}
