/*
 * Runs number_text's writer and parser beside the standard library's to_chars and from_chars and
 * requires the same result from both. SameText compares the written text, then hands the library's
 * text to SameReading, which compares value, error and stopping point. Edge values and seeded
 * random numbers go through SameText, while a list of odd spellings goes straight to SameReading.
 * The last test checks ShortestText and ParseWholeText against fixed answers.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The stand-in for a standard library without floating-point to_chars/from_chars (the browser
// build's) must give the very text and values of the library this build has.
#if defined(__cpp_lib_to_chars)

namespace engine {
namespace {

template <class T>
std::string LibraryText(T value) {
    char buffer[64];
    // to_chars writes no terminating null, so the end of the text comes from result.ptr. Shortest
    // text for a double needs at most 24 characters, so 64 leave ample room.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string StandInText(T value) {
    char buffer[64];
    const auto result = number_text::ShortestToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Plain == is wrong at both ends here: it calls 0 and -0 equal and a NaN unequal to itself. Any
// two NaNs match, whatever their sign or payload.
template <class T>
bool SameValue(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Both readings of text agree on the value, the error and where they stopped.
template <class T>
::testing::AssertionResult SameReading(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars leaves its target alone when it fails, so both must still hold 42 after refused
    // text. A parser that wrote a value before failing would show up here.
    T library = T(42), standIn = T(42);
    const auto a = std::from_chars(first, last, library);
    const auto b = number_text::ParseChars(first, last, standIn);
    // Both read the same buffer, so their end pointers can be compared directly.
    if (a.ec != b.ec || a.ptr != b.ptr || !SameValue(library, standIn)) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\": library " << static_cast<int>(a.ec) << " at "
               << (a.ptr - first) << " value " << LibraryText(library) << ", stand-in "
               << static_cast<int>(b.ec) << " at " << (b.ptr - first) << " value "
               << LibraryText(standIn);
    }
    return ::testing::AssertionSuccess();
}

template <class T>
::testing::AssertionResult SameText(T value) {
    const std::string library = LibraryText(value);
    const std::string standIn = StandInText(value);
    if (library != standIn) {
        // The raw bits name the failing value exactly, even when its text is the thing in doubt.
        return ::testing::AssertionFailure()
               << "bits "
               << std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(value)
               << ": library \"" << library << "\", stand-in \"" << standIn << "\"";
    }
    return SameReading<T>(library);
}

template <class T>
std::vector<T> EdgeValues() {
    using Limits = std::numeric_limits<T>;
    // The nextafter entry below Limits::min() is the largest subnormal, so both sides of that
    // border are covered.
    std::vector<T> values = {T(0),
                             -T(0),
                             T(1),
                             T(-1),
                             T(0.1),
                             T(41.8),
                             T(12),
                             T(1e-4),
                             T(1e-5),
                             T(123456),
                             Limits::min(),
                             Limits::denorm_min(),
                             -Limits::denorm_min(),
                             std::nextafter(Limits::min(), T(0)),
                             Limits::max(),
                             -Limits::max(),
                             Limits::epsilon(),
                             Limits::infinity(),
                             -Limits::infinity(),
                             Limits::quiet_NaN(),
                             -Limits::quiet_NaN()};
    // Whole numbers past the last one a mantissa counts exactly, and powers of ten around it.
    const int mantissa = Limits::digits;
    // For float, with 24 digits, the powers run from 2^22 to 2^35; for double, with 53, from 2^51
    // to 2^64. Both neighbours are added because the gap between values doubles at a power of two.
    for (int shift = mantissa - 2; shift < mantissa + 12; ++shift) {
        const T power = std::ldexp(T(1), shift);
        values.insert(values.end(), {power, std::nextafter(power, Limits::infinity()),
                                     std::nextafter(power, T(0))});
    }
    // Starting five below min_exponent10 reaches the subnormals: 1e-42 for float and 1e-312 for
    // double.
    for (int exponent = Limits::min_exponent10 - 5; exponent <= Limits::max_exponent10;
         ++exponent) {
        const T power = static_cast<T>(std::pow(10.0L, exponent));
        values.insert(values.end(), {power, std::nextafter(power, Limits::infinity()),
                                     std::nextafter(power, T(0))});
    }
    return values;
}

template <class T>
void CompareRandomValues(uint64_t seed, int count) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    std::mt19937_64 random(seed);
    int failures = 0;
    // Gives up after ten failures, so a broken writer does not flood the output.
    for (int i = 0; i < count && failures < 10; ++i) {
        // Every bit pattern, and everyday numbers of a few decimals as the game writes them.
        const T value = i % 2 == 0 ? std::bit_cast<T>(static_cast<Bits>(random()))
                                   : static_cast<T>(static_cast<double>(random() % 2000000) /
                                                    std::pow(10.0, static_cast<int>(random() % 7)));
        if (!SameText(value)) {
            ADD_FAILURE() << SameText(value).message();
            ++failures;
        }
    }
}

TEST(NumberTextTest, StandInWritesTheLibrarysTextForEdgeValues) {
    for (float value : EdgeValues<float>()) EXPECT_TRUE(SameText(value));
    for (double value : EdgeValues<double>()) EXPECT_TRUE(SameText(value));
}

TEST(NumberTextTest, StandInWritesTheLibrarysTextForRandomFloats) {
    // The seed is fixed, so a failure comes back on the next run.
    CompareRandomValues<float>(20270103, 200000);
}

TEST(NumberTextTest, StandInWritesTheLibrarysTextForRandomDoubles) {
    CompareRandomValues<double>(20270104, 200000);
}

// Covers where reading stops as well as what it yields: "1e" reads as 1 and stops before the e,
// while "+1" and " 1" are refused outright. 9007199254740993 is 2^53 + 1, halfway between two
// doubles, and goes to the even one, 9007199254740992.
TEST(NumberTextTest, StandInReadsTextAsTheLibraryDoes) {
    const std::vector<std::string> texts = {
        "0",
        "-0",
        "12",
        "41.8",
        "00012",
        ".5",
        "5.",
        "1e5",
        "1E5",
        "1e+5",
        "1e-5",
        "1e",
        "1e+",
        "1.5e-3x",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "-.e1",
        "0x10",
        "inf",
        "-INF",
        "infinity",
        "infin",
        "nan",
        "-nan",
        "NaN(abc",
        "nan(123)",
        "nan()",
        "1e-400",
        "1e400",
        "4.9e-324",
        "2e-324",
        "2.4703282292062328e-324",
        "1e-46",
        "1e-45",
        "1e39",
        "3.4028235e38",
        "3.4028236e38",
        "340282356779733661637539395458142568448",
        "9007199254740993",
        "1.7976931348623158e308",
        "0.000000000000000000000000000000000000000000000000000000000000000000000000000001",
        "123456789012345678901234567890e-20",
        "1,5",
        "12abc",
        "--1",
        "1..2"};
    for (const std::string& text : texts) {
        // Each text is read at both widths because the limits differ: 1e39 is out of range for
        // float but ordinary for double.
        EXPECT_TRUE(SameReading<float>(text));
        EXPECT_TRUE(SameReading<double>(text));
    }
}

TEST(NumberTextTest, StandInRefusesABufferTooSmall) {
    char buffer[4];
    const auto library = std::to_chars(buffer, buffer + sizeof buffer, 41.875);
    const auto standIn = number_text::ShortestToChars(buffer, buffer + sizeof buffer, 41.875);
    EXPECT_EQ(library.ec, std::errc::value_too_large);
    EXPECT_EQ(standIn.ec, library.ec);
    EXPECT_EQ(standIn.ptr, library.ptr);
}

TEST(NumberTextTest, ShortestTextReadsBackExactly) {
    EXPECT_EQ(ShortestText(41.8f), "41.8");
    EXPECT_EQ(ShortestText(12.0), "12");
    EXPECT_EQ(ShortestText(int64_t{-7}), "-7");
    float back = 0;
    EXPECT_TRUE(ParseWholeText("41.8", back));
    EXPECT_EQ(back, 41.8f);
    // A prefix is not enough: from_chars alone would accept the 41.8 and stop at the x.
    EXPECT_FALSE(ParseWholeText("41.8x", back));
    EXPECT_FALSE(ParseWholeText("", back));
}

}  // namespace
}  // namespace engine

#endif
