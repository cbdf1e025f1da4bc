/*
 * Rounds numbers and turns them into text: abbreviated amounts, timers and grouped scores. Decimal
 * holds a double as exact decimal digits and rounds them in place; RoundFloat and
 * FormatNumberAbbreviated each round twice with it, first to significant digits to drop binary
 * noise, then to fixed decimals. Signs and separators come from the current Culture, except in
 * RoundFloat, which reads its own text back. Conversions from floating point to int32_t go through
 * SaturatingInt.
 */
#include "game/Helper.h"
#include "engine/core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "game/Culture.h"

namespace {

// A finite number as its exact decimal digits, so that halves round away from zero on the
// decimal form; printf would round the binary value, half to even (-1.25 -> -1.2).
class Decimal {
public:
    // value = 0.d1 d2 d3 ... x 10^point; no leading zeros, no digits for zero.
    explicit Decimal(double value) {
        negative_ = std::signbit(value);
        value = std::fabs(value);
        if (value == 0.0) return;
        // A double whose lowest set bit is 2^-k has exactly k decimals, so %.*f with k
        // prints it exactly.
        int exponent = 0;
        // For 1.25, frexp gives 0.625 and exponent 1. Scaled by 2^53 and stripped of its trailing
        // zero bits, the mantissa ends as 5 with exponent -2, so two decimals print it exactly.
        // The loop stops at exponent 0 because whole numbers need no decimals.
        const double fraction = std::frexp(value, &exponent);
        auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
        exponent -= 53;
        while ((mantissa & 1) == 0 && exponent < 0) {
            mantissa >>= 1;
            ++exponent;
        }
        const int decimals = exponent < 0 ? -exponent : 0;
        // At most 309 integer digits and 1074 decimals.
        std::array<char, 1400> text{};
        std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
        point_ = 0;
        bool seenPoint = false;
        for (const char* c = text.data(); *c != '\0'; ++c) {
            if (*c == '.') {
                seenPoint = true;
                continue;
            }
            if (count_ == 0 && *c == '0') {
                // Zeros between the point and the first digit move the point left: 0.03125 is kept
                // as digits 3125 with point_ -1.
                if (seenPoint) --point_;
                continue;
            }
            if (count_ < static_cast<int>(digits_.size())) digits_[count_++] = *c;
            if (!seenPoint) ++point_;
        }
        Trim();
    }

    bool IsZero() const { return count_ == 0; }
    bool Negative() const { return negative_; }

    void RoundToSignificant(int keep) { RoundAt(keep); }
    // Decimals are counted from the point: 12.375 has point_ 2, so one decimal keeps three digits.
    void RoundToDecimals(int decimals) { RoundAt(point_ + decimals); }

    // "[-]int[sep frac]", without groups; zero has no sign.
    void AppendTo(std::string& out, std::string_view decimalSeparator,
                  std::string_view negativeSign) const {
        if (IsZero()) {
            out += '0';
            return;
        }
        if (negative_) out += negativeSign;
        if (point_ <= 0) {
            out += '0';
        } else {
            // Trailing zeros are not stored, so they are put back here: 1200 is digits 12 with
            // point_ 4.
            for (int i = 0; i < point_; ++i) out += i < count_ ? digits_[i] : '0';
        }
        if (count_ > point_) {
            out += decimalSeparator;
            for (int i = point_; i < 0; ++i) out += '0';
            for (int i = point_ < 0 ? 0 : point_; i < count_; ++i) out += digits_[i];
        }
    }

private:
    // Keeps `keep` significant digits, rounding half away from zero: digit `keep` of the exact
    // expansion decides on its own, whatever follows it.
    void RoundAt(int keep) {
        if (keep >= count_) return;
        // The first digit lies more than one place beyond the last one kept, as with 0.003125 at
        // one decimal, so the result is zero.
        if (keep < 0) {
            count_ = 0;
            return;
        }
        const bool up = digits_[keep] >= '5';
        count_ = keep;
        if (up) {
            int i = count_ - 1;
            while (i >= 0 && digits_[i] == '9') --i;
            // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1.
            // Digits 996 with point_ 1 and keep 2 turn from 9.96 into 10; 0.0625 at one decimal
            // has keep 0 and turns into 0.1.
            if (i < 0) {
                digits_[0] = '1';
                count_ = 1;
                ++point_;
            } else {
                ++digits_[i];
                // The nines passed over have become zeros, so they are cut off rather than stored.
                count_ = i + 1;
            }
        }
        Trim();
    }

    void Trim() {
        while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
    }

    bool negative_ = false;
    // Enough for any double, which has at most 767 significant digits.
    std::array<char, 800> digits_{};
    int count_ = 0;
    int point_ = 0;
};

// Casting a NaN or an out-of-range double to an integer is undefined, so those cases are settled
// before the cast.
int32_t SaturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// "{0:00}": at least two digits, the sign in front.
void AppendTwoDigits(std::string& out, int32_t value) {
    // Widened first, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t wide = value;
    if (wide < 0) out += Culture::Current().negativeSign;
    const uint64_t magnitude = static_cast<uint64_t>(wide < 0 ? -wide : wide);
    if (magnitude < 10) out += '0';
    std::array<char, 24> text{};
    const auto result = engine::ToChars(text.data(), text.data() + text.size(), magnitude);
    out.append(text.data(), result.ptr);
}

struct TimerParts {
    int32_t hours;
    int32_t minutes;
    int32_t seconds;
};

// 3725.5 seconds give 1, 2 and 5. Hours do not wrap at 24.
TimerParts SplitSeconds(float seconds) {
    return {SaturatingInt(std::floor(seconds / 3600.0f)),
            SaturatingInt(std::floor(std::fmod(seconds, 3600.0f) / 60.0f)),
            SaturatingInt(std::floor(std::fmod(seconds, 60.0f)))};
}

}  // namespace

float Helper::RoundFloat(float value) {
    if (!std::isfinite(value)) return value;
    Decimal decimal(value);
    // 0.35f is really 0.34999999..., which one decimal alone would turn into 0.3. Seven digits
    // first restore 0.35, and that rounds to 0.4.
    decimal.RoundToSignificant(7);
    decimal.RoundToDecimals(1);
    // Formatting then parsing in one culture: the separator never matters here.
    std::string text;
    decimal.AppendTo(text, ".", "-");
    float parsed = 0.0f;
    engine::FromChars(text.data(), text.data() + text.size(), parsed);
    return parsed;
}

int32_t Helper::RoundNumber(float num) {
    const float f = std::floor(num);
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    return SaturatingInt(num - f >= 0.5f ? std::ceil(num) : f);
}

std::string Helper::FormatNumberAbbreviated(double value) {
    static constexpr std::array<std::string_view, 5> suffixes{"", "k", "m", "b", "t"};
    const Culture& culture = Culture::Current();
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : culture.negativeSign + "Infinity";
    size_t i = 0;
    // 1234567 is divided twice and comes out as 1.23m. The last suffix has no successor, so 1e15
    // reads 1000t.
    while (value >= 1000 && i < suffixes.size() - 1) {
        value /= 1000;
        ++i;
    }
    Decimal decimal(value);
    // A double near 1.005 lies just below it; fifteen digits bring it back to 1.005, so two
    // decimals give 1.01.
    decimal.RoundToSignificant(15);
    decimal.RoundToDecimals(2);
    std::string text;
    decimal.AppendTo(text, culture.decimalSeparator, culture.negativeSign);
    text += suffixes[i];
    return text;
}

std::string Helper::TimerFormat(float seconds, bool includeHours, bool includeMinutes,
                                bool includeSeconds) {
    const TimerParts parts = SplitSeconds(seconds);
    std::string text;
    if (includeHours) {
        AppendTwoDigits(text, parts.hours);
        text += ':';
    }
    // A part left out is not folded into the next: 3725 seconds without hours read 02:05.
    if (includeMinutes) {
        AppendTwoDigits(text, parts.minutes);
        text += ':';
    }
    if (includeSeconds) AppendTwoDigits(text, parts.seconds);
    return text;
}

std::string Helper::TimerFormat(float seconds) {
    return TimerFormat(seconds, true, true, true);
}

std::string Helper::ChangeThousandsSeparator(int myScore) {
    const Culture& culture = Culture::Current();
    const int64_t wide = myScore;
    std::array<char, 24> digits{};
    const auto result = engine::ToChars(digits.data(), digits.data() + digits.size(),
                                        static_cast<uint64_t>(wide < 0 ? -wide : wide));
    const int count = static_cast<int>(result.ptr - digits.data());
    std::string text;
    if (wide < 0) text += culture.negativeSign;
    for (int i = 0; i < count; ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: 1234567
        // breaks before the 2 and before the 5.
        if (i > 0 && (count - i) % 3 == 0) text += culture.groupSeparator;
        text += digits[i];
    }
    return text;
}

float Helper::GetDecimalPart(float number) {
    // The result is never negative for a finite number: -1.25 has floor -2 and gives 0.75.
    return number - std::floor(number);
}
