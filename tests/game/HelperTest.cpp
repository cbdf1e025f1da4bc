/*
 * Checks Helper's random picks, shuffling, rounding, number and timer texts, flag arithmetic and
 * cloning, and the culture lookup those texts depend on. Exact results are compared through tables
 * of cases, while the random ones are counted over thousands of draws and compared with the
 * expected share. Two pieces of global state run through it all, the current culture and the
 * global generator; the HelperTest fixture sets both before each of its tests. CultureTest has no
 * fixture, so it sets and clears the culture itself.
 */
#include "game/Helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Config.h"
#include "game/Culture.h"

// Enums of the test's own, to reach the cases Data's enums do not have: a declared 0, a value
// made of two bits, gaps in the numbering.
enum class Bits3 : int32_t { Zero = 0, A = 1, B = 2, AB = 3 };
// Picking a number between the lowest and the highest value would hit undeclared ones here, and
// Low also brings in a negative value.
enum class Sparse : int16_t { Low = -7, Mid = 3, High = 40 };

// Both specialisations have to stand before the first use of a Helper template with these enums,
// since a template may not be specialised after it has been instantiated.
template <>
struct EnumValues<Bits3> {
    // Element type and length are deduced from the list, here std::array<Bits3, 4>.
    static constexpr std::array values{Bits3::Zero, Bits3::A, Bits3::B, Bits3::AB};
};
template <>
struct EnumValues<Sparse> {
    static constexpr std::array values{Sparse::Low, Sparse::Mid, Sparse::High};
};

namespace {

using BlockType = Data::BlockType;
using PowerUpType = Data::PowerUpType;

// Every text test fixes the culture; none leaks into the next test.
class HelperTest : public ::testing::Test {
protected:
    // The fixed seed makes the counting tests repeatable: the same draws come up on each run, so a
    // tolerance cannot be missed by chance now and then.
    void SetUp() override {
        Culture::SetCurrent(Culture::English());
        engine::Random::Global().Seed(1234);
    }
    // Runs even after a failed ASSERT, so a test that switches culture needs no clean-up of its
    // own. The seed stays as it is, because SetUp sets it again.
    void TearDown() override { Culture::ResetCurrent(); }
};

// Counts how often each value comes up. A value that is never drawn gets no key, so size() is the
// number of distinct values seen.
template <class T>
std::map<T, int> Draw(int times, T (*pick)()) {
    std::map<T, int> counts;
    for (int i = 0; i < times; ++i) ++counts[pick()];
    return counts;
}

// The same count for the pick that takes a set of flags, which does not fit Draw's plain function
// pointer.
template <class T>
std::map<T, int> DrawFrom(int times, T set) {
    std::map<T, int> counts;
    for (int i = 0; i < times; ++i) ++counts[Helper::GetRandomFlagsEnumValue(set)];
    return counts;
}

// ---- Random picks ----------------------------------------------------------------------------

TEST_F(HelperTest, GetRandomFlagGivesEveryDeclaredValueUniformly) {
    const auto counts = Draw(10000, &Helper::GetRandomFlag<PowerUpType>);
    // Has to come before the loop: a value that was never drawn has no entry, and the loop would
    // pass over it without a failure.
    ASSERT_EQ(counts.size(), 5u);
    for (const auto& [value, count] : counts) {
        EXPECT_GE(static_cast<int>(value), 0);
        EXPECT_LE(static_cast<int>(value), 4);
        // 10000 draws over 5 values give 2000 each. The standard deviation is sqrt(10000 * 0.2 *
        // 0.8) = 40, so 200 leaves five of them.
        EXPECT_NEAR(count, 2000, 200) << static_cast<int>(value);
    }
}

TEST_F(HelperTest, GetRandomFlagKeepsToDeclaredValuesWithGaps) {
    const auto counts = Draw(3000, &Helper::GetRandomFlag<Sparse>);
    ASSERT_EQ(counts.size(), 3u);
    // 3000 draws over 3 values give 1000 each, with a standard deviation of about 26.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(HelperTest, GetRandomFlagsEnumValueKeepsToTheSetBits) {
    // The expected values must be written in ascending order, because the test lists what it saw
    // in the key order of a std::map.
    struct Case {
        BlockType set;
        std::vector<BlockType> expected;
    };
    const std::vector<Case> cases = {
        {BlockType::Normal | BlockType::Bomb, {BlockType::Normal, BlockType::Bomb}},
        {BlockType::Fast, {BlockType::Fast}},
        {BlockType::Fast | BlockType::Long, {BlockType::Fast, BlockType::Long}},
        {static_cast<BlockType>(15),
         {BlockType::Normal, BlockType::Fast, BlockType::Bomb, BlockType::Long}},
        // Bits no kind uses are ignored.
        {static_cast<BlockType>(128 | 4), {BlockType::Bomb}},
    };
    for (const Case& c : cases) {
        const int draws = 4000;
        const auto counts = DrawFrom(draws, c.set);
        std::vector<BlockType> seen;
        for (const auto& [value, count] : counts) seen.push_back(value);
        // Comparing whole lists catches both a value that should not come up and one that is
        // missing.
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.set);
        // The 4000 draws are shared evenly: two flags give 2000 each, give or take 200, and four
        // give 1000, give or take 100. A single flag has to take all 4000.
        const double share = static_cast<double>(draws) / static_cast<double>(c.expected.size());
        for (const auto& [value, count] : counts) {
            EXPECT_NEAR(count, share, share * 0.1) << static_cast<int>(c.set);
        }
    }
}

// A declared value qualifies when all its bits lie in the set. Zero has no bits that could be
// missing, so it qualifies for each set, while AB (3) qualifies only for 3 itself.
TEST_F(HelperTest, GetRandomFlagsEnumValueAlwaysKeepsADeclaredZeroAndWholeCombinations) {
    auto seen = [](Bits3 set) {
        std::vector<Bits3> values;
        for (const auto& [value, count] : DrawFrom(2000, set)) values.push_back(value);
        return values;
    };
    EXPECT_EQ(seen(Bits3::A), (std::vector<Bits3>{Bits3::Zero, Bits3::A}));
    // AB needs both bits: a set with only B cannot give it.
    EXPECT_EQ(seen(Bits3::B), (std::vector<Bits3>{Bits3::Zero, Bits3::B}));
    EXPECT_EQ(seen(Bits3::AB), (std::vector<Bits3>{Bits3::Zero, Bits3::A, Bits3::B, Bits3::AB}));
    EXPECT_EQ(seen(Bits3::Zero), (std::vector<Bits3>{Bits3::Zero}));
}

TEST_F(HelperTest, GetRandomFlagsEnumValueOfAnEmptySetLogsAndReturnsItWithoutADraw) {
    engine::LogCapture log;
    // Seeded afresh so that the generator's position can be compared with a second one at the end
    // of the test.
    engine::Random::Global().Seed(77);
    const BlockType none = static_cast<BlockType>(0);
    // The set comes back unchanged, as the 128 below does too, so a caller may receive a value
    // that is not declared.
    EXPECT_EQ(Helper::GetRandomFlagsEnumValue(none), none);
    EXPECT_EQ(Helper::GetRandomFlagsEnumValue(static_cast<BlockType>(128)),
              static_cast<BlockType>(128));
    EXPECT_TRUE(log.ContainsError("GetRandomFlagsEnumValue: no declared value in 0"));
    EXPECT_TRUE(log.ContainsError("GetRandomFlagsEnumValue: no declared value in 128"));
    // A generator with the same seed gives the same next number only if the two calls above took
    // nothing from the global one; a single draw would have put it one step ahead.
    engine::Random fresh(77);
    EXPECT_EQ(engine::Random::Global().NextUInt32(), fresh.NextUInt32());
}

TEST_F(HelperTest, PicksAndShuffleReplayUnderOneSeed) {
    auto run = [] {
        // Seeding inside the lambda makes both runs start from the same point; without it the
        // second run would carry on where the first stopped.
        engine::Random::Global().Seed(99);
        std::vector<int> record;
        for (int i = 0; i < 20; ++i) {
            record.push_back(static_cast<int>(Helper::GetRandomFlag<PowerUpType>()));
            // Both kinds of pick and the shuffle take turns on one generator, so a draw from any
            // other source would show up as a difference in the record.
            record.push_back(
                static_cast<int>(Helper::GetRandomFlagsEnumValue(static_cast<BlockType>(15))));
        }
        std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        Helper::Shuffle(list);
        record.insert(record.end(), list.begin(), list.end());
        return record;
    };
    const std::vector<int> first = run();
    EXPECT_EQ(run(), first);
    engine::Random::Global().Seed(100);
    std::vector<int> other = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Helper::Shuffle(other);
    // The record holds 40 picks followed by the 9 shuffled items, so its last nine entries are the
    // order that seed 99 gave.
    EXPECT_NE(other, std::vector<int>(first.end() - 9, first.end()));
}

// ---- Shuffle ---------------------------------------------------------------------------------

TEST_F(HelperTest, ShuffleKeepsEveryElement) {
    // Must start out sorted, because each shuffled copy is sorted and compared with it. The double
    // "b" checks that equal items are neither merged nor lost.
    std::vector<std::string> list = {"a", "b", "b", "c", "d", "e", "f", "g"};
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> shuffled = list;
        Helper::Shuffle(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, list);
    }
}

TEST_F(HelperTest, ShuffleOfNoneOrOneItemDrawsNothing) {
    // Seeded so that the generator can be compared with a fresh one below: with fewer than two
    // items there is nothing to choose, and no number may be used up.
    engine::Random::Global().Seed(5);
    std::vector<int> empty;
    std::vector<int> one = {42};
    Helper::Shuffle(empty);
    Helper::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    engine::Random fresh(5);
    EXPECT_EQ(engine::Random::Global().NextUInt32(), fresh.NextUInt32());
}

TEST_F(HelperTest, ShuffleOfTwoSwapsHalfTheTime) {
    int swapped = 0;
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> list = {1, 2};
        Helper::Shuffle(list);
        if (list == std::vector<int>{2, 1}) ++swapped;
    }
    // Half of 4000 is 2000, with a standard deviation of about 32. A shuffle that never leaves an
    // item in its place would swap all 4000 times.
    EXPECT_NEAR(swapped, 2000, 150);
}

TEST_F(HelperTest, ShuffleGivesEveryOrderOfThreeEquallyOften) {
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list = {1, 2, 3};
        Helper::Shuffle(list);
        ++orders[list];
    }
    // Three items have 3! = 6 orders, so 6000 rounds give 1000 each. A shuffle that always moved
    // each item would reach only two of them.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);
}

// ---- Rounding --------------------------------------------------------------------------------

TEST_F(HelperTest, RoundFloatRoundsHalvesAwayFromZeroOnTheDecimalForm) {
    struct Case {
        float value;
        float expected;
    };
    const std::vector<Case> cases = {
        {2.46f, 2.5f},
        {2.45f, 2.5f},
        {0.04f, 0.0f},
        {-1.25f, -1.3f},  // printf's "%.1f" gives -1.2
        {0.25f, 0.3f},    // an exact binary half: printf rounds it to even
        {0.95f, 1.0f},    // 0.949999988 as binary, 0.9500000 to seven digits
        {-0.95f, -1.0f},
        {7.0f, 7.0f},
        {0.6f, 0.6f},
        {0.05f, 0.1f},
        {0.049f, 0.0f},
        {99.96f, 100.0f},
        {-0.04f, 0.0f},
        {1234.56f, 1234.6f},
        {12345678.0f, 12345680.0f},  // seven significant digits first
        {10000005.0f, 10000010.0f},  // a half in the eighth digit goes away from zero too
        {3.4e38f, 3.4e38f},
    };
    for (const Case& c : cases) {
        // The comparison is exact, not within a tolerance: the result has to be the very float
        // that the expected literal stands for. Zero and negative zero compare equal, so the -0.04
        // row does not settle the sign of its result.
        EXPECT_EQ(Helper::RoundFloat(c.value), c.expected) << c.value;
    }
}

TEST_F(HelperTest, RoundFloatPassesNonFiniteValuesThrough) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Helper::RoundFloat(inf), inf);
    EXPECT_EQ(Helper::RoundFloat(-inf), -inf);
    // NaN is not equal even to itself, so EXPECT_EQ could not check this one.
    EXPECT_TRUE(std::isnan(Helper::RoundFloat(std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(HelperTest, RoundNumberRoundsHalvesUpwards) {
    // Halves go towards positive infinity, unlike in RoundFloat: -2.5 gives -2 and -0.5 gives 0,
    // while -2.6 is past the half and gives -3. Values beyond int32_t stop at its limits and NaN
    // gives 0; a plain cast of either would be undefined behaviour.
    struct Case {
        float value;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {2.4f, 2},
        {2.5f, 3},
        {2.999f, 3},
        {-2.5f, -2},
        {-2.6f, -3},
        {0.49999f, 0},
        {0.5f, 1},
        {-0.5f, 0},
        {0.0f, 0},
        {16777216.0f, 16777216},
        {1e10f, INT32_MAX},
        {-1e10f, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::RoundNumber(c.value), c.expected) << c.value;
}

// The part is the distance up from the floor, so it is not negative: the floor of -1.25 is -2,
// which leaves 0.75. These inputs are exact in binary, so exact comparison works.
TEST_F(HelperTest, GetDecimalPartIsAlwaysFromTheFloorUp) {
    EXPECT_EQ(Helper::GetDecimalPart(-1.25f), 0.75f);
    EXPECT_EQ(Helper::GetDecimalPart(3.5f), 0.5f);
    EXPECT_EQ(Helper::GetDecimalPart(2.0f), 0.0f);
    EXPECT_EQ(Helper::GetDecimalPart(-2.0f), 0.0f);
}

// ---- Number texts ----------------------------------------------------------------------------

TEST_F(HelperTest, FormatNumberAbbreviatedMatchesTheTable) {
    // The value is divided by 1000 while it is 1000 or more, at most four times, and then rounded
    // to two decimals with trailing zeros dropped. So 1235 becomes 1.235 and "1.24k", and 999999
    // becomes 999.999, which rounds to 1000 after its "k" is settled. "t" is the last suffix, so
    // 2.5e15 stays at 2500t. Negative values are rounded but not abbreviated.
    struct Case {
        double value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {1500, "1.5k"},
        {1234, "1.23k"},
        {1235, "1.24k"},
        {999999, "1000k"},
        {1234567, "1.23m"},
        {2e9, "2b"},
        {5e12, "5t"},
        {2.5e15, "2500t"},
        {1e18, "1000000t"},
        {-5000, "-5000"},
        {-1.25, "-1.25"},
        {999.999, "1000"},  // rounding comes after the division step
        {0.125, "0.13"},    // an exact binary half
        {1.005, "1.01"},    // 1.00499999999999989 as binary, 1.005 to fifteen digits
        {0.5, "0.5"},
        {0.004, "0"},
        {-0.004, "0"},
        {2147483647, "2.15b"},
        {1.0e-300, "0"},
        // Four divisions leave 1.797...e296: fifteen digits, then zeros to 297 digits.
        {1.7976931348623157e308, "179769313486232" + std::string(282, '0') + "t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::FormatNumberAbbreviated(c.value), c.expected) << c.value;
    }
}

// Infinity stays infinite however often it is divided, so these values get a word of their own and
// no suffix.
TEST_F(HelperTest, FormatNumberAbbreviatedOfNonFiniteValues) {
    EXPECT_EQ(Helper::FormatNumberAbbreviated(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(Helper::FormatNumberAbbreviated(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Helper::FormatNumberAbbreviated(-std::numeric_limits<double>::infinity()),
              "-Infinity");
}

TEST_F(HelperTest, ChangeThousandsSeparatorGroupsByThree) {
    // Groups are counted from the right over the digits alone, so the sign of -999 does not earn
    // it a separator. INT_MIN is the edge case: its magnitude, 2147483648, does not fit an int, so
    // it cannot simply be negated first.
    struct Case {
        int value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::ChangeThousandsSeparator(c.value), c.expected) << c.value;
    }
}

TEST_F(HelperTest, NumberTextsFollowTheCulture) {
    // Replaces the English culture from SetUp. The result of Find is dereferenced without a check,
    // so the language has to be a known one.
    Culture::SetCurrent(*Culture::Find("de-DE"));
    EXPECT_EQ(Helper::FormatNumberAbbreviated(1500), "1,5k");
    EXPECT_EQ(Helper::FormatNumberAbbreviated(1234567), "1,23m");
    EXPECT_EQ(Helper::ChangeThousandsSeparator(1234567), "1.234.567");
    // Round trip inside one culture: the result does not depend on it.
    EXPECT_EQ(Helper::RoundFloat(2.46f), 2.5f);

    Culture::SetCurrent(*Culture::Find("fr"));
    // U+202F, the narrow no-break space, takes three bytes in UTF-8, so a group separator has to
    // be a string and not a single char.
    EXPECT_EQ(Helper::ChangeThousandsSeparator(-1234567), "-1\u202F234\u202F567");
    EXPECT_EQ(Helper::FormatNumberAbbreviated(0.5), "0,5");
}

// ---- Timer texts -----------------------------------------------------------------------------

TEST_F(HelperTest, TimerFormatWritesTheChosenParts) {
    // The three flags choose the parts on their own; hours and minutes bring their colon with
    // them, seconds have none. 3725 seconds are 1 hour, 62 minutes taken modulo 60 as 2, and 5
    // seconds. For -5 the minutes are floor(-5 / 60) = -1, hence "-01:-05".
    struct Case {
        float seconds;
        bool hours, minutes, secs;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {75, false, true, true, "01:15"},
        {3725.5f, true, true, true, "01:02:05"},
        {9.99f, false, true, true, "00:09"},
        {75, false, true, false, "01:"},  // the colon stays without the seconds
        {59.9f, false, true, true, "00:59"},
        {0, false, true, true, "00:00"},
        {3725, true, false, true, "01:05"},
        {3725, true, false, false, "01:"},
        {3725, false, false, true, "05"},
        {3725, false, false, false, ""},
        {7199.99f, false, true, true, "59:59"},  // minutes stay under an hour
        {-5, false, true, true, "-01:-05"},      // floor of a negative part, sign kept by mod
        {std::numeric_limits<float>::quiet_NaN(), false, true, true, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::TimerFormat(c.seconds, c.hours, c.minutes, c.secs), c.expected)
            << c.seconds;
    }
}

TEST_F(HelperTest, TimerFormatOfAllPartsDoesNotWrapHours) {
    // With the flags left out, all three parts are written.
    EXPECT_EQ(Helper::TimerFormat(3725), "01:02:05");
    EXPECT_EQ(Helper::TimerFormat(43200), "12:00:00");
    // Two digits are a minimum width, not a limit: 360000 / 3600 = 100 hours are written in full
    // and not wrapped at a day.
    EXPECT_EQ(Helper::TimerFormat(360000), "100:00:00");
    EXPECT_EQ(Helper::TimerFormat(0.5f), "00:00:00");
}

// ---- Flags and copies ------------------------------------------------------------------------

TEST_F(HelperTest, AddAndRemoveFlag) {
    EXPECT_EQ(Helper::AddFlag(BlockType::Normal, BlockType::Bomb), static_cast<BlockType>(5));
    // Adding a flag that is already set changes nothing. Arithmetic addition would give 4 + 4 = 8,
    // a different flag.
    EXPECT_EQ(Helper::AddFlag(BlockType::Bomb, BlockType::Bomb), BlockType::Bomb);
    EXPECT_EQ(Helper::RemoveFlag(static_cast<BlockType>(15), BlockType::Normal),
              static_cast<BlockType>(14));
    // Removing a flag that is not set changes nothing either; toggling the bit would have added
    // Long.
    EXPECT_EQ(Helper::RemoveFlag(BlockType::Fast, BlockType::Long), BlockType::Fast);
    EXPECT_EQ(Helper::RemoveFlag(static_cast<BlockType>(5), static_cast<BlockType>(5)),
              static_cast<BlockType>(0));
    // Sparse has a signed 16-bit base, so this checks that a negative value survives the trip
    // through the bit operation: -7 | 3 is -5.
    EXPECT_EQ(Helper::AddFlag(Sparse::Low, Sparse::Mid), static_cast<Sparse>(-7 | 3));
}

// Stands for item types with a virtual Clone. The destructor is virtual because a Square is
// deleted through a unique_ptr<Shape>.
struct Shape {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> Clone() const { return std::make_unique<Shape>(*this); }
    virtual int Sides() const { return 0; }
};
// Without its own Clone it would inherit the one that builds a plain Shape, and the copy would
// report 0 sides.
struct Square : Shape {
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<Square>(*this); }
    int Sides() const override { return 4; }
};
// Has no Clone method, so the copy has to be made with its copy constructor.
struct Plain {
    int value = 0;
};

TEST_F(HelperTest, CloneCopiesEveryItem) {
    std::vector<std::string> names = {"a", "b"};
    std::vector<std::string> copy = Helper::Clone(names);
    copy[0] = "z";
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));

    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Square>());
    // An empty slot has to stay empty and keep its place, so that the copies line up with the
    // originals by index.
    shapes.push_back(nullptr);
    shapes.push_back(std::make_unique<Shape>());
    const auto shapeCopies = Helper::Clone(shapes);
    ASSERT_EQ(shapeCopies.size(), 3u);
    EXPECT_NE(shapeCopies[0].get(), shapes[0].get());
    EXPECT_EQ(shapeCopies[0]->Sides(), 4);  // the item's own copy: no slicing
    EXPECT_EQ(shapeCopies[1], nullptr);
    EXPECT_EQ(shapeCopies[2]->Sides(), 0);

    std::vector<std::unique_ptr<Plain>> plains;
    plains.push_back(std::make_unique<Plain>(Plain{7}));
    const auto plainCopies = Helper::Clone(plains);
    // Changed after the copying: if both lists pointed to the same object, the copy would now show
    // 8.
    plains[0]->value = 8;
    EXPECT_EQ(plainCopies[0]->value, 7);
}

// ---- Culture ---------------------------------------------------------------------------------

TEST(CultureTest, FindsByLanguageInAnySpelling) {
    for (const char* name : {"de", "de-DE", "DE_at", "De-ch"}) {
        const auto culture = Culture::Find(name);
        // Stops the test here when nothing is found, since the next lines dereference the result.
        ASSERT_TRUE(culture) << name;
        EXPECT_EQ(culture->decimalSeparator, ",") << name;
        EXPECT_EQ(culture->groupSeparator, ".") << name;
    }
    EXPECT_EQ(Culture::Find("en-GB")->decimalSeparator, ".");
    EXPECT_FALSE(Culture::Find("xx"));
    EXPECT_FALSE(Culture::Find(""));
    EXPECT_FALSE(Culture::Find("d"));
    // The whole language part has to match; comparing only the first two letters would take "deu"
    // for "de".
    EXPECT_FALSE(Culture::Find("deu"));
}

TEST(CultureTest, CurrentReadsTheRunningGamesSetting) {
    // There is no fixture here, so a culture that is still set has to be cleared first. Current
    // looks for a fixed culture, then for the running game's setting, and otherwise uses the
    // English separators.
    Culture::ResetCurrent();
    EXPECT_EQ(Culture::Current().decimalSeparator, ".");  // no game running

    engine::Config german;
    ASSERT_TRUE(german.Load(engine::Config::DefaultSettingsFile(), {{"culture", "de-DE"}}))
        << german.Error();
    {
        // The block bounds the engine's life: its setting counts only while it runs, and it has to
        // be gone before the second engine starts.
        engine::Engine game(german);
        EXPECT_EQ(Culture::Current().decimalSeparator, ",");
        EXPECT_EQ(Helper::ChangeThousandsSeparator(1234567), "1.234.567");
        // A fixed culture wins over the setting.
        Culture::SetCurrent(Culture::English());
        EXPECT_EQ(Helper::ChangeThousandsSeparator(1234567), "1,234,567");
        // Without this the fixed English culture would outlast the block and hide the second
        // engine's setting.
        Culture::ResetCurrent();
    }

    engine::Config unknown;
    ASSERT_TRUE(unknown.Load(engine::Config::DefaultSettingsFile(), {{"culture", "tlh"}}));
    {
        // Opened before the engine, so the message is caught whether it comes at start-up or at
        // the first number text.
        engine::LogCapture log;
        engine::Engine game(unknown);
        EXPECT_EQ(Helper::FormatNumberAbbreviated(1500), "1.5k");
        EXPECT_EQ(Helper::FormatNumberAbbreviated(2500), "2.5k");
        // Two numbers were formatted but one message is expected: an unknown culture is reported
        // once, not on each use.
        EXPECT_EQ(log.Count("Unknown culture \"tlh\": numbers use \".\" and \",\""), 1);
    }
}

}  // namespace
