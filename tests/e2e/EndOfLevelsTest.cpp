// A player past the last level: the menu names the level START plays, the last one, by its own
// number, and the launch says "End Of Levels" once.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "levels/LevelController.h"
#include "support/GameSession.h"
#include "ui/MainPanel.h"

namespace {

class EndOfLevelsTest : public enginetest::GameSession {
protected:
    void SeedSave(engine::SaveStore& store) override {
        ASSERT_TRUE(store.SaveInt(Data::level_save_key, 1000));
    }
    // From before the launch.
    engine::LogCapture log;
};

TEST_F(EndOfLevelsTest, TheMenuNamesTheLastLevelAndStartPlaysIt) {
    LevelController* levels = LevelController::Instance();
    const std::string last = "LEVEL " + std::to_string(levels->Levels.size());
    auto* main = dynamic_cast<MainPanel*>(PanelOf(kMain));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->LevelTXT->text, last);
    EXPECT_EQ(log.Count("End Of Levels"), 1);
    EXPECT_EQ(LevelController::CurrentLevel(), levels->Levels.back().get());

    // Played and left, the menu still names it so.
    Tap(StartButton());
    ASSERT_EQ(State(), Data::GameState::Game);
    EXPECT_EQ(LevelController::CurrentLevel(), levels->Levels.back().get());
    manager->SkipLevel();
    Run(1);
    EXPECT_EQ(main->LevelTXT->text, last);
    EXPECT_EQ(log.Count("End Of Levels"), 1);
}

}  // namespace
