#pragma once

#include "Element.h"

#include <array>

namespace fomiru {

// Hand-laid tables: their columns are part of how they read.
// clang-format off

// Window sizes are outer sizes in twips, frame and caption bar included.
namespace window {
inline constexpr double kDesignWidth = 12795;
inline constexpr double kDesignHeight = 7995;
// The frame around the client area at design: 120 left, right and bottom,
// 450 at the top with the caption bar.
inline constexpr double kFrameWidth = 240;
inline constexpr double kFrameHeight = 570;
inline constexpr double kMinimumWidth = 10000;
inline constexpr double kMinimumHeight = 4400;
// The divisors of the scale factors, a little above the design size.
inline constexpr double kScaleWidth = 12800;
inline constexpr double kScaleHeight = 8000;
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
    // Non-zero: the top to use instead of `top` while the product stands in
    // the first partial row.
    double singleRowTop = 0;
};

namespace resize {

// The product's arrows stand over the lower band of the row holding it.
inline constexpr double kProductArrowTop = 6960;          // SumRow
inline constexpr double kProductArrowSingleRowTop = 3960; // PartialRow1

constexpr ResizeDesign BigCells(Element element, double left, double top)
{
    return {.element = element, .left = left, .top = top, .width = 615, .height = 975,
            .step = -840, .fontSize = 48};
}

constexpr ResizeDesign SmallCells(Element element, double left, double top)
{
    return {.element = element, .left = left, .top = top, .width = 375, .height = 495,
            .step = -840, .fontSize = 24};
}

constexpr ResizeDesign Arrows(Element element, double top, double singleRowTop = 0)
{
    return {.element = element, .left = 6600, .top = top, .width = 615, .height = 375,
            .step = -840, .fontSize = 28, .singleRowTop = singleRowTop};
}

} // namespace resize

// In table order; the rule applies each row's position and size before its font.
inline constexpr auto kResizeDesigns = std::to_array<ResizeDesign>({
    {.element = Element::Label1, .rule = ResizeRule::SizeOnly, .width = 2520, .height = 720,
     .fontSize = 36},
    {.element = Element::Label15, .left = 1665, .top = 1080, .width = 1110, .height = 360,
     .fontSize = 18},
    {.element = Element::Text1, .left = 3240, .top = 360, .width = 1455, .height = 615,
     .fontSize = 28},
    {.element = Element::Text2, .left = 5400, .top = 360, .width = 1455, .height = 615,
     .fontSize = 28},
    {.element = Element::Label14, .left = 3435, .top = 120, .width = 1065, .height = 240,
     .fontSize = 12},
    {.element = Element::Label16, .left = 5640, .top = 120, .width = 1065, .height = 240,
     .fontSize = 12},
    {.element = Element::Label2, .left = 4750, .top = 400, .width = 615, .height = 615,
     .fontSize = 28},
    {.element = Element::Command1, .left = 7080, .top = 360, .width = 855, .height = 615,
     .fontSize = 20},
    {.element = Element::Label3, .left = 8160, .top = 315, .width = 2655, .height = 735,
     .fontSize = 36},
    {.element = Element::Label20, .left = 2760, .top = 2280, .width = 855, .height = 855,
     .fontSize = 48},
    resize::BigCells(Element::Label4, 6600, 1440),
    resize::BigCells(Element::Label5, 6600, 2280),
    resize::SmallCells(Element::Label6, 6120, 3240),
    resize::BigCells(Element::Label7, 6600, 3360),
    resize::SmallCells(Element::Label8, 5280, 4200),
    resize::BigCells(Element::Label9, 5760, 4320),
    resize::SmallCells(Element::Label12, 4440, 5160),
    resize::BigCells(Element::Label13, 4920, 5280),
    resize::SmallCells(Element::Label10, 6120, 6240),
    resize::BigCells(Element::Label11, 6600, 6360),
    resize::Arrows(Element::Label17, 2040),
    resize::Arrows(Element::Label18, 2880),
    resize::Arrows(Element::Label19, resize::kProductArrowTop, resize::kProductArrowSingleRowTop),
    {.element = Element::Shape4, .rule = ResizeRule::FontScaled, .width = 150, .height = 150},
    {.element = Element::Shape5, .rule = ResizeRule::FontScaled, .width = 150, .height = 150},
    {.element = Element::Shape10, .rule = ResizeRule::FontScaled, .width = 150, .height = 150},
    {.element = Element::Line1, .rule = ResizeRule::Line, .x1 = 2760, .y1 = 3240, .x2 = 7560,
     .y2 = 3240, .lineWidth = 3},
    {.element = Element::Line3, .rule = ResizeRule::Line, .x1 = 1200, .y1 = 6240, .x2 = 7560,
     .y2 = 6240, .lineWidth = 3},
    {.element = Element::Line2, .rule = ResizeRule::Line, .step = 240, .x1 = 8280, .y1 = 5280,
     .x2 = 8880, .y2 = 6240, .lineWidth = 5},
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

// clang-format on
} // namespace fomiru
