#pragma once
// The game's shared vocabulary: the enums, event records, save keys, tuning constants and the
// small lookups (templates, durations, ratios, intervals, tiles, layer masks) every system uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/physics/LayerMask.h"
#include "engine/storage/SaveSettings.h"
#include "engine/tiles/Tile.h"

namespace engine {
class GameObject;
}

template <class T>
class Base_WaveSpawner;

class Data {
public:
    // The values are stored in saves and authored levels: never renumber them.
    enum class GameState : int32_t { None = 0, Idle = 1, Game = 2, Result = 3 };
    enum class GameStartType : int32_t { None = 0, NewGame = 1, Continue = 2, Retry = 3 };
    enum class ResultType : int32_t { None = 0, Win = 1, Lose = 2 };
    enum class Mode : int32_t { Debug = 0, Release = 1 };
    enum class ResourcesType : int32_t { Coins = 0, Gems = 1, Hearts = 2 };
    // A bit set: one field may hold several kinds.
    enum class RewardType : int32_t { Coins = 1, Gems = 2, Heart = 4 };
    enum class UpgradeType : int32_t { Damage = 0, Rate = 1, Income = 2 };
    enum class PowerUpType : int32_t {
        FireballBullet = 0,
        DoubleShoot = 1,
        DoubleRate = 2,
        DoubleDamage = 3,
        Freeze = 4
    };
    // A bit set: a level's allowed kinds combine them (15 = all four).
    enum class BlockType : int32_t {
        Normal = 1,
        Fast = 2,
        Bomb = 4,
        Long = 8,
        // Breaks into two smaller blocks in the lanes beside it.
        Split = 16,
        // Glides to a neighbouring lane now and then as it falls.
        Drift = 32,
        // A shield takes the hits until it breaks; only then does the number go down.
        Shield = 64
    };
    enum class SpawnerState : int32_t {
        None = 0,
        Start = 1,
        StartNewWave = 2,
        Wait = 3,
        Pause = 4,
        Continue = 5,
        Spawning = 6,
        Check = 7,
        EndWave = 8,
        Finish = 9,
        ForceEnd = 10
    };
    enum class SpawnerCheckMethod : int32_t { NoMethod = 0, WaitToClearWaveBefore = 1 };
    enum class WaveHardnessLevel : int32_t { Easy = 0, Medium = 1, Hard = 2, UltraHard = 3 };
    enum class SpawnerSpeed : int32_t { Fast = 0, Mid = 1, Slow = 2 };
    // Four grounds of the first levels and four more for the later groups of the catalogue.
    enum class TileMapColor : int32_t {
        Green = 0,
        Pink = 1,
        Blue = 2,
        Yellow = 3,
        Orange = 4,
        Grey = 5,
        Teal = 6,
        Red = 7
    };

    friend constexpr RewardType operator|(RewardType a, RewardType b) {
        return static_cast<RewardType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
    }
    friend constexpr RewardType operator&(RewardType a, RewardType b) {
        return static_cast<RewardType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
    }
    friend constexpr BlockType operator|(BlockType a, BlockType b) {
        return static_cast<BlockType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
    }
    friend constexpr BlockType operator&(BlockType a, BlockType b) {
        return static_cast<BlockType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
    }

    // Names as log texts print them; a value without a name (a combination of bits, or a number
    // read from a damaged file) prints as its digits.
    static std::string ToString(GameState value);
    static std::string ToString(GameStartType value);
    static std::string ToString(ResultType value);
    static std::string ToString(Mode value);
    static std::string ToString(ResourcesType value);
    static std::string ToString(RewardType value);
    static std::string ToString(UpgradeType value);
    static std::string ToString(PowerUpType value);
    static std::string ToString(BlockType value);
    static std::string ToString(SpawnerState value);
    static std::string ToString(SpawnerCheckMethod value);
    static std::string ToString(WaveHardnessLevel value);
    static std::string ToString(SpawnerSpeed value);
    static std::string ToString(TileMapColor value);

    class RewardData {
    public:
        RewardData() = default;
        RewardType Reward_Type = static_cast<RewardType>(0);
        int32_t Amount = 0;
    };

    // Each event type keeps one shared instance `e`; Trigger overwrites it and publishes a copy,
    // so a handler that triggers again changes `e` but never the copy it was handed.
    struct GameEvent {
        GameState CurrentGameState;

        explicit GameEvent(GameState newState) : CurrentGameState(newState) {}

        static GameEvent e;
        static void Trigger(GameState newState);
    };

    struct ShopEvent {
        ResourcesType ToBuy;
        int ToBuyAmount;
        ResourcesType ToPay;
        int ToPayAmount;

        ShopEvent(ResourcesType toBuy, int toBuyAmount, ResourcesType toPay, int toPayAmount)
            : ToBuy(toBuy), ToBuyAmount(toBuyAmount), ToPay(toPay), ToPayAmount(toPayAmount) {}

        static ShopEvent e;
        static void Trigger(ResourcesType toBuy, int toBuyAmount, ResourcesType toPay,
                            int toPayAmount);
    };

    struct UpgradeEvent {
        UpgradeType ToUpgrade;
        ResourcesType ToPay;
        int ToPayAmount;

        UpgradeEvent(UpgradeType toUpgrade, ResourcesType toPay, int toPayAmount)
            : ToUpgrade(toUpgrade), ToPay(toPay), ToPayAmount(toPayAmount) {}

        static UpgradeEvent e;
        static void Trigger(UpgradeType toUpgrade, ResourcesType toPay, int toPayAmount);
    };

    // One shared instance per wave record type. The constructor's argument order differs from
    // the field order on purpose: every spawner calls it as (this, wave, state).
    template <class T>
    struct SpawnEvent {
        int currentWave;
        Base_WaveSpawner<T>* spawner;
        SpawnerState CurrentState;

        SpawnEvent(Base_WaveSpawner<T>* from, int wave, SpawnerState state)
            : currentWave(wave), spawner(from), CurrentState(state) {}

        static SpawnEvent e;
        static void Trigger(Base_WaveSpawner<T>* from, int wave, SpawnerState state) {
            e.currentWave = wave;
            e.spawner = from;
            e.CurrentState = state;
            Publish(e);
        }
    };

    // Save keys.
    static inline const std::string level_save_key = "_level";
    static inline const std::string highscore_save_key = "_high_score";
    static inline const std::string score_save_key = "_score";
    static inline const std::string level_played_save_key = "_level_played";
    static inline const std::string level_retry_save_key = "_level_retry";
    static inline const std::string level_lose_save_key = "_level_lose";
    static inline const std::string level_continue_save_key = "_level_continue";
    static inline const std::string coins_save_key = "coins";
    static inline const std::string gems_save_key = "gems";
    static inline const std::string hearts_save_key = "hearts";
    static inline const std::string damage_percent_save_key = "damageP";
    static inline const std::string rate_percent_save_key = "rateP";
    static inline const std::string income_percent_save_key = "incomeP";
    static inline const std::string coinsFreeGift_save_key = "free_coins_lastOp";
    static inline const std::string gemsFreeGift_save_key = "free_gems_lastOp";
    static inline const std::string heartsFreeGift_save_key = "free_hearts_lastOp";
    // 1 once the pointer to the first upgrade has been followed or dismissed.
    static inline const std::string upgradeLesson_save_key = "upgrade_lesson_done";

    // Tuning.
    static constexpr int startCoins = 50;
    static constexpr int startGems = 0;
    static constexpr int startHearts = 0;
    static constexpr int startDamagePercent = 0;
    static constexpr int startRatePercent = 0;
    static constexpr int startIncomePercent = 0;
    static constexpr int BonusCount = 50;
    static constexpr int CoinsPerLevel = 50;
    static constexpr float FreeGiftTimer = 43200.0f;  // 12 hours
    static constexpr int minimumLevelForPowerUp = 2;
    static constexpr float powerUp_spawnInterval = 10.0f;
    static constexpr float powerUp_Activate_duration = 20.0f;
    static constexpr float speedPerBlock = 0.05f;
    static inline const std::string levels_path = "Data/Levels/";
    static inline const std::string ui_scene_name = "UI";
    static inline const std::string tutorial_scene_name = "03_Tutorial";
    static inline const std::string gridLayer_name = "Grid";
    static inline const std::string enemyLayer_name = "Block";

    // The save password comes from the running game's settings, never from the code.
    static const std::string& password();

    // Every save and load passes this one object, so all values share one encrypted file.
    // Made on the first call of a running game and the same object afterwards.
    static const engine::SaveSettings& SaveSettings();

    static engine::LayerMask GridLayerMask();
    static engine::LayerMask BlockLayerMask();

    static engine::GameObject* GetBlockTemplate(BlockType type);
    static float GetBlockDuration(BlockType type);
    static float GetHardnessRatio(WaveHardnessLevel level);
    // (minimum, maximum) seconds between spawns.
    static std::pair<float, float> GetSpawnerInterval(SpawnerSpeed speed);

    static const engine::Tile* GetTile(TileMapColor color);
    static const engine::Tile* GreenTile();
    static const engine::Tile* PinkTile();
    static const engine::Tile* BlueTile();
    static const engine::Tile* YellowTile();
    static const engine::Tile* OrangeTile();
    static const engine::Tile* GreyTile();
    static const engine::Tile* TealTile();
    static const engine::Tile* RedTile();

    // The growth curve of prices and of the balance: x * x * 0.2 + 1 in single precision.
    static float MainProgressFormula(float x);
    // The income row's price: the main curve up to a ceiling. A step adds the same coins per
    // block on every level still to come, so a price that kept growing would outrun what the
    // step can return before the campaign ends.
    static constexpr float IncomePriceCeiling = 25.0f;
    static float IncomeProgressFormula(float x);

private:
    template <class E>
    static void Publish(const E& shared) {
        // Nobody can listen without a running game.
        if (!engine::Engine::HasCurrent()) return;
        const E copy(shared);
        engine::Engine::Current().Events().Publish(copy);
    }

    static const engine::Tile* CachedTile(const engine::Tile*& cache, std::string_view path);

    static inline std::optional<engine::SaveSettings> m_saveSettings;
    // Which running game m_saveSettings was made for: a new game reads its own settings.
    static inline uint64_t m_saveSettingsRun = 0;
    static inline const engine::Tile* m_greenTile = nullptr;
    static inline const engine::Tile* m_yellowTile = nullptr;
    static inline const engine::Tile* m_blueTile = nullptr;
    static inline const engine::Tile* m_pinkTile = nullptr;
    static inline const engine::Tile* m_orangeTile = nullptr;
    static inline const engine::Tile* m_greyTile = nullptr;
    static inline const engine::Tile* m_tealTile = nullptr;
    static inline const engine::Tile* m_redTile = nullptr;
};

template <class T>
Data::SpawnEvent<T> Data::SpawnEvent<T>::e{nullptr, 0, Data::SpawnerState::None};
