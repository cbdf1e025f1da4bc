/*
 * Checks the game's shared definitions: the numbers and names behind the enums, the lookup tables
 * with their fallbacks, the save settings, and the events sent over the engine's bus. The enum,
 * lookup and record tests call Data directly, while the others run on a fixture engine because
 * they need its layers, objects, settings or bus. Events have two sides that are tested together:
 * a trigger overwrites the static `e` of its event type, then hands subscribers a separate copy.
 * That static outlives a delivery, so each test triggers an event before reading its `e`.
 */
#include "game/Data.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Config.h"
#include "engine/tiles/TileLibrary.h"
#include "play/CtrPool.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using BlockType = Data::BlockType;
using RewardType = Data::RewardType;
using WaveHardnessLevel = Data::WaveHardnessLevel;
using SpawnerSpeed = Data::SpawnerSpeed;
using TileMapColor = Data::TileMapColor;

class DataTest : public enginetest::EngineTest {};

// The casts pin the number behind each name, so a renumbered enumerator fails here even though
// code using the names still compiles. Heart as 4 and Long as 8 are single bits of a set, while
// ForceEnd as 10 is a plain position.
TEST(DataEnums, ValuesAreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int32_t>(Data::GameState::Result), 3);
    EXPECT_EQ(static_cast<int32_t>(Data::ResourcesType::Hearts), 2);
    EXPECT_EQ(static_cast<int32_t>(RewardType::Heart), 4);
    EXPECT_EQ(static_cast<int32_t>(Data::PowerUpType::Freeze), 4);
    EXPECT_EQ(static_cast<int32_t>(BlockType::Long), 8);
    EXPECT_EQ(static_cast<int32_t>(Data::SpawnerState::ForceEnd), 10);
    EXPECT_EQ(static_cast<int32_t>(Data::SpawnerCheckMethod::WaitToClearWaveBefore), 1);
    EXPECT_EQ(static_cast<int32_t>(TileMapColor::Yellow), 3);
}

TEST(DataEnums, BitSetsCombineAndMask) {
    // Being constexpr, this also requires the | operator to work at compile time, which the
    // static_assert below depends on.
    constexpr BlockType all =
        BlockType::Normal | BlockType::Fast | BlockType::Bomb | BlockType::Long;
    static_assert(static_cast<int32_t>(all) == 15);
    EXPECT_EQ(all & BlockType::Bomb, BlockType::Bomb);
    // Normal and Fast together are 3 and Long is 8, so 3 & 8 leaves no bit.
    EXPECT_EQ(static_cast<int32_t>((BlockType::Normal | BlockType::Fast) & BlockType::Long), 0);
    // Heart is 4, so a total of 5 leaves bit 1 for Coins. Masking with Gems then gives 0, which
    // shows that Gems shares no bit with either.
    const RewardType rewards = RewardType::Coins | RewardType::Heart;
    EXPECT_EQ(static_cast<int32_t>(rewards), 5);
    EXPECT_EQ(rewards & RewardType::Heart, RewardType::Heart);
    EXPECT_EQ(static_cast<int32_t>(rewards & RewardType::Gems), 0);
}

// A name is given only when the whole value equals one enumerator. Anything else comes back as
// signed decimal digits, so -1 reads "-1" and Normal | Fast reads "3" rather than two joined
// names.
TEST(DataEnums, NamesAsWrittenAndDigitsOtherwise) {
    struct Case {
        std::string got;
        std::string want;
    };
    const std::vector<Case> cases = {
        {Data::ToString(Data::GameState::Idle), "Idle"},
        {Data::ToString(Data::GameStartType::NewGame), "NewGame"},
        {Data::ToString(Data::ResultType::Lose), "Lose"},
        {Data::ToString(Data::Mode::Release), "Release"},
        {Data::ToString(Data::ResourcesType::Hearts), "Hearts"},
        {Data::ToString(RewardType::Heart), "Heart"},
        {Data::ToString(RewardType::Coins), "Coins"},
        {Data::ToString(Data::UpgradeType::Income), "Income"},
        {Data::ToString(Data::PowerUpType::DoubleShoot), "DoubleShoot"},
        {Data::ToString(BlockType::Normal), "Normal"},
        {Data::ToString(BlockType::Long), "Long"},
        {Data::ToString(Data::SpawnerState::StartNewWave), "StartNewWave"},
        {Data::ToString(Data::SpawnerState::ForceEnd), "ForceEnd"},
        {Data::ToString(Data::SpawnerCheckMethod::WaitToClearWaveBefore), "WaitToClearWaveBefore"},
        {Data::ToString(WaveHardnessLevel::UltraHard), "UltraHard"},
        {Data::ToString(SpawnerSpeed::Slow), "Slow"},
        {Data::ToString(TileMapColor::Pink), "Pink"},
        // No name: combinations, zero bits and numbers out of range.
        {Data::ToString(BlockType::Normal | BlockType::Fast), "3"},
        {Data::ToString(static_cast<BlockType>(0)), "0"},
        {Data::ToString(static_cast<RewardType>(7)), "7"},
        {Data::ToString(static_cast<Data::SpawnerState>(11)), "11"},
        {Data::ToString(static_cast<Data::GameState>(-1)), "-1"},
        {Data::ToString(TileMapColor::Red), "Red"},
        {Data::ToString(static_cast<TileMapColor>(8)), "8"},
    };
    // EXPECT_EQ does not end the test, so one run reports every name that differs.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Only Fast on its own gets the shorter 8. Normal | Fast contains the Fast bit and still gives 12,
// so the lookup goes by the whole value and not by testing bits.
TEST(DataLookups, BlockDurations) {
    EXPECT_EQ(Data::GetBlockDuration(BlockType::Normal), 12.0f);
    EXPECT_EQ(Data::GetBlockDuration(BlockType::Fast), 8.0f);
    EXPECT_EQ(Data::GetBlockDuration(BlockType::Bomb), 12.0f);
    EXPECT_EQ(Data::GetBlockDuration(BlockType::Long), 12.0f);
    EXPECT_EQ(Data::GetBlockDuration(BlockType::Normal | BlockType::Fast), 12.0f);
}

// Numbers outside the enum, on either side, give 0, the same ratio as UltraHard. A caller
// therefore cannot tell a bad level from UltraHard by the result.
TEST(DataLookups, HardnessRatiosWithFallback) {
    EXPECT_EQ(Data::GetHardnessRatio(WaveHardnessLevel::Easy), 0.6f);
    EXPECT_EQ(Data::GetHardnessRatio(WaveHardnessLevel::Medium), 0.4f);
    EXPECT_EQ(Data::GetHardnessRatio(WaveHardnessLevel::Hard), 0.2f);
    EXPECT_EQ(Data::GetHardnessRatio(WaveHardnessLevel::UltraHard), 0.0f);
    EXPECT_EQ(Data::GetHardnessRatio(static_cast<WaveHardnessLevel>(4)), 0.0f);
    EXPECT_EQ(Data::GetHardnessRatio(static_cast<WaveHardnessLevel>(-1)), 0.0f);
}

// Out-of-range speeds fall back to the Mid pair, 1.1 and 3.0, and not to the first or last entry.
TEST(DataLookups, SpawnerIntervalsWithFallback) {
    using Pair = std::pair<float, float>;
    EXPECT_EQ(Data::GetSpawnerInterval(SpawnerSpeed::Fast), Pair(0.1f, 1.0f));
    EXPECT_EQ(Data::GetSpawnerInterval(SpawnerSpeed::Mid), Pair(1.1f, 3.0f));
    EXPECT_EQ(Data::GetSpawnerInterval(SpawnerSpeed::Slow), Pair(3.0f, 5.0f));
    EXPECT_EQ(Data::GetSpawnerInterval(static_cast<SpawnerSpeed>(3)), Pair(1.1f, 3.0f));
    EXPECT_EQ(Data::GetSpawnerInterval(static_cast<SpawnerSpeed>(-1)), Pair(1.1f, 3.0f));
}

// EXPECT_EQ compares floats bit for value with no tolerance, so the order of the operations
// matters. For 5 the steps are 5 * 5 = 25, 25 * 0.2f = 5, and 5 + 1 = 6.
TEST(DataLookups, MainProgressFormulaIsExactInSinglePrecision) {
    EXPECT_EQ(Data::MainProgressFormula(0), 1.0f);
    EXPECT_EQ(Data::MainProgressFormula(1), 1.2f);
    EXPECT_EQ(Data::MainProgressFormula(5), 6.0f);
    EXPECT_EQ(Data::MainProgressFormula(10), 21.0f);
    // Multiplied in order, x * x first: (3 * 3) * 0.2f + 1 in floats.
    const float three = 3.0f;
    EXPECT_EQ(Data::MainProgressFormula(three), three * three * 0.2f + 1.0f);
}

// Tiles are compared by address, so these checks also need the library to return the same tile for
// the same name on each load.
TEST(DataLookups, TilesByColourWithBlueFallback) {
    using engine::TileLibrary;
    EXPECT_EQ(Data::GetTile(TileMapColor::Green), TileLibrary::Load(TileLibrary::kGreenGround));
    EXPECT_EQ(Data::GetTile(TileMapColor::Pink), TileLibrary::Load(TileLibrary::kPinkGround));
    EXPECT_EQ(Data::GetTile(TileMapColor::Yellow), TileLibrary::Load(TileLibrary::kYellowGround));
    const engine::Tile* blue = Data::GetTile(TileMapColor::Blue);
    // Stops the test on a null tile. Otherwise the checks below could pass by comparing one null
    // with another.
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue, TileLibrary::Load("Play/Tilemaps/BlueGroundTile"));
    EXPECT_EQ(Data::GetTile(static_cast<TileMapColor>(8)), blue);
    EXPECT_EQ(Data::GetTile(static_cast<TileMapColor>(-1)), blue);
    // Cached: the getters hand out the same tiles every time.
    EXPECT_EQ(Data::GreenTile(), Data::GetTile(TileMapColor::Green));
    // Shows that green has a tile of its own and did not arrive at the blue fallback.
    EXPECT_NE(Data::GreenTile(), blue);
}

TEST_F(DataTest, LayerMasksOfTheNamedLayers) {
    EXPECT_EQ(Data::GridLayerMask(),
              engine::LayerMask::OfLayer(engine::LayerMask::NameToLayer("Grid")));
    EXPECT_EQ(Data::BlockLayerMask(),
              engine::LayerMask::OfLayer(engine::LayerMask::NameToLayer("Block")));
    // The two checks above compare one name lookup with another, so they would still pass if both
    // names gave the same mask or an empty one. These two rule that out.
    EXPECT_NE(Data::GridLayerMask(), Data::BlockLayerMask());
    EXPECT_NE(Data::GridLayerMask(), engine::LayerMask::Nothing());
}

TEST_F(DataTest, BlockTemplatesFromThePool) {
    engine::GameObject* holder = MakeObject("Pools");
    // The pool is added to an inactive object and its templates are assigned before activation, so
    // it is never active with those fields unset. Instance() is read only after the holder is
    // switched on.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<CtrPool>();
    engine::GameObject* block = MakeObject("Block");
    engine::GameObject* bomb = MakeObject("BlockBomb");
    engine::GameObject* longBlock = MakeObject("BlockLong");
    for (auto* t : {block, bomb, longBlock}) t->SetActive(false);
    pool->Block = block;
    pool->BlockBomb = bomb;
    pool->BlockLong = longBlock;
    holder->SetActive(true);
    ASSERT_EQ(CtrPool::Instance(), pool);

    // Only exactly Bomb or exactly Long selects a template of its own. Every other value tried
    // gives the plain block, including Bomb | Long, where both special bits are set.
    EXPECT_EQ(Data::GetBlockTemplate(BlockType::Normal), block);
    EXPECT_EQ(Data::GetBlockTemplate(BlockType::Fast), block);
    EXPECT_EQ(Data::GetBlockTemplate(BlockType::Normal | BlockType::Fast), block);
    EXPECT_EQ(Data::GetBlockTemplate(BlockType::Bomb | BlockType::Long), block);
    EXPECT_EQ(Data::GetBlockTemplate(BlockType::Bomb), bomb);
    EXPECT_EQ(Data::GetBlockTemplate(BlockType::Long), longBlock);
}

// The addresses are compared, so returning an equal but separate object would fail.
TEST_F(DataTest, SaveSettingsIsOneObjectFromTheGamesSettings) {
    const engine::SaveSettings& first = Data::SaveSettings();
    const engine::SaveSettings& second = Data::SaveSettings();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.password, Data::password());
    EXPECT_EQ(first.file, engine.Settings().MakeSaveSettings().file);
}

// Guards against settings cached for one game leaking into the next. The first call makes them for
// the fixture's engine, then a second engine with its own password and folder is built, and the
// same accessor must now answer with the second engine's values.
TEST_F(DataTest, SaveSettingsOfALaterGameUseThatGamesSettings) {
    engine::testing::TempFolder scratch;
    const auto dir = scratch.Path();
    const auto file = dir / "settings.json";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Load reads it.
    std::ofstream(file) << R"({"savePassword": "Abcdefgh12345!", "dataDir": ")" << dir.string()
                        << R"("})";
    engine::Config config;
    ASSERT_TRUE(config.Load(file)) << config.Error();

    (void)Data::SaveSettings();  // made for the fixture's game first
    {
        // Lives in its own scope so that this engine is gone before the folder holding its data is
        // removed.
        engine::Engine later(config);
        const engine::SaveSettings& settings = Data::SaveSettings();
        EXPECT_EQ(Data::password(), "Abcdefgh12345!");
        EXPECT_EQ(settings.password, "Abcdefgh12345!");
        EXPECT_EQ(settings.file, dir / engine::SaveSettings::kFileName);
        // Following the new game does not mean rebuilding on each call: within one game the object
        // stays the same.
        EXPECT_EQ(&settings, &Data::SaveSettings());
    }
    std::filesystem::remove_all(dir);
}

// An empty component whose only job is to be the owner that Subscribe is given.
struct Listener : engine::Component {
    ENGINE_CLONEABLE(Listener)
};

// Covers a trigger fired from within a handler of the same event. The shared instance changes
// under the outer delivery, but the copy being delivered must not.
TEST_F(DataTest, TriggerWritesTheSharedEventAndPublishesACopy) {
    auto* first = MakeObject("First")->AddComponent<Listener>();
    auto* second = MakeObject("Second")->AddComponent<Listener>();
    std::vector<std::string> seen;
    auto& bus = engine.Events();
    bus.Subscribe<Data::ShopEvent>(first, [&](Data::ShopEvent& event) {
        seen.push_back("first " + std::to_string(event.ToBuyAmount));
        // Only the outer event carries 5. The nested one carries 9, so the handler does not
        // trigger again and the recursion ends after one level.
        if (event.ToBuyAmount == 5) {
            // Triggering again from inside the delivery rewrites `e` only.
            Data::ShopEvent::Trigger(Data::ResourcesType::Gems, 9, Data::ResourcesType::Hearts, 1);
            EXPECT_EQ(Data::ShopEvent::e.ToBuyAmount, 9);
            EXPECT_EQ(event.ToBuyAmount, 5);
            EXPECT_EQ(event.ToBuy, Data::ResourcesType::Coins);
        }
        event.ToBuyAmount = -1;  // a handler's copy is its own
    });
    bus.Subscribe<Data::ShopEvent>(second, [&](Data::ShopEvent& event) {
        seen.push_back("second " + std::to_string(event.ToBuyAmount));
    });

    Data::ShopEvent::Trigger(Data::ResourcesType::Coins, 5, Data::ResourcesType::Gems, 2);

    // Delivery is immediate and nested. The first handler gets 5 and triggers 9, which reaches
    // both handlers before the outer delivery goes on to the second one. That handler still sees
    // 5, despite the rewritten `e` and the -1 the first handler wrote into its event.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 5", "first 9", "second 9", "second 5"}));
    // The outer trigger does not restore `e` after delivering, so the nested trigger's values are
    // the ones that remain.
    EXPECT_EQ(Data::ShopEvent::e.ToBuy, Data::ResourcesType::Gems);
    EXPECT_EQ(Data::ShopEvent::e.ToBuyAmount, 9);
    EXPECT_EQ(Data::ShopEvent::e.ToPay, Data::ResourcesType::Hearts);
    EXPECT_EQ(Data::ShopEvent::e.ToPayAmount, 1);
}

TEST_F(DataTest, EveryEventTypeTriggersWithItsArguments) {
    auto* listener = MakeObject("Listener")->AddComponent<Listener>();
    auto& bus = engine.Events();
    std::vector<Data::GameState> states;
    std::vector<Data::UpgradeType> upgrades;
    bus.Subscribe<Data::GameEvent>(
        listener, [&](Data::GameEvent& event) { states.push_back(event.CurrentGameState); });
    bus.Subscribe<Data::UpgradeEvent>(listener, [&](Data::UpgradeEvent& event) {
        upgrades.push_back(event.ToUpgrade);
        // These checks run only if the handler is called. The comparison of `upgrades` further
        // down proves that it was, and exactly once.
        EXPECT_EQ(event.ToPay, Data::ResourcesType::Coins);
        EXPECT_EQ(event.ToPayAmount, 6);
    });

    Data::GameEvent::Trigger(Data::GameState::Game);
    Data::UpgradeEvent::Trigger(Data::UpgradeType::Rate, Data::ResourcesType::Coins, 6);

    EXPECT_EQ(states, std::vector<Data::GameState>{Data::GameState::Game});
    EXPECT_EQ(Data::GameEvent::e.CurrentGameState, Data::GameState::Game);
    EXPECT_EQ(upgrades, std::vector<Data::UpgradeType>{Data::UpgradeType::Rate});
    EXPECT_EQ(Data::UpgradeEvent::e.ToPayAmount, 6);
}

// Wave record types of this test only. The events carry the spawner as an address that is
// compared, never followed, so the spawners stay incomplete here.
struct WaveA {};
struct WaveB {};

// Each wave type makes SpawnEvent a separate class with its own static `e` and its own
// subscribers.
TEST_F(DataTest, SpawnEventsKeepOneSharedInstancePerWaveType) {
    // Two bytes are enough to give two distinct, non-null addresses to stand for the spawners. No
    // spawner is ever constructed in them.
    alignas(std::max_align_t) static char storage[2];
    auto* spawnerA = reinterpret_cast<Base_WaveSpawner<WaveA>*>(&storage[0]);
    auto* spawnerB = reinterpret_cast<Base_WaveSpawner<WaveB>*>(&storage[1]);
    auto* listener = MakeObject("Listener")->AddComponent<Listener>();
    std::vector<int> wavesA;
    engine.Events().Subscribe<Data::SpawnEvent<WaveA>>(listener,
                                                       [&](Data::SpawnEvent<WaveA>& event) {
                                                           wavesA.push_back(event.currentWave);
                                                           EXPECT_EQ(event.spawner, spawnerA);
                                                       });

    // WaveB is triggered first and has no subscriber. Its 7 must not show up in `wavesA`, and the
    // WaveA trigger that follows must leave WaveB's shared values as they were.
    Data::SpawnEvent<WaveB>::Trigger(spawnerB, 7, Data::SpawnerState::Pause);
    Data::SpawnEvent<WaveA>::Trigger(spawnerA, 2, Data::SpawnerState::Finish);

    EXPECT_EQ(wavesA, std::vector<int>{2});
    EXPECT_EQ(Data::SpawnEvent<WaveA>::e.CurrentState, Data::SpawnerState::Finish);
    EXPECT_EQ(Data::SpawnEvent<WaveB>::e.currentWave, 7);
    EXPECT_EQ(Data::SpawnEvent<WaveB>::e.spawner, spawnerB);
    EXPECT_EQ(Data::SpawnEvent<WaveB>::e.CurrentState, Data::SpawnerState::Pause);
}

// The record is default-initialised, so the zeros come from its own member defaults. A reward type
// of 0 has no reward bit set.
TEST(DataRecords, RewardDataStartsEmptyAndConstantsHoldTheirValues) {
    const Data::RewardData reward;
    EXPECT_EQ(static_cast<int32_t>(reward.Reward_Type), 0);
    EXPECT_EQ(reward.Amount, 0);
    EXPECT_EQ(Data::level_save_key, "_level");
    EXPECT_EQ(Data::heartsFreeGift_save_key, "free_hearts_lastOp");
    EXPECT_EQ(Data::FreeGiftTimer, 43200.0f);
    EXPECT_EQ(Data::speedPerBlock, 0.05f);
    EXPECT_EQ(Data::tutorial_scene_name, "03_Tutorial");
}

}  // namespace
