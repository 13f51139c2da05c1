// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace fomiru {

// The board works in twips; the views get device-independent pixels (the
// desktop's widgets and the page's CSS pixels alike), 15 twips to one.
inline constexpr double kTwipsPerPixel = 15;

// Rounds only here, where a board value is handed to a view.
inline int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

inline double ToTwips(double pixels) { return pixels * kTwipsPerPixel; }

} // namespace fomiru
