// Records from strangers and records written onto unlucky disks: a record is refused when its
// frames run past anything it explains, a record cut mid-line replays to its last whole frame,
// the recorder stops at its size limit in a form that still replays, a record that cannot be
// written is said once and never crashes the run, records are the player's alone, and a
// replay's scratch folder does not outlive a killed run.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program/AppVersion.h"
#include "app/records/RunRecord.h"
#include "app/records/RunRecorder.h"
#include "app/sim/SimSupport.h"
#include "engine/core/Log.h"
#include "support/Forked.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::Forked;
using engine::testing::TempFolder;

const std::string kHeader =
    "record gridfire 0.1.0\nseed 1\nstart launch\nsave none\nf1 delta 0.016666666666666666\n";

std::optional<RunRecord> Parse(const std::string& text, std::vector<std::string>& errors) {
    return RunRecord::Parse(text, "run.record", errors);
}

RunRecord Start() {
    RunRecord start;
    start.version = AppVersion::Number();
    return start;
}

// Reproducer: an end line at f9223372036854775807 replayed for ever.
TEST(HostileRecordTest, FramesBeyondWhatTheRecordExplainsAreRefused) {
    const struct {
        const char* what;
        std::string lines;
        std::string error;
    } cases[] = {
        {"an end far past the last line", "f9223372036854775807 end\n",
         "run.record: frame 9223372036854775807 comes 9223372036854775806 frames after the last "
         "line before it (frame 1); a record has a line at least every 3600 frames, so nothing "
         "in it explains that many"},
        {"input far past the last line", "f30 keydown A\nf5000 keyup A\n",
         "run.record: frame 5000 comes 4970 frames after the last line before it (frame 30); a "
         "record has a line at least every 3600 frames, so nothing in it explains that many"},
        {"a level past the last", "f2 end\n",
         "run.record:3: start level takes a level number from 1 to 1000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kHeader + c.lines;
        if (std::string(c.what) == "a level past the last")
            text.replace(text.find("start launch"), 12, "start level 2147483647");
        std::vector<std::string> errors;
        EXPECT_FALSE(Parse(text, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], c.error);
    }
    // Up to the most the recorder leaves between two lines, a quiet run is explained.
    std::vector<std::string> errors;
    EXPECT_TRUE(Parse(kHeader + "f3601 end\n", errors)) << errors.front();
}

// The recorder says the frame time again now and then, so that a long quiet run (a headless one
// left alone, with no clock readings) is never refused.
TEST(HostileRecordTest, ALongQuietRunRecordsALineOftenEnoughToBeReplayed) {
    TempFolder folder;
    std::string error;
    {
        auto recorder = RunRecorder::Open({folder / "quiet.record"}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Begin(Start());
        for (int frame = 1; frame <= 20000; ++frame) recorder->BeginFrame(frame, 1.0 / 60);
        recorder->End(20000);
    }
    const std::string text = TempFolder::ReadBytes(folder / "quiet.record");
    std::vector<std::string> errors;
    const auto record = Parse(text, errors);
    ASSERT_TRUE(record) << errors.front();
    EXPECT_EQ(record->LastFrame(), 20000);
    EXPECT_EQ(record->deltas.size(), 12u);
}

// Reproducer: a record cut mid-line by a crash was refused whole.
TEST(HostileRecordTest, ARecordCutMidLineReplaysToItsLastWholeFrame) {
    const struct {
        const char* what;
        std::string tail;
        int64_t lastFrame;
    } cases[] = {
        {"cut in a later frame's line", "f30 down 0 540 1400\nf31 up 0 540 14", 30},
        {"cut in the last frame named", "f30 down 0 540 1400\nf30 move 0 54", 29},
        {"cut in the frame's own stamp", "f30 down 0 540 1400\nf3", 29},
        {"cut in a clock line", "f30 down 0 540 1400\nf40 clock 2026-05-04 10:0", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        const auto record = Parse(kHeader + c.tail, errors);
        ASSERT_TRUE(record) << errors.front();
        EXPECT_FALSE(record->endFrame);
        EXPECT_EQ(record->LastFrame(), c.lastFrame);
    }
    // A whole last line is whole, with or without its line break once it is the end.
    std::vector<std::string> errors;
    EXPECT_EQ(Parse(kHeader + "f30 down 0 540 1400\n", errors)->LastFrame(), 30);
}

// Reproducer: the window's last-run.record grew 13 MB an hour, past what --input reads.
TEST(HostileRecordTest, ARecordStopsAtItsLimitBeforeAFrameAndStillReplays) {
    TempFolder folder;
    std::string error;
    constexpr std::size_t kLimit = 64 * 1024;
    int64_t stoppedAt = 0;
    engine::LogCapture log;
    {
        auto recorder = RunRecorder::Open({folder / "long.record"}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->SetLimit(kLimit);
        recorder->Begin(Start());
        for (int64_t frame = 1; frame <= 5000 && !recorder->Stopped(); ++frame) {
            // A window's frame: its own real time, and the mouse moving.
            recorder->BeginFrame(frame, 0.016 + 0.000001 * static_cast<double>(frame % 7));
            recorder->Input(frame, {engine::Input::Kind::PointerMove, 0, {540.5f, 960}, ""});
            recorder->Flush();
            stoppedAt = frame;
        }
        EXPECT_TRUE(recorder->Stopped());
        recorder->End(5000);
    }
    const std::string text = TempFolder::ReadBytes(folder / "long.record");
    EXPECT_LE(text.size(), kLimit);
    EXPECT_NE(text.find("# The record stops before frame " + std::to_string(stoppedAt)),
              std::string::npos);
    std::vector<std::string> errors;
    const auto record = Parse(text, errors);
    ASSERT_TRUE(record) << errors.front();
    EXPECT_FALSE(record->endFrame);
    EXPECT_EQ(record->LastFrame(), stoppedAt - 1);
    EXPECT_EQ(
        log.Count("The record stops before frame " + std::to_string(stoppedAt) + ": it holds " +
                  std::to_string(text.find("# The record")) + " bytes, as much as a record may (" +
                  (folder / "long.record").string() + "); the run goes on"),
        1);
}

// Reproducer: a write that failed (a full disk) closed the file, and the destructor closed it
// again: exit 139 at every quit.
TEST(HostileRecordTest, ARecordThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
    engine::LogCapture log;
    std::string error;
    {
        auto recorder = RunRecorder::Open({"/dev/full"}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Begin(Start());
        for (int frame = 1; frame <= 10; ++frame) {
            recorder->BeginFrame(frame, 0.01 * frame);
            recorder->Flush();
        }
        recorder->End(10);
    }
    EXPECT_EQ(log.Count("Cannot write the run record /dev/full: No space left on device; it "
                        "stops here"),
              1);
}

// Reproducer: a FIFO in the record's place hung the game in open() before its first frame.
TEST(HostileRecordTest, AFifoInARecordsPlaceIsRefusedNotWaitedOn) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "run.record").c_str(), 0600), 0);
    const int status = Forked([&] {
        std::string error;
        const auto recorder = RunRecorder::Open({folder / "run.record"}, error);
        return !recorder && error == "cannot write the run record " +
                                         (folder / "run.record").string() + ": is a FIFO"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
}

// Records hold the save's values in the clear.
TEST(HostileRecordTest, RecordsAreThePlayersAloneWhateverTheUmask) {
    TempFolder folder;
    const mode_t previous = ::umask(0477);
    std::string error;
    {
        auto recorder = RunRecorder::Open({folder / "a.record"}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Begin(Start());
    }
    ::umask(0);
    TempFolder::WriteBytes(folder / "b.record", "old");
    ::chmod((folder / "b.record").c_str(), 0666);
    {
        auto recorder = RunRecorder::Open({folder / "b.record"}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Begin(Start());
    }
    ::umask(previous);
    for (const char* name : {"a.record", "b.record"}) {
        struct stat info {};
        ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
    }
}

// Reproducer: a replay killed (or crashed) left its scratch folder, and the save's values in it.
TEST(HostileRecordTest, AScratchFolderLeftByAKilledRunGoesWithTheNextOne) {
    TempFolder temp;
    const char* previous = std::getenv("TMPDIR");
    const std::string before = previous ? previous : "";
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    const int killed = Forked([] {
        sim::ScratchFolder scratch("gridfire-replay");
        std::ofstream(scratch.Path() / "save.gfs") << "values";
        ::raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(killed, -1);
    ASSERT_EQ(temp.Names().size(), 1u);
    const std::string left = temp.Names()[0];
    {
        sim::ScratchFolder live("gridfire-replay");
        ASSERT_FALSE(live.Path().empty());
        EXPECT_FALSE(std::filesystem::exists(temp / left));
        // A live one is not taken for a leftover.
        sim::ScratchFolder second("gridfire-replay");
        EXPECT_TRUE(std::filesystem::exists(live.Path()));
        EXPECT_EQ(temp.Names().size(), 2u);
    }
    EXPECT_TRUE(temp.Names().empty());
    if (previous) {
        ::setenv("TMPDIR", before.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

}  // namespace
