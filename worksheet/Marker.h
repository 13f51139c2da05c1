// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

namespace fomiru {

enum class MarkerKind {
    MultiplicandDot,
    MultiplierDot,
    ResultDot,
    ZeroSlash,         // strikes result cell `index`, 0 to 5
    SumRule,           // the rule above the sum row
    MultiplicandArrow, // "→" over multiplicand cell `index`, 0 to 3
    MultiplierArrow,   // "→" over multiplier cell `index`, 0 to 2
    ProductArrow,      // "←" over result cell `index`, 0 to 5
};

inline constexpr std::array<MarkerKind, 8> kAllMarkerKinds = {
    MarkerKind::MultiplicandDot, MarkerKind::MultiplierDot,     MarkerKind::ResultDot,       MarkerKind::ZeroSlash,
    MarkerKind::SumRule,         MarkerKind::MultiplicandArrow, MarkerKind::MultiplierArrow, MarkerKind::ProductArrow,
};

inline constexpr int MarkerCount(MarkerKind kind)
{
    constexpr std::array<int, 8> counts = {1, 1, 1, 6, 1, 4, 3, 6};
    return counts[static_cast<std::size_t>(kind)];
}

struct Marker {
    MarkerKind kind;
    int index = 0;
    friend constexpr bool operator==(Marker, Marker) = default;
};

} // namespace fomiru
