// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"
#include "ElementDesign.h"
#include "Roles.h"
#include "worksheet/Row.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace fomiru {

// Hand-laid tables: their columns are part of how they read.
// clang-format off

// Window sizes are outer sizes in twips, frame and caption bar included.
namespace window {
inline constexpr double kDesignWidth = DesignOf({Element::Form1}).width;
inline constexpr double kDesignHeight = DesignOf({Element::Form1}).height;
// The frame around the client area at design: 120 left, right and bottom,
// 450 at the top with the caption bar.
inline constexpr double kFrameWidth = 240;
inline constexpr double kFrameHeight = 570;
// The least window the program has ever allowed. Its minimum (below, after
// the tables it is worked out from) is never smaller, and larger where a
// control would otherwise cover another one or the product.
inline constexpr double kSmallestWidth = 10000;
inline constexpr double kSmallestHeight = 4400;
// The divisors of the scale factors, a little above the design size.
inline constexpr double kScaleWidth = 12800;
inline constexpr double kScaleHeight = 8000;

struct OuterSize {
    double width;
    double height;
};
} // namespace window

enum class ResizeRule {
    Scaled,       // box by ScaleX/ScaleY, font by FontScale
    SizeOnly,     // as Scaled, but left and top stay where they are
    Line,         // end points by ScaleX/ScaleY, width by FontScale to whole pixels
    FontScaled,   // width and height by FontScale, so a dot stays round
};

// What the resize rule gives an element, from these values and never from
// its current ones; covers every member of the element, member i standing
// `step` further right than member 0.
struct ResizeDesign {
    Element element;
    ResizeRule rule = ResizeRule::Scaled;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double step = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int lineWidth = 0;
    double fontSize = 0; // 0: the element's font is not changed
};

namespace resize {

// The resize rule's values are the element design's unless a row below says
// otherwise; these build a row from the design and change one value of it.
constexpr ResizeDesign AsDesigned(Element element, ResizeRule rule = ResizeRule::Scaled)
{
    const ElementDesign& design = DesignOf({element, 0});
    return {.element = element, .rule = rule, .left = design.left, .top = design.top,
            .width = design.width, .height = design.height, .step = design.step,
            .x1 = design.x1, .y1 = design.y1, .x2 = design.x2, .y2 = design.y2,
            .lineWidth = design.lineWidth,
            .fontSize = rule == ResizeRule::FontScaled ? 0 : design.fontSize};
}

constexpr ResizeDesign WithHeight(ResizeDesign row, double height)
{
    row.height = height;
    return row;
}

constexpr ResizeDesign WithFont(ResizeDesign row, double fontSize)
{
    row.fontSize = fontSize;
    return row;
}

// The product's arrows stand over the lower band of the row holding it: the
// design's top over the sum row, 3960 over the first partial row.
constexpr double ProductArrowTop(Row resultRow)
{
    return resultRow == Row::PartialRow1 ? 3960 : DesignOf({Element::Label19, 0}).top;
}

// The design's point sizes are those that land on whole pixels at 96 dpi
// (27.75 pt is 37 px, 20.25 pt is 27 px); the resize rule asks for the round
// sizes they stand for. The window is resized once when it is first shown,
// so the pupil always sees these.
inline constexpr double kRoundFieldFont = 28;
inline constexpr double kRoundEqualsFont = 20;

constexpr ResizeDesign Arrows(Element element)
{
    return WithFont(AsDesigned(element), kRoundFieldFont);
}

} // namespace resize

// In table order; the rule applies each row's position and size before its font.
inline constexpr auto kResizeDesigns = std::to_array<ResizeDesign>({
    // Only sized: the title keeps its place in the corner.
    resize::AsDesigned(Element::Label1, ResizeRule::SizeOnly),
    resize::AsDesigned(Element::Label15),
    // The fields are made as tall as the "=" button beside them (615, not 600).
    resize::WithFont(resize::WithHeight(resize::AsDesigned(Element::Text1), 615), resize::kRoundFieldFont),
    resize::WithFont(resize::WithHeight(resize::AsDesigned(Element::Text2), 615), resize::kRoundFieldFont),
    resize::AsDesigned(Element::Label14),
    resize::AsDesigned(Element::Label16),
    resize::WithFont(resize::AsDesigned(Element::Label2), resize::kRoundFieldFont),
    resize::WithFont(resize::AsDesigned(Element::Command1), resize::kRoundEqualsFont),
    resize::AsDesigned(Element::Label3),
    resize::AsDesigned(Element::Label20),
    resize::AsDesigned(Element::Label4),
    resize::AsDesigned(Element::Label5),
    resize::AsDesigned(Element::Label6),
    resize::AsDesigned(Element::Label7),
    resize::AsDesigned(Element::Label8),
    resize::AsDesigned(Element::Label9),
    resize::AsDesigned(Element::Label12),
    resize::AsDesigned(Element::Label13),
    resize::AsDesigned(Element::Label10),
    resize::AsDesigned(Element::Label11),
    resize::Arrows(Element::Label17),
    resize::Arrows(Element::Label18),
    // Its top follows the row that holds the product (ProductArrowTop).
    resize::Arrows(Element::Label19),
    // Sized by the font scale in both directions, so a dot stays round; only
    // the placement of a shown dot moves it.
    resize::AsDesigned(Element::Shape4, ResizeRule::FontScaled),
    resize::AsDesigned(Element::Shape5, ResizeRule::FontScaled),
    resize::AsDesigned(Element::Shape10, ResizeRule::FontScaled),
    resize::AsDesigned(Element::Line1, ResizeRule::Line),
    resize::AsDesigned(Element::Line3, ResizeRule::Line),
    resize::AsDesigned(Element::Line2, ResizeRule::Line),
});

// An element that keeps its distance to the window's right or bottom edge and
// keeps its design size and font.
struct EdgeAnchor {
    Element element;
    double fromRight = 0;  // left := W - fromRight
    double fromBottom = 0; // non-zero: top := H - fromBottom
    // Non-zero: the left while the window is no wider than at design; only a
    // wider window moves the element off it.
    double leftUntilWider = 0;
};

inline constexpr auto kEdgeAnchors = std::to_array<EdgeAnchor>({
    {.element = Element::Command2, .fromRight = 1755},
    {.element = Element::Frame1, .fromRight = 1875},
    {.element = Element::Command4, .fromRight = 1515},
    {.element = Element::Command5, .fromRight = 1875},
    {.element = Element::Command3, .fromRight = 4515, .fromBottom = 1395,
     .leftUntilWider = 8280},
});

// The elements the resize rule leaves in their design box: the window is
// the outer size itself, and the radio buttons stand in their frame, which
// keeps its design size.
inline constexpr auto kKeepDesignBox = std::to_array<Element>({
    Element::Form1,
    Element::Option1,
});

// clang-format on

namespace resize {

// Where an anchored element stands in a window of this outer size: the
// resize rule's placement, which the minimum below is worked out from too.
constexpr double AnchoredLeft(const EdgeAnchor& anchor, double outerWidth)
{
    return anchor.leftUntilWider != 0 && outerWidth <= window::kDesignWidth ? anchor.leftUntilWider
                                                                            : outerWidth - anchor.fromRight;
}

constexpr double AnchoredTop(const EdgeAnchor& anchor, double outerHeight, double designTop)
{
    return anchor.fromBottom != 0 ? outerHeight - anchor.fromBottom : designTop;
}

} // namespace resize

// Every element follows the window in exactly one way: by its resize row,
// by an edge anchor, or by keeping its design box. One added without any of
// them would stay where it was designed while the board around it scales.
template <Element E> struct FollowsTheWindow {
    static constexpr int Ways()
    {
        int ways = 0;
        for (const ResizeDesign& row : kResizeDesigns) {
            ways += row.element == E ? 1 : 0;
        }
        for (const EdgeAnchor& anchor : kEdgeAnchors) {
            ways += anchor.element == E ? 1 : 0;
        }
        for (const Element kept : kKeepDesignBox) {
            ways += kept == E ? 1 : 0;
        }
        return ways;
    }
    static_assert(Ways() == 1,
                  "this element needs one resize row (kResizeDesigns), or an edge anchor (kEdgeAnchors), or its place "
                  "in kKeepDesignBox, and no more than one of them");
    static constexpr bool kOk = true;
};
static_assert(ForEveryElement<FollowsTheWindow>());

// The least window in which no control covers another one or the product.
//
// At the design width or narrower nothing scales: each of them keeps its
// resize row's box (or its design box), and an anchored one moves with the
// window's right or bottom edge. Along each axis a box then either stands
// still or follows the edge, so two boxes that overlap along an axis do so
// at every size (both still, or both following), or only below the size at
// which the following one has moved off the still one. Two boxes cover one
// another where they overlap along both axes: a window wide enough that they
// no longer overlap across, or high enough that they no longer overlap down,
// keeps them apart. Wider than at design the board scales, and its boxes
// draw further apart (board/tests/ holds the board to both).
namespace uncovered {

// What a press must reach and nothing may cover: the entry fields, the
// buttons, the frame with the radio buttons it holds, and the product.
constexpr bool Counts(ElementId id)
{
    const ElementDesign& design = DesignOf(id);
    const bool control = design.kind == ElementKind::TextField || design.kind == ElementKind::Button ||
                         design.kind == ElementKind::Frame;
    return id == role::kProduct || (control && design.parent == Element::Form1);
}

inline constexpr std::size_t kCounted =
    static_cast<std::size_t>(std::count_if(kAllMembers.begin(), kAllMembers.end(), Counts));
inline constexpr auto kCountedMembers = [] {
    std::array<ElementId, kCounted> members{};
    std::copy_if(kAllMembers.begin(), kAllMembers.end(), members.begin(), Counts);
    return members;
}();

struct Box {
    double left;
    double top;
    double width;
    double height;
};

// A member's box in a window of outer size W × H no wider than at design,
// where the resize rule gives its table's values unscaled.
constexpr Box UnscaledBoxAt(ElementId id, double W, double H)
{
    const ElementDesign& design = DesignOf(id);
    Box box{design.left + design.step * id.index, design.top, design.width, design.height};
    for (const ResizeDesign& row : kResizeDesigns) {
        if (row.element == id.element) {
            if (row.rule != ResizeRule::SizeOnly) {
                box.left = row.left + row.step * id.index;
                box.top = row.top;
            }
            box.width = row.width;
            box.height = row.height;
        }
    }
    for (const EdgeAnchor& anchor : kEdgeAnchors) {
        if (anchor.element == id.element) {
            box.left = resize::AnchoredLeft(anchor, W);
            box.top = resize::AnchoredTop(anchor, H, box.top);
        }
    }
    return box;
}

constexpr bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Whether, in a window of this size no wider than at design, a counted
// member covers another.
constexpr bool AnyCovers(double W, double H)
{
    for (std::size_t a = 0; a < kCounted; ++a) {
        for (std::size_t b = a + 1; b < kCounted; ++b) {
            if (Overlap(UnscaledBoxAt(kCountedMembers[a], W, H), UnscaledBoxAt(kCountedMembers[b], W, H))) {
                return true;
            }
        }
    }
    return false;
}

// Along one axis: whether two boxes overlap in a window of some size, of
// every size, and from which size on they never do again.
struct Along {
    bool ever = false;
    bool always = false;
    double apartFrom = 0;
};

// Two boxes whose starts are a0 and b0 in a window of size 0 along the axis
// and a1 and b1 in one of size `span`. Their starts' gap changes by `slope`
// a twip of window, and they overlap while -lengthA < gap < lengthB.
constexpr Along AlongAxis(double a0, double a1, double lengthA, double b0, double b1, double lengthB, double span)
{
    const double gap = a0 - b0;
    const double slope = ((a1 - b1) - gap) / span;
    if (slope == 0) {
        const bool overlap = -lengthA < gap && gap < lengthB;
        return {overlap, overlap, 0};
    }
    return {true, false, std::max((-lengthA - gap) / slope, (lengthB - gap) / slope)};
}

constexpr window::OuterSize LeastUncovered()
{
    using window::kDesignHeight;
    using window::kDesignWidth;
    struct Pair {
        Along across;
        Along down;
    };
    std::array<Pair, kCounted * kCounted> pairs{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < kCounted; ++i) {
        for (std::size_t j = i + 1; j < kCounted; ++j) {
            const Box a0 = UnscaledBoxAt(kCountedMembers[i], 0, 0);
            const Box a1 = UnscaledBoxAt(kCountedMembers[i], kDesignWidth, kDesignHeight);
            const Box b0 = UnscaledBoxAt(kCountedMembers[j], 0, 0);
            const Box b1 = UnscaledBoxAt(kCountedMembers[j], kDesignWidth, kDesignHeight);
            pairs[count++] = {AlongAxis(a0.left, a1.left, a0.width, b0.left, b1.left, b0.width, kDesignWidth),
                              AlongAxis(a0.top, a1.top, a0.height, b0.top, b1.top, b0.height, kDesignHeight)};
        }
    }
    window::OuterSize least{window::kSmallestWidth, window::kSmallestHeight};
    // A pair that overlaps at every size along one axis is kept apart only
    // by the other; one that does along both, never.
    for (std::size_t i = 0; i < count; ++i) {
        const Pair& pair = pairs[i];
        if (pair.across.always && pair.down.always) {
            throw std::logic_error("two controls overlap in a window of every size");
        }
        if (pair.across.ever && pair.down.always) {
            least.width = std::max(least.width, pair.across.apartFrom);
        }
        if (pair.down.ever && pair.across.always) {
            least.height = std::max(least.height, pair.down.apartFrom);
        }
    }
    // A pair that either size would keep apart is kept apart by the width:
    // the height is what school screens are short of (a wide screen, a zoom,
    // an on-screen keyboard).
    for (std::size_t i = 0; i < count; ++i) {
        const Pair& pair = pairs[i];
        if (pair.across.ever && pair.down.ever && least.width < pair.across.apartFrom &&
            least.height < pair.down.apartFrom) {
            least.width = pair.across.apartFrom;
        }
    }
    return least;
}

// The radio buttons lie inside their frame, so that the frame's box stands
// for them.
constexpr bool RadioButtonsInsideTheirFrame()
{
    return std::all_of(kAllMembers.begin(), kAllMembers.end(), [](ElementId id) {
        const ElementDesign& design = DesignOf(id);
        if (design.kind != ElementKind::RadioButton) {
            return true;
        }
        const ElementDesign& frame = DesignOf({design.parent});
        return design.parent != Element::Form1 && design.left >= 0 && design.top >= 0 &&
               design.left + design.width <= frame.width && design.top + design.height <= frame.height;
    });
}
static_assert(RadioButtonsInsideTheirFrame(), "a radio button reaches out of its frame, which stands for it");

} // namespace uncovered

namespace window {

inline constexpr OuterSize kMinimum = uncovered::LeastUncovered();
inline constexpr double kMinimumWidth = kMinimum.width;
inline constexpr double kMinimumHeight = kMinimum.height;
static_assert(kMinimumWidth <= kDesignWidth,
              "at the design width a control covers another one or the product (kEdgeAnchors, kResizeDesigns)");
static_assert(!uncovered::AnyCovers(kMinimumWidth, kMinimumHeight), "at the minimum a control covers another");
static_assert(kMinimumWidth == kSmallestWidth || uncovered::AnyCovers(kMinimumWidth - 1, kMinimumHeight),
              "the minimum width is larger than it needs to be");
static_assert(kMinimumHeight == kSmallestHeight || uncovered::AnyCovers(kMinimumWidth, kMinimumHeight - 1),
              "the minimum height is larger than it needs to be");

// The outer size of the first window on a screen whose free area (without
// panels and docks) is `availableWidth` × `availableHeight` twips: the design
// size where it fits, otherwise the largest size of the design's proportions
// that fits, so that nothing, "終了" least of all, starts off the screen. On
// a screen smaller than the minimum size, the minimum holds.
constexpr OuterSize FirstOuterSize(double availableWidth, double availableHeight)
{
    if (availableWidth >= kDesignWidth && availableHeight >= kDesignHeight) {
        return {kDesignWidth, kDesignHeight};
    }
    const double factor = std::min(availableWidth / kDesignWidth, availableHeight / kDesignHeight);
    return {std::max(kDesignWidth * factor, kMinimumWidth), std::max(kDesignHeight * factor, kMinimumHeight)};
}

} // namespace window

} // namespace fomiru
