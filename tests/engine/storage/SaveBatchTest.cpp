// A frame's saves written once at its end, lost saves told once, and saves that survive a kill
// at any moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/storage/SaveStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

class SaveBatchTest : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::ForgetAll(); }
    void TearDown() override {
        while (SaveStore::BatchOpen()) SaveStore::CloseBatch();
        SaveStore::ForgetAll();
    }

    SaveSettings Settings() const { return {File(), "Test-Pass-0042", 1000}; }
    std::filesystem::path Data() const { return folder.Path() / "data"; }
    std::filesystem::path File() const { return Data() / "save.gfs"; }
    int32_t OnDisk(const std::string& key) const {
        SaveStore fresh(Settings());
        return fresh.LoadInt(key, -1);
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(SaveBatchTest, SavesInABatchAreWrittenOnceWhenItClosesWithTheLastValueOfEachKey) {
    SaveStore& store = SaveStore::For(Settings());
    ASSERT_TRUE(store.SaveInt("coins", 1));
    const auto firstWrite = std::filesystem::last_write_time(File());

    SaveStore::OpenBatch();
    for (int coins = 2; coins <= 7; ++coins) ASSERT_TRUE(store.SaveInt("coins", coins));
    ASSERT_TRUE(store.SaveText("free_coins_lastOp", "2026-12-23 14:30:00"));
    // Reads in the same batch see the new values; the disk does not yet.
    EXPECT_EQ(store.LoadInt("coins", 0), 7);
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(OnDisk("coins"), 1);
    EXPECT_EQ(std::filesystem::last_write_time(File()), firstWrite);

    // Nested batches wait for the outermost one.
    SaveStore::OpenBatch();
    ASSERT_TRUE(store.SaveInt("gems", 3));
    EXPECT_TRUE(SaveStore::CloseBatch().empty());
    EXPECT_EQ(OnDisk("gems"), -1);

    EXPECT_TRUE(SaveStore::CloseBatch().empty());
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(OnDisk("coins"), 7);
    EXPECT_EQ(OnDisk("gems"), 3);
    // One write replaced the file once: its backup is the file of before the batch.
    SaveStore backup(SaveSettings{Data() / "save.gfs.bak", "Test-Pass-0042", 1000});
    EXPECT_EQ(backup.LoadInt("coins", -1), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveBatchTest, AStoreDroppedWithPendingValuesWritesThem) {
    SaveStore::OpenBatch();
    {
        SaveStore store(Settings());
        ASSERT_TRUE(store.SaveInt("coins", 9));
    }
    EXPECT_EQ(OnDisk("coins"), 9);
}

struct LostCase {
    const char* name;
    // Puts the data folder in a state where saving fails.
    void (*arrange)(const std::filesystem::path& data);
    const char* reason;
};

class LostSaveTest : public SaveBatchTest, public ::testing::WithParamInterface<LostCase> {};

// Reproducers: each of these logged a line, played on and exited 0 with the progress gone.
TEST_P(LostSaveTest, IsFoundWhenTheBatchClosesAndToldOnce) {
    GetParam().arrange(Data());
    SaveStore& store = SaveStore::For(Settings());
    SaveStore::OpenBatch();
    store.SaveInt("coins", 70);
    store.SaveInt("gems", 1);
    const std::vector<SaveStore::LostSave> lost = SaveStore::CloseBatch();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].file, File());
    EXPECT_EQ(lost[0].reason, GetParam().reason);
    EXPECT_EQ(store.Failure(), GetParam().reason);
    EXPECT_EQ(store.LoadInt("coins", 0), 70);

    // Told once: the next frames' failures are logged, not told again.
    SaveStore::OpenBatch();
    store.SaveInt("coins", 71);
    EXPECT_TRUE(SaveStore::CloseBatch().empty());
    EXPECT_FALSE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LostSaveTest,
    ::testing::Values(LostCase{"DataFolderIsAFile",
                               [](const std::filesystem::path& data) {
                                   std::filesystem::create_directories(data.parent_path());
                                   TempFolder::WriteBytes(data,
                                                          "a file where the data folder should be");
                               },
                               "Not a directory"},
                      LostCase{"SaveFileIsAFolder",
                               [](const std::filesystem::path& data) {
                                   std::filesystem::create_directories(data / "save.gfs");
                               },
                               "cannot read the save (Is a directory)"}),
    [](const ::testing::TestParamInfo<LostCase>& test) { return test.param.name; });

TEST_F(SaveBatchTest, AnUnwritableFolderIsALostSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    std::filesystem::create_directories(Data());
    ::chmod(Data().c_str(), 0500);
    SaveStore& store = SaveStore::For(Settings());
    SaveStore::OpenBatch();
    store.SaveInt("coins", 1);
    const auto lost = SaveStore::CloseBatch();
    ::chmod(Data().c_str(), 0700);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].reason, "Permission denied");
}

TEST_F(SaveBatchTest, ASaveTooLargeToReadBackIsNotWritten) {
    SaveStore& store = SaveStore::For(Settings());
    ASSERT_TRUE(store.SaveInt("coins", 5));
    EXPECT_FALSE(store.SaveText("note", std::string(SaveStore::kMaxFileSize, 'x')));
    EXPECT_EQ(store.Failure(), "save too large");
    EXPECT_EQ(OnDisk("coins"), 5);
    SaveStore fresh(Settings());
    EXPECT_FALSE(fresh.HasKey("note"));
}

// A frame's saves reach the disk together when the frame ends; a lost one goes out on the
// engine's event bus, and the quit writes what the quit calls save.
TEST_F(SaveBatchTest, TheEngineWritesEachFrameOnceAtItsEndAndTellsALostSave) {
    Engine engine;
    SaveStore& store = SaveStore::For(Settings());
    int32_t seenInFrame = 0;
    int step = 0;
    const int save = engine.AddHook(FramePhase::Input, [&] {
        ++step;
        store.SaveInt("coins", 10 * step);
        store.SaveInt("coins", 10 * step + 1);
    });
    const int look = engine.AddHook(FramePhase::Draw, [&] { seenInFrame = OnDisk("coins"); });
    engine.Frame(Engine::kHeadlessFrame);
    EXPECT_EQ(seenInFrame, -1);
    EXPECT_EQ(OnDisk("coins"), 11);
    engine.Frame(Engine::kHeadlessFrame);
    EXPECT_EQ(seenInFrame, 11);
    EXPECT_EQ(OnDisk("coins"), 21);
    engine.RemoveHook(save);
    engine.RemoveHook(look);

    std::vector<std::string> told;
    Object listener;
    engine.Events().Subscribe<SaveStore::LostSave>(
        &listener, [&](SaveStore::LostSave& lost) { told.push_back(lost.reason); });
    std::filesystem::remove_all(Data());
    TempFolder::WriteBytes(Data(), "not a folder");
    engine.AddHook(FramePhase::Input, [&] { store.SaveInt("coins", 1); });
    engine.StepFrames(3);
    EXPECT_EQ(told, (std::vector<std::string>{"Not a directory"}));
}

// Reproducer of the durability the coalescing must keep: a process killed at any moment leaves
// a readable file holding its last written frame or a later one, never a mix of two frames.
TEST_F(SaveBatchTest, AKillAtAnyMomentLosesAtMostTheFrameBeingWritten) {
    for (int round = 0; round < 12; ++round) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            SaveStore store(Settings());
            for (int32_t frame = store.LoadInt("coins", 0) + 1;; ++frame) {
                SaveStore::OpenBatch();
                store.SaveInt("coins", frame);
                store.SaveInt("gems", frame);
                SaveStore::CloseBatch();
                if (::write(acks[1], &frame, sizeof frame) != sizeof frame) ::_exit(1);
            }
        }
        ::close(acks[1]);
        int32_t written = 0;
        for (int i = 0; i < 3 + round * 2; ++i) {
            if (::read(acks[0], &written, sizeof written) != sizeof written) break;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(acks[0]);

        SaveStore::ForgetAll();
        SaveStore fresh(Settings());
        const int32_t coins = fresh.LoadInt("coins", -1);
        EXPECT_GE(coins, written) << "round " << round;
        EXPECT_EQ(fresh.LoadInt("gems", -1), coins) << "round " << round;
        EXPECT_TRUE(fresh.CanWrite());
    }
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace engine
