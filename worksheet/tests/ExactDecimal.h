#pragma once

#include <cstdint>

namespace fomiru::test {

// An exact decimal, mantissa / 10^scale: the oracles of the tests work with
// it, never with doubles.
struct Decimal {
    std::int64_t mantissa = 0;
    int scale = 0;
};

inline bool SameValue(Decimal a, Decimal b)
{
    while (a.scale < b.scale) {
        a.mantissa *= 10;
        ++a.scale;
    }
    while (b.scale < a.scale) {
        b.mantissa *= 10;
        ++b.scale;
    }
    return a.mantissa == b.mantissa;
}

} // namespace fomiru::test
