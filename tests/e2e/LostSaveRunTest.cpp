// Runs that cannot keep the player's progress say so: a toast in the game, status 1 at the end of
// a headless or gridfire-sim run; and a second copy of the game on a data folder in use stops.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "app/sim/SimTool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/Text.h"
#include "game/Game_Manager.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/CommonUI.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace {

using engine::testing::TempFolder;

// What one run leaves to check: its exit status and all it wrote to stderr while it ran.
struct Outcome {
    int status;
    std::string err;
};

// Runs the game inside the test process, from command-line words to exit status. A parse error is
// only recorded by EXPECT, because a function that returns a value cannot use ASSERT, so the run
// still goes ahead with whatever options were filled in. The save stores are forgotten on both
// sides of the run, since they would otherwise be shared with the tests before and after it.
Outcome RunGame(std::vector<std::string> args) {
    AppOptions options;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, options, error)) << error;
    engine::SaveStore::ForgetAll();
    ::testing::internal::CaptureStderr();
    const int status = AppRunner::Run(options);
    // Reading the capture also ends it. This has to follow the run, and each capture must be
    // closed before the next RunGame opens one.
    Outcome outcome{status, ::testing::internal::GetCapturedStderr()};
    engine::SaveStore::ForgetAll();
    return outcome;
}

// A data folder that is a file: every save fails with "Not a directory".
std::filesystem::path BlockedDataFolder(const TempFolder& folder) {
    const std::filesystem::path data = folder / "data";
    TempFolder::WriteBytes(data, "a file where the data folder should be");
    return data;
}

// Reproducer: the game logged a line, played on and exited 0 with the progress gone.
TEST(LostSaveRunTest, AHeadlessRunWhoseSaveFailedEndsWithStatusOne) {
    TempFolder folder;
    const Outcome blocked = RunGame({"--headless", "--frames", "120", "--level", "1", "--seed", "1",
                                     "--data-dir", BlockedDataFolder(folder).string()});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("gridfire: progress was not saved: Not a directory"),
              std::string::npos)
        << blocked.err;

    // The control: same level, seed and frame count, with only the data folder changed, so the
    // status 1 above comes from the failed save and not from the run itself.
    const Outcome fine = RunGame({"--headless", "--frames", "120", "--level", "1", "--seed", "1",
                                  "--data-dir", (folder / "fine").string()});
    EXPECT_EQ(fine.status, 0) << fine.err;
}

TEST(LostSaveRunTest, ASimRunWhoseSaveFailedEndsWithStatusOne) {
    TempFolder folder;
    std::ostringstream out, err;
    // The tool writes to the streams it is handed, so nothing is captured here. With --json the
    // failure has to appear twice: as a message in err and as a field of the report in out.
    const int status = SimTool::Run({"play", "--level", "1", "--seed", "1", "--max-seconds", "3",
                                     "--data-dir", BlockedDataFolder(folder).string(), "--json"},
                                    out, err);
    EXPECT_EQ(status, 1) << err.str();
    EXPECT_NE(err.str().find("gridfire-sim: progress was not saved: Not a directory"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("\"saveFailure\":\"Not a directory\""), std::string::npos);
}

// Reproducer: in 300 paired runs on one folder, 5,750 saves failed ("cannot replace ...").
TEST(LostSaveRunTest, ASecondCopyOnAFolderInUseSaysSoAndStops) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    // This lock and the runs below live in the same process, so the test needs the lock to refuse
    // a second holder there too, not just one in another process.
    engine::DataFolderLock first;
    std::string error;
    ASSERT_EQ(first.Acquire(data, error), engine::DataFolderLock::Outcome::Held) << error;

    const Outcome second = RunGame({"--headless", "--frames", "30", "--data-dir", data.string()});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("is in use by another copy of the game"), std::string::npos)
        << second.err;
    // The refused run must leave no trace: no new entry beside the data folder and nothing inside
    // it, even with the first lock still held.
    EXPECT_TRUE(folder.Names() == std::vector<std::string>{"data"});
    EXPECT_TRUE(std::filesystem::is_empty(data));

    std::ostringstream out, err;
    EXPECT_EQ(SimTool::Run({"play", "--level", "1", "--data-dir", data.string()}, out, err), 1);
    EXPECT_NE(err.str().find("is in use by another copy of the game"), std::string::npos);

    // The same arguments that were refused above now end with 0, which pins the refusal on the
    // held lock.
    first.Release();
    EXPECT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", data.string()}).status, 0);
}

// The player hears of it once, on screen, naming the reason.
TEST(LostSaveRunTest, TheFirstLostSaveIsToldOnceAsAToast) {
    TempFolder folder;
    const std::filesystem::path data = BlockedDataFolder(folder);
    engine::SaveStore::ForgetAll();
    Game_Manager::IsPlaying = false;
    {
        // The engine lives in its own block so that it is destroyed before the stores are
        // forgotten at the end.
        engine::Engine engine(enginetest::TestSettings(data));
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(engine.StepUntil(
            [] { return Game_Manager::Instance()->CurrentGameState() == Data::GameState::Idle; },
            600));
        CommonUI* common = UIManager::Instance()->uIRef->commonUI.Get();
        ASSERT_NE(common, nullptr);
        const std::string before = common->textToast->text;

        // The hook gains coins on its first three frames only. The first StepFrames(1) covers gain
        // one and its toast; the five frames after it cover gains two and three, then three quiet
        // frames.
        int gains = 0;
        engine.AddHook(engine::FramePhase::Input, [&] {
            if (gains++ < 3)
                DataController::Instance()->BuyResources(Data::ResourcesType::Coins, 5);
        });
        engine.StepFrames(1);
        EXPECT_EQ(common->textToast->text, "Not saved: Not a directory");
        // Putting the old text back makes a repeat visible: a second toast would overwrite it
        // during the next five frames.
        common->textToast->text = before;
        engine.StepFrames(5);
        EXPECT_EQ(common->textToast->text, before);
        engine.Quit();
    }
    engine::SaveStore::ForgetAll();
}

}  // namespace
