// SPDX-License-Identifier: MIT
#include "PracticeLayout.h"

#include "board/Roles.h"

#include <algorithm>

namespace fomiru {

namespace {

using practice_design::kGap;

constexpr const PracticeExtraDesign& kTextsDesign = kPracticeExtras[kTextsExtra];

// The box all the extras stand in at design.
constexpr double kDesignLeft = kTextsDesign.left;
constexpr double kDesignRight = kTextsDesign.left + kTextsDesign.width;
constexpr double kDesignTop = kTextsDesign.top;
constexpr double kDesignBottom = [] {
    double bottom = 0;
    for (const PracticeExtraDesign& extra : kPracticeExtras) {
        bottom = std::max(bottom, extra.top + extra.height);
    }
    return bottom;
}();

constexpr double Bottom(const ElementState& state) { return state.top + state.height; }
constexpr double Right(const ElementState& state) { return state.left + state.width; }

static_assert(kDesignTop == DesignOf(role::kProduct).top + DesignOf(role::kProduct).height + kGap,
              "the texts stand the gap under the product");
static_assert(std::all_of(kPracticeExtras.begin(), kPracticeExtras.end(),
                          [](const PracticeExtraDesign& extra) {
                              return extra.left >= kDesignLeft && extra.left + extra.width <= kDesignRight &&
                                     extra.top >= kDesignTop;
                          }),
              "every extra stands within the texts' width and under their top");
static_assert(kPracticeExtras[DigitKeyExtra(4)].left + practice_design::kKeyWidth + kGap <=
                  kPracticeExtras[kTakeBackExtra].left,
              "the take-back key stands apart from the digits");
static_assert(kDesignBottom + kGap <= DesignOf(role::kDecimalPoint).top,
              "at design the extras end above 小数点 (and so above クリア)");

} // namespace

PixelRect ToPixelRect(const PracticeExtraBox& box)
{
    return {ToPixels(box.left), ToPixels(box.top), ToPixels(box.width), ToPixels(box.height)};
}

PracticeLayout::PracticeLayout(const Board& board)
{
    const ElementState& product = board.State(role::kProduct);
    const ElementState& end = board.State(role::kEnd);
    const ElementState& clear = board.State(role::kClear);
    const ElementState& point = board.State(role::kDecimalPoint);
    const double scaleX = board.ScaleX();
    const double scaleY = board.ScaleY();
    const double fontScale = board.FontScale();

    // Down: under the product and "終了", which a low window leaves below
    // the product's bottom; scaled as the board, or less, so as to end the
    // gap above "クリア", which follows the window's bottom.
    const double top = std::max(Bottom(product), Bottom(end)) + kGap * scaleY;
    const double room = clear.top - kGap * scaleY - top;
    const double down = std::max(0.0, std::min(scaleY, room / (kDesignBottom - kDesignTop)));
    const double bottom = top + down * (kDesignBottom - kDesignTop);

    // Across: from the product's left to "終了"'s right, or to the gap left
    // of "小数点" where the extras come down to it.
    const double left = product.left;
    double right = Right(end);
    if (point.top < bottom + kGap * scaleY && Bottom(point) + kGap * scaleY > top) {
        right = std::min(right, point.left - kGap * scaleX);
    }
    const double across = std::max(0.0, (right - left) / (kDesignRight - kDesignLeft));

    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        const PracticeExtraDesign& design = kPracticeExtras[i];
        // A text wraps within its box; a key's caption must fit across too.
        const double fitted =
            design.kind == PracticeExtraKind::Texts ? std::min(fontScale, down) : std::min({fontScale, down, across});
        boxes_.at(i) = {.left = left + across * (design.left - kDesignLeft),
                        .top = top + down * (design.top - kDesignTop),
                        .width = across * design.width,
                        .height = down * design.height,
                        .fontSize = fitted * design.fontSize};
    }
}

} // namespace fomiru
