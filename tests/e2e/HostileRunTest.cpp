// Whole runs of gridfire on unlucky disks and hostile files: a record that cannot be written,
// a FIFO in the place of the save, the prefs or the font, a screenshot onto a full disk, folders
// where the save's temporary file and backup go, a record asking for a window larger than any
// screen, and a strict umask. Each run is its own process where it could hang or changes
// process state.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "engine/storage/SaveStore.h"
#include "support/Forked.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::Forked;
using engine::testing::TempFolder;

struct Outcome {
    int status;
    std::string err;
};

// A run in a process of its own, its standard error kept in the folder.
Outcome RunGame(const TempFolder& folder, std::vector<std::string> args,
                const std::function<void()>& before = {}) {
    const std::filesystem::path err = folder / "stderr.txt";
    const int status = Forked([&] {
        if (std::freopen(err.c_str(), "w", stderr) == nullptr) return 100;
        if (before) before();
        AppOptions options;
        std::string error;
        if (!AppOptions::Parse(args, options, error)) return 101;
        engine::SaveStore::ForgetAll();
        const int code = AppRunner::Run(options);
        std::fflush(stderr);
        return code;
    });
    return {status, TempFolder::ReadBytes(err)};
}

std::vector<std::string> Headless(const TempFolder& folder, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless",
                                     "--frames",
                                     "30",
                                     "--seed",
                                     "1",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--set",
                                     "saveIterations=1000"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Reproducer: exit 139, the record's file closed twice.
TEST(HostileRunTest, ARecordOntoAFullDiskIsSaidOnceAndTheRunGoesOn) {
    TempFolder folder;
    const Outcome run = RunGame(folder, Headless(folder, {"--record", "/dev/full"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "Cannot write the run record /dev/full: No space left on device"), 1)
        << run.err;
}

// Reproducer: the game hung in open() before its first frame, without a word.
TEST(HostileRunTest, AFifoInThePlaceOfTheSaveThePrefsOrTheFontIsReportedNeverWaitedOn) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "data");
    ASSERT_EQ(::mkfifo((folder / "data" / "save.gfs").c_str(), 0600), 0);
    const Outcome save = RunGame(folder, Headless(folder, {}));
    EXPECT_EQ(save.status, 1) << save.err;
    EXPECT_NE(save.err.find("gridfire: progress was not saved: cannot read the save (is a FIFO)"),
              std::string::npos)
        << save.err;

    // The font is read as every other file is.
    const std::filesystem::path font = folder / "font.ttf";
    ASSERT_EQ(::mkfifo(font.c_str(), 0600), 0);
    const Outcome fontRun =
        RunGame(folder, Headless(folder, {"--set", "fontPath=" + font.string()}));
    EXPECT_EQ(fontRun.status, 1) << fontRun.err;
    EXPECT_NE(fontRun.err.find("Cannot open the font \"" + font.string() + "\": cannot read " +
                               font.string() + ": is a FIFO"),
              std::string::npos)
        << fontRun.err;

    std::filesystem::remove(folder / "data" / "save.gfs");
    ASSERT_EQ(::mkfifo((folder / "data" / "prefs.json").c_str(), 0600), 0);
    const Outcome prefs = RunGame(folder, Headless(folder, {}));
    EXPECT_EQ(prefs.status, 0) << prefs.err;
    EXPECT_NE(prefs.err.find("prefs.json: is a FIFO); using defaults"), std::string::npos)
        << prefs.err;
}

// Reproducer: a screenshot onto a full disk left a 0-byte PNG and the run exited 0.
TEST(HostileRunTest, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
    TempFolder folder;
    const std::filesystem::path shot = folder / "shot.png";
    const Outcome full = RunGame(folder, Headless(folder, {"--screenshot", shot.string()}), [] {
        // A disk with a few kilobytes left: the save fits, the picture does not.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_NE(full.err.find("Cannot write \"" + shot.string() + "\": File too large"),
              std::string::npos)
        << full.err;
    EXPECT_NE(full.err.find("gridfire: cannot write the screenshot " + shot.string()),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(shot.string() + ".tmp"));

    const Outcome device = RunGame(folder, Headless(folder, {"--screenshot", "/dev/full"}));
    EXPECT_EQ(device.status, 1) << device.err;
    EXPECT_NE(device.err.find("Cannot write \"/dev/full\": is a device"), std::string::npos)
        << device.err;

    const Outcome fine = RunGame(folder, Headless(folder, {"--screenshot", shot.string()}));
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_EQ(TempFolder::ReadBytes(shot).substr(1, 3), "PNG");
}

// Reproducer: a folder named save.gfs.tmp (or save.gfs.bak) failed every save of the run.
TEST(HostileRunTest, FoldersWhereTheSavesFilesGoAreMovedAsideAndTheProgressSaved) {
    TempFolder folder;
    ASSERT_EQ(RunGame(folder, Headless(folder, {"--level", "1"})).status, 0);
    std::filesystem::remove(folder / "data" / "save.gfs.bak");
    std::filesystem::create_directories(folder / "data" / "save.gfs.tmp" / "inside");
    std::filesystem::create_directories(folder / "data" / "save.gfs.bak" / "inside");
    const Outcome run = RunGame(folder, Headless(folder, {"--level", "1"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "data" / "save.gfs.bak"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        aside += std::regex_match(entry.path().filename().string(),
                                  std::regex(R"(save\.gfs\.(tmp|bak)\.damaged-.*)"));
    }
    EXPECT_EQ(aside, 2);
}

// Reproducer: `set windowWidth 16384` in a record made a replay take 1-2 GB.
TEST(HostileRunTest, ARecordAskingForAWindowLargerThanAnyScreenIsRefused) {
    TempFolder folder;
    TempFolder::WriteBytes(folder / "big.record",
                           "record gridfire 0.1.0\nseed 1\nset windowWidth 16384\n"
                           "set windowHeight 16384\nstart launch\nsave none\n"
                           "f1 delta 0.016666666666666666\nf3 end\n");
    const Outcome run =
        RunGame(folder, {"--headless", "--input", (folder / "big.record").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"windowWidth\" must be between 1 and 8192"), std::string::npos)
        << run.err;
}

// Reproducer: with umask 0477 the save was created write-only; the next launch could not read
// it. The record holds the save's values, the analytics the player's play.
TEST(HostileRunTest, EveryFileARunWritesIsThePlayersAloneWhateverTheUmask) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    TempFolder::WriteBytes(folder / "start.input", "t1.5 click 540 1400\n");
    const auto strict = [] {
        ::umask(0477);
    };
    const std::vector<std::string> args = Headless(
        folder, {"--level", "1", "--frames", "240", "--input", (folder / "start.input").string(),
                 "--record", (data / "run.record").string()});
    ASSERT_EQ(RunGame(folder, args, strict).status, 0);
    const Outcome again = RunGame(folder, Headless(folder, {"--level", "1"}), strict);
    EXPECT_EQ(again.status, 0) << again.err;
    std::vector<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        struct stat info {};
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << entry.path();
        seen.push_back(entry.path().filename().string());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"analytics.jsonl", "run.record", "save.gfs",
                                              "save.gfs.bak"}));
}

}  // namespace
