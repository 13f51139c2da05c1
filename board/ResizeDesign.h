// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"
#include "ElementDesign.h"
#include "worksheet/Row.h"

#include <algorithm>
#include <array>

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
inline constexpr double kMinimumWidth = 10000;
inline constexpr double kMinimumHeight = 4400;
// The divisors of the scale factors, a little above the design size.
inline constexpr double kScaleWidth = 12800;
inline constexpr double kScaleHeight = 8000;

struct OuterSize {
    double width;
    double height;
};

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
// resize rule's placement.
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

} // namespace fomiru
