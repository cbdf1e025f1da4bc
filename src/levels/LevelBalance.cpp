#include "levels/LevelBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "game/Data.h"
#include "progress/DataController.h"

namespace {

// Saturates instead of the undefined conversion, so a zero damage or a huge duration gives a
// usable count rather than garbage.
int32_t ToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

float LevelBalance::GetMaxEnemyHPToDestroyInDuration(float duration, float damage, float fireRate) {
    // A shot that does not fit whole into the duration never lands: floor before multiplying.
    const int32_t shots = ToInt32(std::floor(duration * fireRate));
    return static_cast<float>(shots) * damage;
}

int LevelBalance::BulletRequiredForEnemy(float enemyHp, float damage) {
    return ToInt32(std::ceil(enemyHp / damage));
}

float LevelBalance::TimeRequiredForEnemyToDestroy(float enemyHp, float damage, float fireRate) {
    return (1.0f / fireRate) * static_cast<float>(BulletRequiredForEnemy(enemyHp, damage));
}

std::vector<float> LevelBalance::GenerateRandomProportions(int numberOfParts) {
    std::vector<float> parts;
    if (numberOfParts <= 0) return parts;
    parts.reserve(static_cast<size_t>(numberOfParts));
    float sum = 0;
    for (int i = 0; i < numberOfParts; ++i) {
        parts.push_back(engine::Random::Global().Value());
        sum += parts.back();
    }
    // Every draw at exactly 0 would divide by zero; equal shares still add up to 1.
    if (sum == 0) {
        for (float& part : parts) part = 1.0f / static_cast<float>(numberOfParts);
        return parts;
    }
    for (float& part : parts) part /= sum;
    return parts;
}

int LevelBalance::ExpectedUpgradeSteps(int currentLevelIndex) {
    // The coins are a 32-bit count; an index past its range saturates instead of wrapping.
    const int64_t coins = static_cast<int64_t>(currentLevelIndex) * Data::CoinsPerLevel;
    int64_t budget = coins;
    if (budget > std::numeric_limits<int32_t>::max()) budget = std::numeric_limits<int32_t>::max();
    if (budget < std::numeric_limits<int32_t>::min()) budget = std::numeric_limits<int32_t>::min();

    int k = 0;
    for (;;) {
        const float cost = Data::MainProgressFormula(static_cast<float>(k));
        // The unrounded price decides whether the step is bought, the rounded one is paid, so
        // a step just under the budget may spend it all.
        if (!(cost < static_cast<float>(budget))) break;
        budget -= static_cast<int64_t>(std::nearbyint(static_cast<double>(cost)));
        ++k;
    }
    return k;
}

LevelBalance::Expected LevelBalance::ExpectedAt(int currentLevelIndex) {
    Expected expected;
    expected.coins = static_cast<int>(std::clamp<int64_t>(
        static_cast<int64_t>(currentLevelIndex) * Data::CoinsPerLevel,
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    expected.steps = ExpectedUpgradeSteps(currentLevelIndex);
    expected.level = static_cast<float>(expected.steps) * 0.1f + 1.0f;
    // The expected player splits the coins evenly between damage and rate, so one factor
    // stands for both.
    expected.normalHP = GetMaxEnemyHPToDestroyInDuration(12, expected.level, expected.level);
    expected.fastHP = GetMaxEnemyHPToDestroyInDuration(8, expected.level, expected.level);
    return expected;
}

void LevelBalance::SetExpectedParameters() {
    expectedUpgradeLevel = ExpectedAt(DataController::Instance()->CurrentLevel_Index).level;
}

void LevelBalance::SetParameters() {
    const DataController* data = DataController::Instance();
    const int damage = data->Damage;
    const int rate = data->Rate;
    SetExpectedParameters();

    const float d = static_cast<float>(damage) * 0.1f + 1.0f;
    const float r = static_cast<float>(rate) * 0.1f + 1.0f;
    maxIdealHP_normal = GetMaxEnemyHPToDestroyInDuration(12, d, r);
    maxIdealHP_fast = GetMaxEnemyHPToDestroyInDuration(8, d, r);

    const float e = expectedUpgradeLevel;
    maxIdealHP_normal_LevelProgress = GetMaxEnemyHPToDestroyInDuration(12, e, e);
    maxIdealHP_fast_LevelProgress = GetMaxEnemyHPToDestroyInDuration(8, e, e);

    engine::Log::Info(
        "\n current Max Ideal: " + engine::ShortestText(maxIdealHP_normal) +
        "  - current Max Ideal fast: " + engine::ShortestText(maxIdealHP_fast) +
        " \ncurrent Max Ideal Progress: " + engine::ShortestText(maxIdealHP_normal_LevelProgress) +
        "  - current Max Ideal fast Progress: " +
        engine::ShortestText(maxIdealHP_fast_LevelProgress));
}
