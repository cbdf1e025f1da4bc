/*
 * Tests DataController against a real save file in a temporary folder, from the first load through
 * play, payments and quit to the next load. The fixture seeds the file, launches a Session
 * (engine, scene and controller), drives the controller by direct calls or by global upgrade and
 * shop events, then reads the file back through a separate SaveStore. Comparing the fields in
 * memory with the stored keys shows which steps save at once and which wait for a win, a skip or a
 * quit. The order matters: seed first, launch second, and drop the old Session and the store's
 * remembered state before a new one starts. The last tests cover stored values outside their range
 * and sums that would pass the 32-bit maximum.
 */
#include "progress/DataController.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "levels/LevelController.h"
#include "progress/ProgressLimits.h"
#include "support/TempFolder.h"
#include "ui/CommonUI.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_ResourcesBar.h"

namespace {

using Resources = Data::ResourcesType;
using Upgrade = Data::UpgradeType;

// One run of the game: its own engine and scene, and a DataController that has loaded the file.
struct Session {
    // DebugMode and overrideLevel must be set before InitializeController, because the load done
    // there decides the starting level from them. Setting them afterwards would leave the stored
    // level in place.
    Session(const engine::Config& config, bool debugMode, int overrideLevel) : engine(config) {
        data = scene.CreateObject("Controllers")->AddComponent<DataController>();
        data->DebugMode = debugMode;
        data->overrideLevel = overrideLevel;
        data->InitializeController();
    }

    // Declared before scene because members are initialized in declaration order and scene is
    // obtained from this engine. For the same reason the engine outlives the reference and the
    // pointer below it.
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("01_Game");
    // Points at a component created in the scene. It is filled in by the constructor body, after
    // both the engine and the scene exist.
    DataController* data = nullptr;
};

// GoogleTest builds a new fixture object for each test, so folder, config and session start
// afresh. A test may still launch several sessions one after another on the same folder, which is
// how a restart is played out.
class DataControllerTest : public ::testing::Test {
protected:
    engine::testing::TempFolder scratch;
    void SetUp() override {
        // A folder of this run's own: runs side by side never share a save.
        folder = scratch.Path() / "data";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The default settings are loaded with two values replaced: dataDir points the save at
        // this test's folder, and saveIterations is set for the tests. A failed load stops here,
        // before a test body runs with a half-filled config.
        ASSERT_TRUE(config.Load(engine::Config::DefaultSettingsFile(),
                                {{"dataDir", folder.string()}, {"saveIterations", "1000"}}))
            << config.Error();
        // What SaveStore remembers within the process would otherwise carry over from the test
        // before, although the folder is new.
        engine::SaveStore::ForgetAll();
    }

    void TearDown() override {
        // The session goes first, so that no engine is still running on the folder when it is
        // removed.
        session.reset();
        engine::SaveStore::ForgetAll();
        std::filesystem::remove_all(folder);
    }

    // Ends the running game, if any, and starts a new process on the same folder.
    DataController& Launch(bool debugMode = false, int overrideLevel = 0) {
        // Destroys the previous controller, so a reference returned by an earlier Launch dangles
        // from here on. Tests that launch twice take a new reference or end the first one's scope
        // beforehand. Destroying the session is not a quit: counters that were not yet saved are
        // dropped.
        session.reset();
        engine::SaveStore::ForgetAll();
        session = std::make_unique<Session>(config, debugMode, overrideLevel);
        return *session->data;
    }

    // Writes values as an earlier run would have, before the next Launch.
    void Seed(const std::vector<std::pair<std::string, int32_t>>& values) {
        // A store of its own, built from the same settings as the controller's, so the values pass
        // through the real file format. A failing ASSERT_TRUE leaves Seed only; the calling test
        // goes on and is marked as failed.
        engine::SaveStore store(config.MakeSaveSettings());
        for (const auto& [key, value] : values) ASSERT_TRUE(store.SaveInt(key, value));
    }

    // What the file holds, read by a store of its own as a new process would: nullopt when
    // the key was never written.
    std::optional<int32_t> Saved(const std::string& key) {
        // Telling a missing key from a stored 0 matters in many tests: nullopt proves that nothing
        // was written, while 0 proves that a reset did reach the file.
        engine::SaveStore store(config.MakeSaveSettings());
        if (!store.HasKey(key)) return std::nullopt;
        return store.LoadInt(key, 0);
    }

    // Looks for the file itself, so it also catches a save that wrote some key no test asks about.
    bool FileExists() const { return std::filesystem::exists(folder / "save.gfs"); }

    // Wired before its creation runs, as the UI scene's builder does.
    static void AddUIManager(engine::GameObject* object, UIRef* ref) {
        // Inactive while the component is added, so its creation waits until SetActive(true). By
        // then uIRef is set.
        object->SetActive(false);
        object->AddComponent<UIManager>()->uIRef = ref;
        object->SetActive(true);
    }

    // The UI scene's entry point without panels: enough to see the skip offer arrive.
    void AddBareUI() {
        engine::GameObject* ui = session->scene.CreateObject("UI");
        auto* ref = ui->AddComponent<UIRef>();
        AddUIManager(ui, ref);
    }

    // The interface down to the resources bar's three counters.
    struct Bar {
        engine::Text* coins;
        engine::Text* gems;
        engine::Text* hearts;
    };
    Bar AddResourcesBar() {
        engine::Scene& scene = session->scene;
        // The chain is built from the inside out: labels into the bar, the bar into CommonUI,
        // CommonUI into UIRef, and the UIManager last, so that it finds a complete UIRef when it
        // is created.
        auto* bar = scene.CreateObject("ResourcesBar")->AddComponent<UI_ResourcesBar>();
        Bar labels{scene.CreateObject("Coins")->AddComponent<engine::Text>(),
                   scene.CreateObject("Gems")->AddComponent<engine::Text>(),
                   scene.CreateObject("Hearts")->AddComponent<engine::Text>()};
        bar->textCoin = labels.coins;
        bar->textGem = labels.gems;
        bar->textHeart = labels.hearts;
        auto* common = scene.CreateObject("CommonUI")->AddComponent<CommonUI>();
        common->resourcesBar = bar;
        auto* ref = scene.CreateObject("UIRef")->AddComponent<UIRef>();
        ref->commonUI = common;
        AddUIManager(scene.CreateObject("UIManager"), ref);
        return labels;
    }

    // The log text that stands for an offered skip. AddBareUI makes a UIRef without a play panel,
    // so an offer that reaches the UI ends in this line, and counting the lines counts the offers.
    static constexpr const char* kSkipOffered = "UIRef has no playPanel";

    std::filesystem::path folder;
    engine::Config config;
    // Held by pointer so that one test can destroy the running game and build another on the same
    // folder.
    std::unique_ptr<Session> session;
};

TEST_F(DataControllerTest, AFreshInstallStartsFromTheDefaultsAndWritesNothing) {
    // Opened before Launch, so that lines logged while loading are captured too.
    engine::LogCapture log;
    DataController& data = Launch();
    EXPECT_EQ(data.Coins, 50);
    EXPECT_EQ(data.Gems, 0);
    EXPECT_EQ(data.Hearts, 0);
    EXPECT_EQ(data.Damage, 0);
    EXPECT_EQ(data.Rate, 0);
    EXPECT_EQ(data.Income, 0);
    EXPECT_EQ(data.CurrentLevel_Index, 0);
    EXPECT_EQ(data.Score, 0);
    EXPECT_EQ(data.HighScore, 0);
    EXPECT_EQ(data.cachedScore, 0);
    EXPECT_EQ(data.currentLevel_played_Counts, 0);
    EXPECT_EQ(data.currentLevel_Retry_Counts, 0);
    EXPECT_EQ(data.currentLevel_Lose_Counts, 0);
    EXPECT_EQ(data.currentLevel_Continue_Counts, 0);
    // Level 0 is a factor of 1, not 0: a player without upgrades still shoots and earns.
    EXPECT_EQ(data.ShootDamage(), 1.0f);
    EXPECT_EQ(data.ShootRate(), 1.0f);
    EXPECT_EQ(data.IncomeTotal(), 1.0f);
    EXPECT_TRUE(log.Lines().empty());
    // A player who never saved anything is still a first-time player.
    EXPECT_FALSE(FileExists());
}

TEST_F(DataControllerTest, EveryValueIsLoadedFromItsOwnKey) {
    // Distinct values, so that two fields swapped between keys cannot pass.
    Seed({{"coins", 11},
          {"gems", 12},
          {"hearts", 13},
          {"damageP", 14},
          {"rateP", 15},
          {"incomeP", 16},
          {"_level", 17},
          {"_score", 18},
          {"_high_score", 19},
          {"_level_played", 20},
          {"_level_retry", 21},
          {"_level_lose", 22},
          {"_level_continue", 23}});
    DataController& data = Launch();
    EXPECT_EQ(data.Coins, 11);
    EXPECT_EQ(data.Gems, 12);
    EXPECT_EQ(data.Hearts, 13);
    EXPECT_EQ(data.Damage, 14);
    EXPECT_EQ(data.Rate, 15);
    EXPECT_EQ(data.Income, 16);
    EXPECT_EQ(data.CurrentLevel_Index, 17);
    EXPECT_EQ(data.Score, 18);
    EXPECT_EQ(data.HighScore, 19);
    EXPECT_EQ(data.currentLevel_played_Counts, 20);
    EXPECT_EQ(data.currentLevel_Retry_Counts, 21);
    EXPECT_EQ(data.currentLevel_Lose_Counts, 22);
    EXPECT_EQ(data.currentLevel_Continue_Counts, 23);
    // The score set aside by a loss has no key among those seeded and starts at 0 after a launch.
    EXPECT_EQ(data.cachedScore, 0);
}

TEST_F(DataControllerTest, DebugModeStartsAtTheOverrideLevelAndAWinNeverSetsThePlayerBack) {
    struct Case {
        int saved;
        // The word override is special only in certain places of a class or member function
        // declaration, so it may serve as a field name.
        int override;
        bool skip;
        // The expected value is the larger of the saved index and the override plus one. With 7
        // saved, override 3 gives max(7, 4) = 7, override 6 gives max(7, 7) = 7, and override 9
        // gives max(7, 10) = 10.
        int savedAfter;
    };
    // A player on level 8 trying level 4 keeps level 8; trying level 10 and winning moves on.
    const Case cases[] = {
        {7, 3, false, 7}, {7, 3, true, 7},   {7, 6, false, 7},
        {7, 7, false, 8}, {7, 9, false, 10}, {7, 9, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.override) + (c.skip ? " skipped" : " won"));
        // Overwrites the three keys left by the case before. The old session is still alive here,
        // but it is dropped in Launch without a quit and so cannot write over these values.
        Seed({{"_level", c.saved}, {"_level_played", 2}, {"coins", 90}});
        DataController& data = Launch(true, c.override);
        EXPECT_EQ(data.CurrentLevel_Index, c.override);
        // Only the index is overridden: the counters and the rest still come from the file.
        EXPECT_EQ(data.currentLevel_played_Counts, 2);
        EXPECT_EQ(data.Coins, 90);
        if (c.skip) {
            data.OnSkip();
        } else {
            data.OnWin();
        }
        // The next level is played next all the same.
        EXPECT_EQ(data.CurrentLevel_Index, c.override + 1);
        EXPECT_EQ(Saved("_level"), c.savedAfter);
        // The counters are cleared in the file even when the lower level is not stored there.
        EXPECT_EQ(Saved("_level_played"), 0);
    }
}

TEST_F(DataControllerTest, DerivedPropertiesGrowByATenthPerLevel) {
    DataController& data = Launch();
    struct Case {
        int level;
        // The factor is 1 + level / 10, so level 5 gives 1.5 and level 10 gives 2.
        float expected;
    };
    for (const Case& c : {Case{0, 1.0f}, Case{1, 1.1f}, Case{5, 1.5f}, Case{10, 2.0f}}) {
        data.Damage = c.level;
        data.Rate = c.level;
        data.Income = c.level;
        EXPECT_FLOAT_EQ(data.ShootDamage(), c.expected) << c.level;
        EXPECT_FLOAT_EQ(data.ShootRate(), c.expected) << c.level;
        EXPECT_FLOAT_EQ(data.IncomeTotal(), c.expected) << c.level;
    }
    // Each reads its own level.
    data.Damage = 0;
    data.Rate = 10;
    data.Income = 5;
    EXPECT_FLOAT_EQ(data.ShootDamage(), 1.0f);
    EXPECT_FLOAT_EQ(data.ShootRate(), 2.0f);
    EXPECT_FLOAT_EQ(data.IncomeTotal(), 1.5f);
}

TEST_F(DataControllerTest, TheUpgradePriceFollowsTheLevelOfThatUpgrade) {
    DataController& data = Launch();
    struct Case {
        int level;
        // The prices lie on 1 + 0.2 × level²: level 3 gives 1 + 0.2 × 9 = 2.8 and level 20 gives 1
        // + 0.2 × 400 = 81.
        float price;
    };
    const Case cases[] = {{0, 1.0f}, {1, 1.2f},  {2, 1.8f}, {3, 2.8f},
                          {5, 6.0f}, {10, 21.f}, {20, 81.f}};
    // Income follows the same curve up to its ceiling of 25 coins, reached past level 10.
    auto income = [](int level) {
        return std::min(Data::MainProgressFormula(float(level)), 25.f);
    };
    for (const Case& c : cases) {
        // The other two levels stay at 0, where the price is 1, so reading the wrong upgrade's
        // level would show up from level 1 on.
        data.Damage = c.level;
        data.Rate = 0;
        data.Income = 0;
        EXPECT_FLOAT_EQ(data.GetUpgradePrice(Upgrade::Damage), c.price) << c.level;
        data.Damage = 0;
        data.Rate = c.level;
        EXPECT_FLOAT_EQ(data.GetUpgradePrice(Upgrade::Rate), c.price) << c.level;
        data.Rate = 0;
        data.Income = c.level;
        EXPECT_FLOAT_EQ(data.GetUpgradePrice(Upgrade::Income), income(c.level)) << c.level;
    }
    // These are the levels on both sides of the ceiling: level 10 costs 21, while level 11 would
    // cost 1 + 0.2 × 121 = 25.2 and is held at 25. The far larger levels must stay there.
    for (const int level : {10, 11, 12, 40, 9'999}) {
        data.Income = level;
        EXPECT_FLOAT_EQ(data.GetUpgradePrice(Upgrade::Income), level == 10 ? 21.f : 25.f) << level;
    }

    engine::LogCapture log;
    // The curve starts at 1, so -1 cannot be taken for a real price.
    EXPECT_EQ(data.GetUpgradePrice(static_cast<Upgrade>(9)), -1.0f);
    EXPECT_TRUE(log.ContainsError("INVALID UPGRADE"));
}

TEST_F(DataControllerTest, CheckPayComparesWithWhatIsOwned) {
    DataController& data = Launch();
    data.Coins = 30;
    data.Gems = 4;
    data.Hearts = 1;
    // Owning exactly the price is enough: 30 coins pay 30 but not 31.
    EXPECT_TRUE(data.CheckPay(Resources::Coins, 30));
    EXPECT_FALSE(data.CheckPay(Resources::Coins, 31));
    EXPECT_TRUE(data.CheckPay(Resources::Gems, 4));
    EXPECT_FALSE(data.CheckPay(Resources::Gems, 5));
    EXPECT_TRUE(data.CheckPay(Resources::Hearts, 1));
    EXPECT_FALSE(data.CheckPay(Resources::Hearts, 2));
    EXPECT_TRUE(data.CheckPay(Resources::Coins, 0));

    engine::LogCapture log;
    // An unknown currency is refused even at price 0, where a known one would pass.
    EXPECT_FALSE(data.CheckPay(static_cast<Resources>(5), 0));
    EXPECT_TRUE(log.ContainsError("UNKNOWN RESOURCES"));
}

TEST_F(DataControllerTest, PaymentsAndGainsAreSavedUnderTheirCurrencyKey) {
    DataController& data = Launch();
    // Set in memory only. The file learns of these amounts through the payments below, which store
    // the remaining balance: 10 - 4 = 6 gems.
    data.Gems = 10;
    data.Hearts = 3;
    data.PayResources(Resources::Coins, 20);
    data.PayResources(Resources::Gems, 4);
    data.PayResources(Resources::Hearts, 1);
    EXPECT_EQ(data.Coins, 30);
    EXPECT_EQ(data.Gems, 6);
    EXPECT_EQ(data.Hearts, 2);
    EXPECT_EQ(Saved("coins"), 30);
    EXPECT_EQ(Saved("gems"), 6);
    EXPECT_EQ(Saved("hearts"), 2);

    data.BuyResources(Resources::Coins, 5);
    data.BuyResources(Resources::Gems, 7);
    data.BuyResources(Resources::Hearts, 8);
    EXPECT_EQ(Saved("coins"), 35);
    EXPECT_EQ(Saved("gems"), 13);
    EXPECT_EQ(Saved("hearts"), 10);

    // Paying is not compared with what is owned here (the callers check first), but a
    // currency never goes below 0.
    data.PayResources(Resources::Coins, 100);
    EXPECT_EQ(data.Coins, 0);
    EXPECT_EQ(Saved("coins"), 0);

    // A stored 0 must stay 0. The starting 50 coins belong to a save without the key, so a player
    // who spent everything does not get them back on the next launch. This Launch also ends the
    // session behind data.
    EXPECT_EQ(Launch().Coins, 0);
}

TEST_F(DataControllerTest, APaymentRedrawsItsCounterOnTheBarAndAGainLeavesItToTheCaller) {
    Seed({{"gems", 9}, {"hearts", 2}});
    DataController& data = Launch();
    const Bar bar = AddResourcesBar();
    data.PayResources(Resources::Coins, 20);
    EXPECT_EQ(bar.coins->text, "30");
    // Still empty, because a payment redraws the counter of its own currency and leaves the others
    // alone.
    EXPECT_EQ(bar.gems->text, "");
    data.PayResources(Resources::Gems, 4);
    EXPECT_EQ(bar.gems->text, "5");
    // A continue costs one heart and goes through the same redraw: 2 - 1 = 1.
    data.OnContinue();
    EXPECT_EQ(bar.hearts->text, "1");

    data.BuyResources(Resources::Coins, 70);
    // The balance is now 30 + 70 = 100, but the label keeps the text of the last payment until a
    // caller redraws it.
    EXPECT_EQ(bar.coins->text, "30");
}

TEST_F(DataControllerTest, UnknownKindsAreReportedAndChangeNothing) {
    DataController& data = Launch();
    const auto unknown = static_cast<Resources>(3);
    engine::LogCapture log;

    data.PayResources(unknown, 5);
    EXPECT_TRUE(log.ContainsError("INVALID PAY RESOURCES"));
    data.BuyResources(unknown, 5);
    data.SaveResources(unknown);
    // One line from BuyResources and one from SaveResources. With one more each from the payment
    // and the load, that makes the 4 lines counted below.
    EXPECT_EQ(log.Count("Save Error , Invalid Key "), 2);
    data.LoadResources(unknown);
    EXPECT_TRUE(log.ContainsError("Load Error , Invalid Key "));
    EXPECT_EQ(log.Lines().size(), 4u);

    // Upgrades of no known kind are ignored without a word.
    log.Clear();
    data.UpgradeItem(static_cast<Upgrade>(3));
    data.SaveUpgrade(static_cast<Upgrade>(3));
    data.LoadUpgrade(static_cast<Upgrade>(3));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(data.Coins, 50);
    EXPECT_EQ(data.Gems, 0);
    EXPECT_EQ(data.Hearts, 0);
    EXPECT_EQ(data.Damage + data.Rate + data.Income, 0);
    EXPECT_FALSE(FileExists());
}

TEST_F(DataControllerTest, AWinAdvancesTheLevelKeepsTheScoreAndClearsTheCounters) {
    Seed({{"_level", 4}, {"_high_score", 100}, {"_score", 60}});
    DataController& data = Launch();
    // Above the stored high score of 100, so the win has to raise both the field and the key.
    data.Score = 120;
    data.currentLevel_played_Counts = 3;
    data.currentLevel_Retry_Counts = 2;
    data.currentLevel_Lose_Counts = 2;
    data.currentLevel_Continue_Counts = 1;

    data.OnWin();
    EXPECT_EQ(data.CurrentLevel_Index, 5);
    EXPECT_EQ(data.HighScore, 120);
    EXPECT_EQ(data.Score, 120);
    EXPECT_EQ(data.currentLevel_played_Counts + data.currentLevel_Retry_Counts +
                  data.currentLevel_Lose_Counts + data.currentLevel_Continue_Counts,
              0);
    EXPECT_EQ(Saved("_level"), 5);
    EXPECT_EQ(Saved("_high_score"), 120);
    EXPECT_EQ(Saved("_score"), 120);
    for (const char* key : {"_level_played", "_level_retry", "_level_lose", "_level_continue"}) {
        EXPECT_EQ(Saved(key), 0) << key;
    }
    // Nothing else was touched.
    EXPECT_EQ(Saved("coins"), std::nullopt);
}

TEST_F(DataControllerTest, TheHighScoreIsSavedOnlyWhenStrictlyBeaten) {
    struct Case {
        int score;
        int expectedHighScore;
        std::optional<int32_t> savedHighScore;
    };
    for (const Case& c :
         {Case{100, 100, std::nullopt}, Case{99, 100, std::nullopt}, Case{101, 101, 101}}) {
        // The previous case may have stored a high score, which would hide whether this one wrote
        // it. The session is ended before its folder is emptied, and the store's memory is cleared
        // with it.
        session.reset();
        engine::SaveStore::ForgetAll();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataController& data = Launch();
        data.HighScore = 100;  // as loaded, not as saved
        data.Score = c.score;
        data.OnWin();
        EXPECT_EQ(data.HighScore, c.expectedHighScore) << c.score;
        // An equal score of 100 leaves the key unwritten, which shows that the high score is not
        // simply saved again with the same value.
        EXPECT_EQ(Saved("_high_score"), c.savedHighScore) << c.score;
        EXPECT_EQ(Saved("_score"), c.score) << c.score;
    }
}

TEST_F(DataControllerTest, ALossMovesTheScoreAsideAndSavesZero) {
    Seed({{"_score", 75}});
    DataController& data = Launch();
    data.Score = 80;
    data.OnLose();
    // The score is kept here so that a continue can bring it back. The file already holds 0, so a
    // game that ends after the loss does not keep the score.
    EXPECT_EQ(data.cachedScore, 80);
    EXPECT_EQ(data.Score, 0);
    EXPECT_EQ(data.currentLevel_Lose_Counts, 1);
    EXPECT_EQ(Saved("_score"), 0);
    // The counter waits for a win, a skip or the quit.
    EXPECT_EQ(Saved("_level_lose"), std::nullopt);
}

TEST_F(DataControllerTest, AContinuePaysOneHeartAndRestoresTheScoreWithoutSavingIt) {
    Seed({{"hearts", 2}});
    DataController& data = Launch();
    data.Score = 80;
    data.OnLose();
    data.OnContinue();
    EXPECT_EQ(data.Hearts, 1);
    EXPECT_EQ(Saved("hearts"), 1);
    EXPECT_EQ(data.Score, 80);
    EXPECT_EQ(data.currentLevel_Continue_Counts, 1);
    // The file still holds the 0 written by the loss, even though the score in memory is back at
    // 80.
    EXPECT_EQ(Saved("_score"), 0);
    EXPECT_EQ(Saved("_level_continue"), std::nullopt);

    // The restored score reaches the file with the next win, with what was scored since.
    data.Score += 15;
    data.OnWin();
    // The 80 restored by the continue plus the 15 scored afterwards.
    EXPECT_EQ(Saved("_score"), 95);
    EXPECT_EQ(Saved("_high_score"), 95);
}

TEST_F(DataControllerTest, ARetryCountsAsARetryAndAPlayAndSavesNothing) {
    DataController& data = Launch();
    data.Score = 40;
    data.OnLose();
    data.OnRetryGame();
    EXPECT_EQ(data.currentLevel_Retry_Counts, 1);
    // OnPlay was not called in this test; the retry itself raises the play count, which later
    // decides about the skip offer.
    EXPECT_EQ(data.currentLevel_played_Counts, 1);
    EXPECT_EQ(data.currentLevel_Lose_Counts, 1);
    EXPECT_EQ(data.Score, 0);
    EXPECT_EQ(Saved("_level_retry"), std::nullopt);
    EXPECT_EQ(Saved("_level_played"), std::nullopt);
}

TEST_F(DataControllerTest, ASkipClearsTheScoreAdvancesTheLevelAndKeepsTheHighScore) {
    Seed({{"_level", 2}, {"_high_score", 30}});
    DataController& data = Launch();
    // Above the high score of 30 on purpose: a skipped level must not set a record, however high
    // its score was.
    data.Score = 50;
    data.currentLevel_played_Counts = 3;
    data.currentLevel_Lose_Counts = 3;
    data.OnSkip();
    EXPECT_EQ(data.Score, 0);
    EXPECT_EQ(data.CurrentLevel_Index, 3);
    EXPECT_EQ(data.HighScore, 30);
    EXPECT_EQ(data.currentLevel_played_Counts, 0);
    EXPECT_EQ(data.currentLevel_Lose_Counts, 0);
    EXPECT_EQ(Saved("_score"), 0);
    EXPECT_EQ(Saved("_level"), 3);
    EXPECT_EQ(Saved("_high_score"), 30);
    EXPECT_EQ(Saved("_level_played"), 0);
    EXPECT_EQ(Saved("_level_lose"), 0);
}

TEST_F(DataControllerTest, IdleForgetsTheScoreALossTookAway) {
    DataController& data = Launch();
    data.Score = 25;
    data.OnLose();
    // With the score set aside back at 0, a later continue has nothing left to restore.
    data.OnIdle();
    EXPECT_EQ(data.cachedScore, 0);
    EXPECT_EQ(data.Score, 0);
}

TEST_F(DataControllerTest, OnResultFollowsTheLevelsResult) {
    DataController& data = Launch();
    // The controller is not handed this level. OnResult has to find it by itself, so the object
    // must exist before the call.
    auto* level = session->scene.CreateObject("Level")->AddComponent<LevelController>();
    data.Score = 10;

    level->SetResult(Data::ResultType::None);
    data.OnResult();
    EXPECT_EQ(data.Score, 10);
    EXPECT_EQ(data.CurrentLevel_Index, 0);
    EXPECT_FALSE(FileExists());

    level->SetResult(Data::ResultType::Win);
    data.OnResult();
    EXPECT_EQ(data.CurrentLevel_Index, 1);
    EXPECT_EQ(Saved("_score"), 10);

    level->SetResult(Data::ResultType::Lose);
    data.OnResult();
    // The win left the score at 10, so the loss has that amount to set aside.
    EXPECT_EQ(data.cachedScore, 10);
    EXPECT_EQ(data.Score, 0);
    EXPECT_EQ(data.currentLevel_Lose_Counts, 1);
    EXPECT_EQ(Saved("_score"), 0);
}

TEST_F(DataControllerTest, TheThirdStartOfALevelOffersTheSkip) {
    DataController& data = Launch();
    AddBareUI();
    // Opened after the UI is built, so lines from building it are not captured.
    engine::LogCapture log;
    // Start number 1. The first retry makes 2 and stays silent; the second makes 3 and brings the
    // offer.
    data.OnPlay();
    data.OnLose();
    data.OnRetryGame();
    EXPECT_EQ(log.Count(kSkipOffered), 0);
    data.OnLose();
    data.OnRetryGame();
    EXPECT_EQ(data.currentLevel_played_Counts, 3);
    EXPECT_EQ(log.Count(kSkipOffered), 1);
    // The fourth start offers the skip again: the rule is three starts or more, not exactly three.
    data.OnPlay();
    EXPECT_EQ(log.Count(kSkipOffered), 2);

    // A win starts the count again.
    data.OnWin();
    // The win cleared the count, so these two starts reach only 2 and the number of offers stays
    // as it was.
    data.OnPlay();
    data.OnPlay();
    EXPECT_EQ(log.Count(kSkipOffered), 2);
}

TEST_F(DataControllerTest, TheStartCountSurvivesARestartThroughTheQuit) {
    {
        DataController& data = Launch();
        data.OnPlay();
        data.OnLose();
        data.OnRetryGame();
        data.OnLose();
        // The quit is what stores the four counters. Before it, the starts, the retry and the
        // losses are in memory alone.
        session->engine.Quit();
    }
    EXPECT_EQ(Saved("_level_played"), 2);
    EXPECT_EQ(Saved("_level_retry"), 1);
    EXPECT_EQ(Saved("_level_lose"), 2);
    // Written as 0 although no continue took place, since the quit saves the whole group.
    EXPECT_EQ(Saved("_level_continue"), 0);

    DataController& data = Launch();
    EXPECT_EQ(data.currentLevel_played_Counts, 2);
    AddBareUI();
    engine::LogCapture log;
    // The third start, counted across both runs: 2 loaded from the file plus this one.
    data.OnPlay();
    EXPECT_EQ(data.currentLevel_played_Counts, 3);
    EXPECT_EQ(log.Count(kSkipOffered), 1);
}

TEST_F(DataControllerTest, WithoutAQuitTheCountersSinceTheLastSaveAreLost) {
    {
        DataController& data = Launch();
        // No Quit follows, so the next Launch drops this session together with both starts.
        data.OnPlay();
        data.OnPlay();
    }
    DataController& data = Launch();
    EXPECT_EQ(data.currentLevel_played_Counts, 0);
    EXPECT_FALSE(FileExists());
}

TEST_F(DataControllerTest, AQuitBeforeTheProgressIsLoadedWritesNothing) {
    Seed({{"_level_played", 2}});
    session.reset();
    engine::SaveStore::ForgetAll();
    {
        engine::Engine engine(config);
        engine::Scene& scene = engine.Scenes().CreateScene("03_Tutorial");
        // InitializeController is deliberately not called. The counters are still 0 here, and a
        // quit that saved them would replace the stored 2.
        scene.CreateObject("Controllers")->AddComponent<DataController>();
        engine.Quit();
    }
    EXPECT_EQ(Saved("_level_played"), 2);

    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::SaveStore::ForgetAll();
    {
        engine::Engine engine(config);
        engine.Scenes()
            .CreateScene("03_Tutorial")
            .CreateObject("C")
            ->AddComponent<DataController>();
        engine.Quit();
    }
    // A player who quits the tutorial must still get it on the next launch.
    EXPECT_FALSE(FileExists());
}

TEST_F(DataControllerTest, AnUpgradeCostingExactlyWhatIsOwnedIsBoughtOneCoinShortIsRefused) {
    Seed({{"damageP", 3}, {"coins", 3}});
    DataController& data = Launch();
    // Level 3 costs 2.8, which the upgrade row charges as 3 coins.
    EXPECT_FLOAT_EQ(data.GetUpgradePrice(Upgrade::Damage), 2.8f);
    // The event carries the amount to charge. The price of 2.8 is rounded up to whole coins before
    // it gets here, and 3 owned coins cover it exactly.
    Data::UpgradeEvent::Trigger(Upgrade::Damage, Resources::Coins, 3);
    EXPECT_EQ(data.Coins, 0);
    EXPECT_EQ(data.Damage, 4);
    EXPECT_EQ(Saved("coins"), 0);
    EXPECT_EQ(Saved("damageP"), 4);

    // Level 4 costs 4.2, charged as 5 coins: one short.
    data.Coins = 4;
    engine::LogCapture log;
    Data::UpgradeEvent::Trigger(Upgrade::Damage, Resources::Coins, 5);
    EXPECT_EQ(data.Coins, 4);
    EXPECT_EQ(data.Damage, 4);
    EXPECT_EQ(Saved("coins"), 0);
    EXPECT_EQ(Saved("damageP"), 4);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Not Enough Coins");
    // Being short of coins is an ordinary outcome, logged as information and not as an error.
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
}

TEST_F(DataControllerTest, UpgradeEventsRaiseTheLevelTheyName) {
    Seed({{"gems", 10}});
    DataController& data = Launch();
    // Level 0 costs 1 on the price curve, yet 2 coins are taken (50 - 2 = 48): the controller
    // charges what the event says and does not work out the price again.
    Data::UpgradeEvent::Trigger(Upgrade::Rate, Resources::Coins, 2);
    Data::UpgradeEvent::Trigger(Upgrade::Income, Resources::Gems, 4);
    EXPECT_EQ(data.Rate, 1);
    EXPECT_EQ(data.Income, 1);
    EXPECT_EQ(data.Damage, 0);
    EXPECT_EQ(Saved("rateP"), 1);
    EXPECT_EQ(Saved("incomeP"), 1);
    EXPECT_EQ(Saved("damageP"), std::nullopt);
    EXPECT_EQ(Saved("coins"), 48);
    EXPECT_EQ(Saved("gems"), 6);

    // An upgrade of no known kind takes nothing.
    engine::LogCapture log;
    // The kind has to be checked before the payment, or the 2 coins would be gone without an
    // upgrade.
    Data::UpgradeEvent::Trigger(static_cast<Upgrade>(7), Resources::Coins, 2);
    EXPECT_TRUE(log.ContainsError("INVALID UPGRADE"));
    EXPECT_EQ(data.Coins, 48);
}

TEST_F(DataControllerTest, ShopEventsPayThePriceAndCreditTheGain) {
    Seed({{"gems", 10}, {"hearts", 1}});
    DataController& data = Launch();

    // A reward collected on a result panel comes free of charge.
    Data::ShopEvent::Trigger(Resources::Gems, 5, Resources::Coins, 0);
    EXPECT_EQ(data.Gems, 15);
    EXPECT_EQ(data.Coins, 50);
    EXPECT_EQ(Saved("gems"), 15);
    // The coins were not stored until now. A price of 0 still runs through the payment, which
    // writes the unchanged balance.
    EXPECT_EQ(Saved("coins"), 50);

    // Spends exactly the 15 gems owned, and credits 100 on top of the 50 coins.
    Data::ShopEvent::Trigger(Resources::Coins, 100, Resources::Gems, 15);
    EXPECT_EQ(data.Gems, 0);
    EXPECT_EQ(data.Coins, 150);
    EXPECT_EQ(Saved("gems"), 0);
    EXPECT_EQ(Saved("coins"), 150);

    // An offer authored in hearts is paid in hearts.
    Data::ShopEvent::Trigger(Resources::Coins, 30, Resources::Hearts, 1);
    EXPECT_EQ(data.Hearts, 0);
    EXPECT_EQ(data.Coins, 180);
    EXPECT_EQ(Saved("hearts"), 0);
    EXPECT_EQ(Saved("coins"), 180);
}

TEST_F(DataControllerTest, ShopEventsThatCannotBePaidChangeNothing) {
    DataController& data = Launch();
    struct Case {
        Resources toBuy;
        Resources toPay;
        int price;
        // The text expected last in the log. A currency without a name appears as its number, as
        // in "Not Enough 6".
        const char* line;
        engine::LogLevel level;
    };
    const Case cases[] = {
        {Resources::Coins, Resources::Gems, 1, "Not Enough Gems", engine::LogLevel::Info},
        {Resources::Gems, Resources::Hearts, 1, "Not Enough Hearts", engine::LogLevel::Info},
        {Resources::Gems, Resources::Coins, 51, "Not Enough Coins", engine::LogLevel::Info},
        {Resources::Gems, static_cast<Resources>(6), 0, "Not Enough 6", engine::LogLevel::Info},
        // Checked before paying: a broken offer must not take the price.
        {static_cast<Resources>(6), Resources::Coins, 10, "Save Error , Invalid Key ",
         engine::LogLevel::Error},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a line from the case before cannot satisfy the
        // check.
        engine::LogCapture log;
        Data::ShopEvent::Trigger(c.toBuy, 5, c.toPay, c.price);
        EXPECT_EQ(data.Coins, 50) << c.line;
        EXPECT_EQ(data.Gems, 0) << c.line;
        EXPECT_EQ(data.Hearts, 0) << c.line;
        ASSERT_FALSE(log.Lines().empty()) << c.line;
        // Only the last line is compared, so a case may log other lines before it.
        EXPECT_EQ(log.Lines().back().text, c.line);
        EXPECT_EQ(log.Lines().back().level, c.level) << c.line;
    }
    EXPECT_FALSE(FileExists());
}

TEST_F(DataControllerTest, EventsReachTheControllerOnlyWhileItIsEnabled) {
    DataController& data = Launch();
    data.SetEnabled(false);
    Data::ShopEvent::Trigger(Resources::Gems, 5, Resources::Coins, 0);
    Data::UpgradeEvent::Trigger(Upgrade::Damage, Resources::Coins, 1);
    EXPECT_EQ(data.Gems, 0);
    EXPECT_EQ(data.Damage, 0);

    data.SetEnabled(true);
    Data::ShopEvent::Trigger(Resources::Gems, 5, Resources::Coins, 0);
    Data::UpgradeEvent::Trigger(Upgrade::Damage, Resources::Coins, 1);
    // Exactly 5, not 10: the event sent while the controller was disabled is lost, not delivered
    // later.
    EXPECT_EQ(data.Gems, 5);
    EXPECT_EQ(data.Damage, 1);
}

TEST_F(DataControllerTest, InstanceFindsTheScenesControllerAndTheCreationRegistersIt) {
    DataController& data = Launch();
    EXPECT_EQ(DataController::Instance(), &data);
    // Creating a second controller takes over Instance, although the first one still exists in the
    // scene.
    auto* later = session->scene.CreateObject("Later")->AddComponent<DataController>();
    EXPECT_EQ(DataController::Instance(), later);
}

}  // namespace

// Reproducers: 2147483600 coins and the free 100-coin gift were saved as -2147483596, and
// negative stored levels reached the gun ("fire rate must be above 0, not -4").
TEST_F(DataControllerTest, AmountsStopAtTheirEndsInsteadOfWrapping) {
    // 2147483600 is 47 below the 32-bit maximum, so a gift of 100 credits 47 and stops. The play
    // count already sits at the maximum and has no room at all.
    Seed({{"coins", 2147483600}, {"gems", 1}, {"_level_played", 2147483647}});
    DataController& data = Launch();
    Data::ShopEvent::Trigger(Resources::Coins, 100, Resources::Coins, 0);
    EXPECT_EQ(data.Coins, 2147483647);
    EXPECT_EQ(Saved("coins"), 2147483647);

    // Asks for 5 with 1 owned, the same overrun at the lower end: the balance stops at 0 instead
    // of -4.
    data.PayResources(Resources::Gems, 5);
    EXPECT_EQ(data.Gems, 0);
    data.OnPlay();
    EXPECT_EQ(data.currentLevel_played_Counts, 2147483647);
    // Leaves room for 7, so adding 100 has to stop at the maximum.
    data.Score = 2147483640;
    data.IncreaseScore(100);
    EXPECT_EQ(data.Score, 2147483647);
    data.Damage = ProgressLimits::kMaxUpgradeLevel;
    // Already at the top level: the upgrade keeps the level and still writes it.
    data.UpgradeItem(Upgrade::Damage);
    EXPECT_EQ(Saved("damageP"), ProgressLimits::kMaxUpgradeLevel);
}

// Reproducer: a save with damageP 103,622 priced the next level at -2,147,483,648 coins, and
// _level 2147483647 overflowed the level's number in the toolbar.
TEST_F(DataControllerTest, StoredUpgradesAndLevelAboveTheirMaximumAreBroughtDown) {
    // On the curve 1 + 0.2 × level², level 103622 costs about 2,147,503,778, just above the 32-bit
    // maximum. incomeP sits exactly on its maximum and must pass unchanged, and the coins show
    // that amounts are not held to the upgrade limit.
    Seed({{"damageP", 103622},
          {"rateP", INT32_MAX},
          {"incomeP", ProgressLimits::kMaxUpgradeLevel},
          {"_level", INT32_MAX},
          {"coins", INT32_MAX}});
    engine::LogCapture log;
    DataController& data = Launch();
    EXPECT_EQ(data.Damage, ProgressLimits::kMaxUpgradeLevel);
    EXPECT_EQ(data.Rate, ProgressLimits::kMaxUpgradeLevel);
    EXPECT_EQ(data.Income, ProgressLimits::kMaxUpgradeLevel);
    EXPECT_EQ(data.CurrentLevel_Index, ProgressLimits::kMaxLevelIndex);
    EXPECT_EQ(data.Coins, INT32_MAX);
    EXPECT_TRUE(log.ContainsError("Save value \"damageP\" is 103622, above its maximum; using " +
                                  std::to_string(ProgressLimits::kMaxUpgradeLevel)));
    EXPECT_TRUE(log.ContainsError("Save value \"_level\" is 2147483647, above its maximum; using " +
                                  std::to_string(ProgressLimits::kMaxLevelIndex)));
    // The price still fits, and buying stays at the maximum level.
    const float price = data.GetUpgradePrice(Upgrade::Damage);
    // The curve gives this price at level 10,000. A float of this size cannot hold odd whole
    // numbers, so the comparison relies on the few rounding steps that EXPECT_FLOAT_EQ allows.
    EXPECT_FLOAT_EQ(price, 20'000'001.0f);
    data.UpgradeItem(Upgrade::Damage);
    EXPECT_EQ(data.Damage, ProgressLimits::kMaxUpgradeLevel);
    data.CurrentLevel_Index = ProgressLimits::kMaxLevelIndex;
    // The highest index itself can be saved and is not reduced further.
    data.Save_Level();
    EXPECT_EQ(Saved("_level"), ProgressLimits::kMaxLevelIndex);
}

TEST_F(DataControllerTest, StoredValuesBelowZeroAreLoggedAndLoadedAsZero) {
    const std::vector<std::pair<std::string, int32_t>> stored = {
        {"coins", -5},          {"gems", -1},          {"hearts", INT32_MIN}, {"damageP", -4},
        {"rateP", -4},          {"incomeP", -1},       {"_level", -3},        {"_score", -9},
        {"_high_score", -9},    {"_level_played", -1}, {"_level_retry", -1},  {"_level_lose", -1},
        {"_level_continue", -1}};
    Seed(stored);
    engine::LogCapture log;
    DataController& data = Launch();
    // The coins also become 0 and not the starting 50: the key exists, so the default for a
    // missing one does not apply.
    for (int value : {data.Coins, data.Gems, data.Hearts, data.Damage, data.Rate, data.Income,
                      data.CurrentLevel_Index, data.Score, data.HighScore,
                      data.currentLevel_played_Counts, data.currentLevel_Retry_Counts,
                      data.currentLevel_Lose_Counts, data.currentLevel_Continue_Counts}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_TRUE(log.ContainsError("Save value \"coins\" is -5, below 0; using 0"));
    EXPECT_TRUE(log.ContainsError("Save value \"rateP\" is -4, below 0; using 0"));
    // The factor of level 0. The stored -4 would have given 1 - 0.4 = 0.6 by the same rule.
    EXPECT_FLOAT_EQ(data.ShootRate(), 1.0f);
}
