#pragma once
// Turns the player's place in the level sequence into the hit-point budget of the blocks on the
// field at once, from the upgrades a player would own had every level's coins gone into them.

#include <vector>

class LevelBalance {
public:
    LevelBalance() = delete;

    // What the player's real upgrades destroy while a Normal (12 s) or Fast (8 s) block crosses.
    static inline float maxIdealHP_normal = 0;
    static inline float maxIdealHP_fast = 0;
    // The same for the expected upgrades: the spawners' budgets.
    static inline float maxIdealHP_normal_LevelProgress = 0;
    static inline float maxIdealHP_fast_LevelProgress = 0;
    // Damage and fire-rate factor of the expected player: 1 + 0.1 per expected upgrade step.
    static inline float expectedUpgradeLevel = 0;

    // Whole shots that fit into the duration, times the damage of one.
    static float GetMaxEnemyHPToDestroyInDuration(float duration, float damage, float fireRate);
    static int BulletRequiredForEnemy(float enemyHp, float damage);
    static float TimeRequiredForEnemyToDestroy(float enemyHp, float damage, float fireRate);
    // numberOfParts shares drawn from engine::Random::Global() that add up to 1; empty for <= 0.
    static std::vector<float> GenerateRandomProportions(int numberOfParts);

    // How many single upgrade steps the coins of every level before this one buy, cheapest first.
    static int ExpectedUpgradeSteps(int currentLevelIndex);

    // The expected player at one level index, as the spawners' budgets see it.
    struct Expected {
        int coins = 0;
        int steps = 0;
        float level = 0;
        float normalHP = 0;
        float fastHP = 0;
    };
    static Expected ExpectedAt(int currentLevelIndex);

    // Both read the live DataController.
    static void SetExpectedParameters();
    static void SetParameters();
};
