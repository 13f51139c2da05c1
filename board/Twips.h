// SPDX-License-Identifier: MIT
#pragma once

#include "ElementState.h"

#include <algorithm>
#include <cmath>

namespace fomiru {

// The board works in twips as real numbers; the views get whole
// device-independent pixels (the desktop's widgets and the page's CSS pixels
// alike), 15 twips to one. Everything here is the one rounding both views
// share, done where a board value is handed to a view.
inline constexpr double kTwipsPerPixel = 15;

// The nearest whole pixel, a half away from zero.
inline int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// The least whole number of pixels that holds `twips`.
inline int CeilPixels(double twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel)); }

inline double ToTwips(double pixels) { return pixels * kTwipsPerPixel; }

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// An element's box in whole pixels, each value rounded on its own.
inline PixelRect ToPixelRect(const ElementState& state)
{
    return {ToPixels(state.left), ToPixels(state.top), ToPixels(state.width), ToPixels(state.height)};
}

// A line as a view draws it: its end points on whole pixels, its pen at
// least one pixel wide, and the box it is drawn in, which holds half the
// pen and its round caps on every side of the segment.
struct PixelLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int penWidth = 1;
    PixelRect bounds;
    friend constexpr bool operator==(const PixelLine&, const PixelLine&) = default;
};

inline PixelLine ToPixelLine(const ElementState& state)
{
    PixelLine line{ToPixels(state.x1), ToPixels(state.y1),           ToPixels(state.x2),
                   ToPixels(state.y2), std::max(1, state.lineWidth), {}};
    const int margin = line.penWidth / 2 + 1;
    const int left = std::min(line.x1, line.x2) - margin;
    const int top = std::min(line.y1, line.y2) - margin;
    // Both end pixels and the margins beyond them.
    line.bounds = {left, top, std::abs(line.x2 - line.x1) + 2 * margin + 1,
                   std::abs(line.y2 - line.y1) + 2 * margin + 1};
    return line;
}

} // namespace fomiru
