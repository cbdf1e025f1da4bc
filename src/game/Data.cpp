/*
 * Turns the game's enum values into log names, event records, block templates, tuning numbers and
 * tiles. The ToString overloads share two table lookups, one for values numbered from zero and one
 * for bit sets. The Trigger methods fill a shared record and hand it to Publish, which sends a
 * copy over the running engine's event bus. Save settings and tiles are fetched on first use and
 * kept in static members; the settings are made anew when another engine is running.
 */
#include "game/Data.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/storage/Config.h"
#include "engine/tiles/TileLibrary.h"
#include "play/CtrPool.h"

namespace {

// The value is the index into the table, so names must stand in the enum's numeric order without
// gaps. The sign is tested before the cast to size_t, which would turn a negative number into a
// huge one.
template <class E, std::size_t N>
std::string NameFrom(E value, const char* const (&names)[N]) {
    const auto index = static_cast<int32_t>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) return names[index];
    return std::to_string(index);
}

// Bit sets: names for the single bits, digits for anything else.
template <class E, std::size_t N>
std::string BitNameFrom(E value, const char* const (&names)[N]) {
    const auto bits = static_cast<int32_t>(value);
    for (std::size_t i = 0; i < N; ++i) {
        // Name i belongs to bit i: for BlockType, 4 is 1 << 2 and gives names[2], "Bomb". A
        // combination such as 3 equals no single bit and prints as "3"; 0 prints as "0".
        if (bits == (int32_t{1} << i)) return names[i];
    }
    return std::to_string(bits);
}

// One per running game, so that a game started later (a new engine) reads its own settings.
struct RunId {
    // Ids start at 1, so none equals the 0 that m_saveSettingsRun holds before the first call.
    static inline uint64_t last = 0;
    uint64_t id = ++last;
};

}  // namespace

std::string Data::ToString(GameState value) {
    static const char* const names[] = {"None", "Idle", "Game", "Result"};
    return NameFrom(value, names);
}
std::string Data::ToString(GameStartType value) {
    static const char* const names[] = {"None", "NewGame", "Continue", "Retry"};
    return NameFrom(value, names);
}
std::string Data::ToString(ResultType value) {
    static const char* const names[] = {"None", "Win", "Lose"};
    return NameFrom(value, names);
}
std::string Data::ToString(Mode value) {
    static const char* const names[] = {"Debug", "Release"};
    return NameFrom(value, names);
}
std::string Data::ToString(ResourcesType value) {
    static const char* const names[] = {"Coins", "Gems", "Hearts"};
    return NameFrom(value, names);
}
std::string Data::ToString(RewardType value) {
    // Positions stand for the bits 1, 2 and 4, so a new kind must be added at the position of its
    // bit.
    static const char* const names[] = {"Coins", "Gems", "Heart"};
    return BitNameFrom(value, names);
}
std::string Data::ToString(UpgradeType value) {
    static const char* const names[] = {"Damage", "Rate", "Income"};
    return NameFrom(value, names);
}
std::string Data::ToString(PowerUpType value) {
    static const char* const names[] = {"FireballBullet", "DoubleShoot", "DoubleRate",
                                        "DoubleDamage", "Freeze"};
    return NameFrom(value, names);
}
std::string Data::ToString(BlockType value) {
    // Seven names for the bits 1 to 64: Shield is 1 << 6 and therefore names[6].
    static const char* const names[] = {"Normal", "Fast",  "Bomb",  "Long",
                                        "Split",  "Drift", "Shield"};
    return BitNameFrom(value, names);
}
std::string Data::ToString(SpawnerState value) {
    static const char* const names[] = {"None",    "Start",    "StartNewWave", "Wait",
                                        "Pause",   "Continue", "Spawning",     "Check",
                                        "EndWave", "Finish",   "ForceEnd"};
    return NameFrom(value, names);
}
std::string Data::ToString(SpawnerCheckMethod value) {
    static const char* const names[] = {"NoMethod", "WaitToClearWaveBefore"};
    return NameFrom(value, names);
}
std::string Data::ToString(WaveHardnessLevel value) {
    static const char* const names[] = {"Easy", "Medium", "Hard", "UltraHard"};
    return NameFrom(value, names);
}
std::string Data::ToString(SpawnerSpeed value) {
    static const char* const names[] = {"Fast", "Mid", "Slow"};
    return NameFrom(value, names);
}
std::string Data::ToString(TileMapColor value) {
    // Follows the enum's numbers, in which Blue is 2 and Yellow 3; GetTile's cases run in another
    // order.
    static const char* const names[] = {"Green",  "Pink", "Blue", "Yellow",
                                        "Orange", "Grey", "Teal", "Red"};
    return NameFrom(value, names);
}

// Starting contents of the shared records, readable before the first Trigger.
Data::GameEvent Data::GameEvent::e{GameState::None};
Data::ShopEvent Data::ShopEvent::e{ResourcesType::Coins, 0, ResourcesType::Coins, 0};
Data::UpgradeEvent Data::UpgradeEvent::e{UpgradeType::Damage, ResourcesType::Coins, 0};

void Data::GameEvent::Trigger(GameState newState) {
    // The record is updated even when no game is running and Publish returns without sending.
    e.CurrentGameState = newState;
    Publish(e);
}

void Data::ShopEvent::Trigger(ResourcesType toBuy, int toBuyAmount, ResourcesType toPay,
                              int toPayAmount) {
    // All four fields are written before Publish, so nothing from the previous purchase remains in
    // the copy that handlers receive.
    e.ToBuy = toBuy;
    e.ToBuyAmount = toBuyAmount;
    e.ToPay = toPay;
    e.ToPayAmount = toPayAmount;
    Publish(e);
}

void Data::UpgradeEvent::Trigger(UpgradeType toUpgrade, ResourcesType toPay, int toPayAmount) {
    e.ToUpgrade = toUpgrade;
    e.ToPay = toPay;
    e.ToPayAmount = toPayAmount;
    Publish(e);
}

const std::string& Data::password() {
    return engine::Engine::Current().Settings().SavePassword();
}

const engine::SaveSettings& Data::SaveSettings() {
    // Read through the current engine, so a game must be running. The id tells one run from the
    // next; without it the settings of the first run would be served to a later one.
    const uint64_t run = engine::Engine::Current().Service<RunId>().id;
    if (!m_saveSettings || m_saveSettingsRun != run) {
        m_saveSettings = engine::Engine::Current().Settings().MakeSaveSettings();
        m_saveSettingsRun = run;
    }
    return *m_saveSettings;
}

engine::LayerMask Data::GridLayerMask() {
    return engine::LayerMask::GetMask({gridLayer_name});
}

engine::LayerMask Data::BlockLayerMask() {
    return engine::LayerMask::GetMask({enemyLayer_name});
}

engine::GameObject* Data::GetBlockTemplate(BlockType type) {
    CtrPool* pool = CtrPool::Instance();
    // The cases match the whole value, not single bits: Bomb | Long is 12, equals no case and gets
    // the ordinary block.
    switch (type) {
        case BlockType::Bomb:
            return pool->BlockBomb.Get();
        case BlockType::Long:
            return pool->BlockLong.Get();
        case BlockType::Split:
            return pool->BlockSplit.Get();
        case BlockType::Drift:
            return pool->BlockDrift.Get();
        case BlockType::Shield:
            return pool->BlockShield.Get();
        default:
            // Normal, Fast and any combination share the ordinary block.
            return pool->Block.Get();
    }
}

float Data::GetBlockDuration(BlockType type) {
    // Only Fast on its own is shorter. A combination holding it, such as Fast | Bomb (6), takes
    // the default 12.
    switch (type) {
        case BlockType::Fast:
            return 8.0f;
        default:
            return 12.0f;
    }
}

float Data::GetHardnessRatio(WaveHardnessLevel level) {
    // The ratio falls as the level gets harder, from 0.6 down to 0.
    switch (level) {
        case WaveHardnessLevel::Easy:
            return 0.6f;
        case WaveHardnessLevel::Medium:
            return 0.4f;
        case WaveHardnessLevel::Hard:
            return 0.2f;
        case WaveHardnessLevel::UltraHard:
            return 0.0f;
    }
    // Reached only by a number outside the enum, which then counts as UltraHard.
    return 0.0f;
}

std::pair<float, float> Data::GetSpawnerInterval(SpawnerSpeed speed) {
    switch (speed) {
        case SpawnerSpeed::Fast:
            return {0.1f, 1.0f};
        case SpawnerSpeed::Mid:
            return {1.1f, 3.0f};
        case SpawnerSpeed::Slow:
            return {3.0f, 5.0f};
    }
    // A number outside the enum gets the same interval as Mid.
    return {1.1f, 3.0f};
}

const engine::Tile* Data::GetTile(TileMapColor color) {
    switch (color) {
        case TileMapColor::Green:
            return GreenTile();
        case TileMapColor::Pink:
            return PinkTile();
        case TileMapColor::Yellow:
            return YellowTile();
        case TileMapColor::Orange:
            return OrangeTile();
        case TileMapColor::Grey:
            return GreyTile();
        case TileMapColor::Teal:
            return TealTile();
        case TileMapColor::Red:
            return RedTile();
        // Blue has no case of its own: it comes here together with any number outside the enum.
        default:
            return BlueTile();
    }
}

// The cache is a reference to the caller's static pointer, so the tile loaded here is stored in
// that member and the next call returns it without a lookup.
const engine::Tile* Data::CachedTile(const engine::Tile*& cache, std::string_view path) {
    // Library tiles live for the whole program; a missing one is looked up again next time.
    if (cache == nullptr) cache = engine::TileLibrary::Load(path);
    return cache;
}

const engine::Tile* Data::GreenTile() {
    return CachedTile(m_greenTile, engine::TileLibrary::kGreenGround);
}
const engine::Tile* Data::PinkTile() {
    return CachedTile(m_pinkTile, engine::TileLibrary::kPinkGround);
}
const engine::Tile* Data::BlueTile() {
    return CachedTile(m_blueTile, engine::TileLibrary::kBlueGround);
}
const engine::Tile* Data::YellowTile() {
    return CachedTile(m_yellowTile, engine::TileLibrary::kYellowGround);
}
const engine::Tile* Data::OrangeTile() {
    return CachedTile(m_orangeTile, engine::TileLibrary::kOrangeGround);
}
const engine::Tile* Data::GreyTile() {
    return CachedTile(m_greyTile, engine::TileLibrary::kGreyGround);
}
const engine::Tile* Data::TealTile() {
    return CachedTile(m_tealTile, engine::TileLibrary::kTealGround);
}
const engine::Tile* Data::RedTile() {
    return CachedTile(m_redTile, engine::TileLibrary::kRedGround);
}

float Data::MainProgressFormula(float x) {
    // Starts at 1 for x = 0, then 5 gives 6 and 10 gives 21. The square makes negative x grow as
    // well.
    return x * x * 0.2f + 1.0f;
}

float Data::IncomeProgressFormula(float x) {
    // The ceiling of 25 first bites between 10 and 11: x = 10 gives 21, while x = 11 would give
    // 25.2 and is cut to 25.
    return std::min(MainProgressFormula(x), IncomePriceCeiling);
}
