// SPDX-License-Identifier: MIT
#include "testsupport/ExactDecimal.h"

namespace fomiru::test {

namespace {

// More digits would not fit the mantissa; no usable factor comes near.
constexpr int kMostDigits = 18;

// Compares, reads and prints decimals in integer arithmetic alone, so no rounding enters.
// Comparisons multiply both sides up to a common power of ten through this helper, which leaves
// the value unchanged for zero or negative places.
std::int64_t Scaled(std::int64_t value, int places)
{
    for (int i = 0; i < places; ++i) {
        value *= 10;
    }
    return value;
}

} // namespace

bool SameValue(Decimal a, Decimal b)
{
    // Only the side with the smaller scale grows: for 1.5 and 1.50, 15 becomes 150 and meets 150.
    return Scaled(a.mantissa, b.scale - a.scale) == Scaled(b.mantissa, a.scale - b.scale);
}

// Both sides are multiplied by 10^(scale + exponent): 0.03 below 0.1 becomes 30 < 100.
bool Below(Decimal value, int exponent) { return Scaled(value.mantissa, exponent) < Scaled(1, value.scale); }

std::optional<Decimal> ReadDecimal(std::string_view text)
{
    Decimal value;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && digits < kMostDigits) {
            ++digits;
            value.mantissa = value.mantissa * 10 + (c - '0');
            value.scale += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

std::string Describe(Decimal value)
{
    std::string digits = std::to_string(value.mantissa);
    if (value.scale <= 0) {
        return digits;
    }
    const auto places = static_cast<std::size_t>(value.scale);
    // Pads until one digit stands before the point: mantissa 2 at scale 6 becomes "0000002", then
    // "0.000002".
    if (digits.size() <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - places, 1, '.');
    return digits;
}

} // namespace fomiru::test
