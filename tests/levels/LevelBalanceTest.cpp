/*
 * Pins the arithmetic that turns a level index and the bought upgrades into block hit points, then
 * checks the shot, bullet and random-share helpers by themselves. The fixture puts a
 * DataController in a scene and writes its fields; SetParameters works from them and leaves its
 * results in LevelBalance's static members, which the tests read along with the one log line.
 * Since those statics outlive a single test, SetParameters has to run after the fields are set and
 * before anything is compared.
 */
#include "levels/LevelBalance.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progress/DataController.h"
#include "support/EngineFixture.h"

namespace {

// A scene holding the DataController the balance reads, with the upgrades set by hand.
class LevelBalanceTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        data = MakeObject("Controllers")->AddComponent<DataController>();
        ASSERT_EQ(DataController::Instance(), data);
    }

    // Writes the fields directly, so nothing is recomputed until SetParameters runs. Damage and
    // rate count upgrade steps of a tenth above 1: damage 5 and rate 3 mean 1.5 a shot and 1.3
    // shots a second.
    void Set(int levelIndex, int damage, int rate) {
        data->CurrentLevel_Index = levelIndex;
        data->Damage = damage;
        data->Rate = rate;
    }

    DataController* data = nullptr;
};

struct ProgressCase {
    int levelIndex;
    // Upgrade steps the level's budget buys; the expected level is 1 + k / 10, so 9 steps give
    // 1.9.
    int k;
    // The balance sheet the levels were tuned against, in one-decimal figures.
    float sheetLevel;
    float sheetNormal;
    float sheetFast;
    // What single-precision arithmetic in the game's order really gives, as the log writes it.
    const char* levelText;
    // Kept as text because it serves twice: std::stof turns it into the exact float to compare,
    // and the log line must contain it character for character.
    const char* normalText;
    const char* fastText;
};

// Each hit point figure is the whole shots in 12 s (normal) or 8 s (fast), times the damage, with
// the expected level used as both rate and damage. For index 10 the level is 2.9: 34.8 shots count
// as 34 and give 98.6, and 23.2 count as 23 and give 66.7.
const ProgressCase kProgressCases[] = {
    {0, 0, 1.0f, 12.0f, 8.0f, "1", "12", "8"},
    {1, 9, 1.9f, 41.8f, 28.5f, "1.9000001", "41.800003", "28.500002"},
    {2, 11, 2.1f, 52.5f, 33.6f, "2.1", "52.499996", "33.6"},
    {5, 15, 2.5f, 75.0f, 50.0f, "2.5", "75", "50"},
    {10, 19, 2.9f, 98.6f, 66.7f, "2.9", "98.600006", "66.700005"},
    {20, 24, 3.4f, 136.0f, 91.8f, "3.4", "136", "91.8"},
    {50, 33, 4.3f, 219.3f, 146.2f, "4.3", "219.3", "146.20001"},
    {100, 42, 5.2f, 322.4f, 213.2f, "5.2000003", "322.40002", "213.20001"},
};

TEST_F(LevelBalanceTest, ProgressTableMatchesTheSheetAndTheExactFloats) {
    for (const ProgressCase& c : kProgressCases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        Set(c.levelIndex, 0, 0);
        // Has to exist before SetParameters logs, and is new for each row so that exactly one line
        // is expected below.
        engine::LogCapture log;
        LevelBalance::SetParameters();

        EXPECT_EQ(LevelBalance::ExpectedUpgradeSteps(c.levelIndex), c.k);
        // The shortest round-trip text names one float, so these pin the bits.
        EXPECT_EQ(LevelBalance::expectedUpgradeLevel, std::stof(c.levelText));
        EXPECT_EQ(LevelBalance::maxIdealHP_normal_LevelProgress, std::stof(c.normalText));
        EXPECT_EQ(LevelBalance::maxIdealHP_fast_LevelProgress, std::stof(c.fastText));
        // The sheet holds rounded decimals, so it is compared with a tolerance, unlike the exact
        // floats above.
        EXPECT_NEAR(LevelBalance::expectedUpgradeLevel, c.sheetLevel, 1e-4);
        EXPECT_NEAR(LevelBalance::maxIdealHP_normal_LevelProgress, c.sheetNormal, 1e-4);
        EXPECT_NEAR(LevelBalance::maxIdealHP_fast_LevelProgress, c.sheetFast, 1e-4);
        // With no upgrades bought, damage and rate are both 1, so these stay at 12 and 8 whatever
        // the level index.
        EXPECT_EQ(LevelBalance::maxIdealHP_normal, 12.0f);
        EXPECT_EQ(LevelBalance::maxIdealHP_fast, 8.0f);

        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
        EXPECT_EQ(log.Lines()[0].text,
                  std::string("\n current Max Ideal: 12  - current Max Ideal fast: 8 \n") +
                      "current Max Ideal Progress: " + c.normalText +
                      "  - current Max Ideal fast Progress: " + c.fastText);
    }
}

// The worked example: the ninth step costs 13.8 against 14 coins left, is bought for 14, and
// 17.2 against 0 stops the loop. Rounding the test price, or the shot count after multiplying,
// gives other numbers here.
TEST_F(LevelBalanceTest, LevelOneBuysTheStepThatEmptiesTheBudget) {
    EXPECT_EQ(LevelBalance::ExpectedUpgradeSteps(1), 9);
    // The literal 1.9f gives exactly 41.8f here, while the table expects 41.800003 because the
    // level summed up inside SetParameters is 1.9000001.
    EXPECT_EQ(LevelBalance::GetMaxEnemyHPToDestroyInDuration(12, 1.9f, 1.9f), 41.8f);
}

TEST_F(LevelBalanceTest, EmptyOrNegativeBudgetBuysNothing) {
    EXPECT_EQ(LevelBalance::ExpectedUpgradeSteps(0), 0);
    EXPECT_EQ(LevelBalance::ExpectedUpgradeSteps(-3), 0);
}

// An index far past any real save must neither wrap the coin count nor hang.
TEST_F(LevelBalanceTest, HugeLevelIndexSaturatesTheBudget) {
    const int k = LevelBalance::ExpectedUpgradeSteps(std::numeric_limits<int>::max());
    // INT_MAX / 50 + 1 is 42949673, the smallest index whose product with 50 passes the int range
    // (2147483650 against 2147483647). Both indexes must end at the same capped budget.
    EXPECT_EQ(k, LevelBalance::ExpectedUpgradeSteps(std::numeric_limits<int>::max() / 50 + 1));
    EXPECT_GT(k, LevelBalance::ExpectedUpgradeSteps(100));
}

TEST_F(LevelBalanceTest, RealUpgradesSetTheirOwnValuesAndLogLine) {
    Set(1, 5, 3);  // 1.5 damage, 1.3 shots a second
    engine::LogCapture log;
    LevelBalance::SetParameters();

    // floor(15.6) = 15 shots and floor(10.4) = 10 shots of 1.5.
    EXPECT_EQ(LevelBalance::maxIdealHP_normal, 22.5f);
    EXPECT_EQ(LevelBalance::maxIdealHP_fast, 15.0f);
    // The progress figures depend on the level index alone: they equal the table's row for index
    // 1, where no upgrades were bought.
    EXPECT_EQ(LevelBalance::maxIdealHP_normal_LevelProgress, 41.800003f);
    EXPECT_EQ(LevelBalance::maxIdealHP_fast_LevelProgress, 28.500002f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "\n current Max Ideal: 22.5  - current Max Ideal fast: 15 \n"
              "current Max Ideal Progress: 41.800003  - current Max Ideal fast Progress: "
              "28.500002");
}

TEST_F(LevelBalanceTest, BlockStaticsFollowTheRealUpgrades) {
    Set(7, 5, 3);
    data->SetBlockStatics();
    engine::LogCapture quiet;
    LevelBalance::SetParameters();
    // SetBlockStatics and SetParameters fill separate statics from the same upgrades. The literals
    // pin the values, and the comparisons after them catch one side changing without the other.
    EXPECT_EQ(DataController::max_normalBlock_hp, 22.5f);
    EXPECT_EQ(DataController::max_fastBlock_hp, 15.0f);
    EXPECT_EQ(DataController::max_normalBlock_hp, LevelBalance::maxIdealHP_normal);
    EXPECT_EQ(DataController::max_fastBlock_hp, LevelBalance::maxIdealHP_fast);
}

struct ShotCase {
    float duration;
    float damage;
    float fireRate;
    float hp;
};

// The fraction of a shot is dropped before the damage is applied. At 0.05 shots a second, 12 s
// give 0.6 of a shot, hence 0 and not 1.2 hit points.
TEST(LevelBalanceShots, WholeShotsOnlyCount) {
    const ShotCase cases[] = {
        {12, 1.9f, 1.9f, 41.8f},  // 22.8 shots -> 22
        {8, 1.9f, 1.9f, 28.5f},   // 15.2 -> 15
        {12, 1.0f, 1.0f, 12.0f}, {8, 2.0f, 1.0f, 16.0f},
        {12, 2.0f, 0.05f, 0.0f},  // not one whole shot
        {0, 3.0f, 3.0f, 0.0f},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s, " + std::to_string(c.damage) + " x " +
                     std::to_string(c.fireRate));
        EXPECT_EQ(LevelBalance::GetMaxEnemyHPToDestroyInDuration(c.duration, c.damage, c.fireRate),
                  c.hp);
    }
}

// The bullet count rounds up, so 10 hit points at 3 a bullet take 4 while 9 take exactly 3. The
// time is that count over the fire rate: 4 bullets at 2 a second take 2 s.
TEST(LevelBalanceShots, BulletsAndTimeToDestroy) {
    EXPECT_EQ(LevelBalance::BulletRequiredForEnemy(10, 3), 4);
    EXPECT_EQ(LevelBalance::BulletRequiredForEnemy(9, 3), 3);
    EXPECT_EQ(LevelBalance::BulletRequiredForEnemy(0, 3), 0);
    EXPECT_EQ(LevelBalance::TimeRequiredForEnemyToDestroy(10, 3, 2), 2.0f);
    // No damage never destroys it: the count saturates instead of being undefined.
    EXPECT_EQ(LevelBalance::BulletRequiredForEnemy(10, 0), std::numeric_limits<int>::max());
}

TEST(LevelBalanceProportions, EmptyForNoParts) {
    EXPECT_TRUE(LevelBalance::GenerateRandomProportions(0).empty());
    EXPECT_TRUE(LevelBalance::GenerateRandomProportions(-4).empty());
}

TEST(LevelBalanceProportions, SharesAddUpToOneAndReplayFromTheSeed) {
    for (int parts : {1, 2, 7, 50}) {
        SCOPED_TRACE(parts);
        engine::Random::Global().Seed(1234);
        const std::vector<float> shares = LevelBalance::GenerateRandomProportions(parts);
        ASSERT_EQ(shares.size(), static_cast<size_t>(parts));
        float sum = 0;
        for (float share : shares) {
            EXPECT_GE(share, 0.0f);
            EXPECT_LE(share, 1.0f);
            sum += share;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        // The shares come from the global generator, so seeding it again must give the same floats
        // bit for bit; without this the second call would carry on from where the first one
        // stopped.
        engine::Random::Global().Seed(1234);
        EXPECT_EQ(LevelBalance::GenerateRandomProportions(parts), shares);
    }
}

}  // namespace
