// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fomiru::test {

// An exact decimal, mantissa / 10^scale: the oracles of the tests work with
// it, never with doubles.
struct Decimal {
    std::int64_t mantissa = 0;
    int scale = 0;
};

bool SameValue(Decimal a, Decimal b);

// value < 10^-exponent
bool Below(Decimal value, int exponent);

// A text of ASCII digits with at most one point and at least one digit, read
// exactly; anything else, or more digits than the mantissa holds, reads as
// nothing.
std::optional<Decimal> ReadDecimal(std::string_view text);

// Every place written, a zero before the point: "0.000002", "78.92544".
std::string Describe(Decimal value);

} // namespace fomiru::test
