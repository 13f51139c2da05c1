// SPDX-License-Identifier: MIT
#pragma once

// The board's layout twice over, for the tests of the board, the window and
// the page. Written out by hand from the design: the oracle the board's own
// tables are checked against. And computed from the board's tables by this
// file's own statement of the resize rule (LayoutAt, LinesAt): that covers
// every member of every element of the registry, a new one included without
// an edit here, and the board's test holds it to the hand-written tables,
// naming any element they leave out.

#include "board/Element.h"
#include "board/Roles.h"

#include <algorithm>
#include <vector>

namespace fomiru::layout {

// Hand-laid tables: their columns are part of how they read.
// clang-format off

// One control array (or single element) of a layout table: member i stands
// at left + step·i.
struct Box {
    Element element;
    int count;
    double left;
    double step;
    double top;
    double width;
    double height;
    double font;
};

// One member's box and font size, in twips and points.
struct Expected {
    ElementId id;
    double left;
    double top;
    double width;
    double height;
    double font;
};

// The least outer size of the window, written out by hand: "終了" (left at
// W - 1755) stands clear of the product (right at 8160 + 2655) from W =
// 12570 on, and everything else that moves with the window's edges is clear
// of every control before that; the height is the least the window has ever
// had, where "クリア" (top at H - 1395) is long clear of the product (bottom
// at 1050).
inline constexpr double kMinimumWidth = 12570;
inline constexpr double kMinimumHeight = 4400;

// What a pupil presses: the entry fields, the buttons, the frame and the
// radio buttons it holds.
inline constexpr ElementId kPressed[] = {role::kMultiplicand, role::kMultiplier, role::kEquals,       role::kEnd,
                                         role::kClear,        role::kNext,       role::kDecimalPoint, {Element::Frame1},
                                         role::kOrdered,      role::kAllAtOnce};

// The layout as drawn at design.
inline const std::vector<Box> kDesignBoxes = {
    {Element::Label1, 1, 240, 0, 240, 2520, 720, 36},
    {Element::Label15, 1, 1665, 0, 1080, 1110, 360, 18},
    {Element::Label14, 1, 3435, 0, 120, 1065, 240, 12},
    {Element::Text1, 1, 3240, 0, 360, 1455, 600, 27.75},
    {Element::Label2, 1, 4750, 0, 400, 615, 615, 27.75},
    {Element::Label16, 1, 5640, 0, 120, 1065, 240, 12},
    {Element::Text2, 1, 5400, 0, 360, 1455, 600, 27.75},
    {Element::Command1, 1, 7080, 0, 360, 855, 615, 20.25},
    {Element::Label3, 1, 8160, 0, 315, 2655, 735, 36},
    {Element::Command2, 1, 11040, 0, 360, 1335, 615, 14.25},
    {Element::Frame1, 1, 10920, 0, 1800, 1455, 1815, 12},
    {Element::Command4, 1, 11280, 0, 3840, 975, 615, 12},
    {Element::Command5, 1, 10920, 0, 5760, 1455, 615, 12},
    {Element::Command3, 1, 8280, 0, 6600, 1335, 615, 12},
    {Element::Label20, 1, 2760, 0, 2280, 855, 855, 48},
    {Element::Shape4, 1, 7680, 0, 2040, 150, 150, 0},
    {Element::Shape5, 1, 7680, 0, 2880, 150, 150, 0},
    {Element::Shape10, 1, 7680, 0, 6960, 150, 150, 0},
    {Element::Label4, 4, 6600, -840, 1440, 615, 975, 48},
    {Element::Label5, 4, 6600, -840, 2280, 615, 975, 48},
    {Element::Label6, 4, 6120, -840, 3240, 375, 495, 24},
    {Element::Label7, 7, 6600, -840, 3360, 615, 975, 48},
    {Element::Label8, 4, 5280, -840, 4200, 375, 495, 24},
    {Element::Label9, 5, 5760, -840, 4320, 615, 975, 48},
    {Element::Label12, 4, 4440, -840, 5160, 375, 495, 24},
    {Element::Label13, 5, 4920, -840, 5280, 615, 975, 48},
    {Element::Label10, 6, 6120, -840, 6240, 375, 495, 24},
    {Element::Label11, 7, 6600, -840, 6360, 615, 975, 48},
    {Element::Label17, 4, 6600, -840, 2040, 615, 375, 27.75},
    {Element::Label18, 3, 6600, -840, 2880, 615, 375, 27.75},
    {Element::Label19, 6, 6600, -840, 6960, 615, 375, 27.75},
};

// The radio buttons at design: they stand in their frame, which moves them.
inline const std::vector<Expected> kFrameMembers = {
    {{Element::Option1, 0}, 240, 480, 975, 495, 12},
    {{Element::Option1, 1}, 240, 1080, 1095, 495, 12},
};

// The resize rule's table, before scaling; Label1's position is not scaled.
inline const std::vector<Box> kResizeBoxes = {
    {Element::Label1, 1, 240, 0, 240, 2520, 720, 36},
    {Element::Label15, 1, 1665, 0, 1080, 1110, 360, 18},
    {Element::Text1, 1, 3240, 0, 360, 1455, 615, 28},
    {Element::Text2, 1, 5400, 0, 360, 1455, 615, 28},
    {Element::Label14, 1, 3435, 0, 120, 1065, 240, 12},
    {Element::Label16, 1, 5640, 0, 120, 1065, 240, 12},
    {Element::Label2, 1, 4750, 0, 400, 615, 615, 28},
    {Element::Command1, 1, 7080, 0, 360, 855, 615, 20},
    {Element::Label3, 1, 8160, 0, 315, 2655, 735, 36},
    {Element::Label20, 1, 2760, 0, 2280, 855, 855, 48},
    {Element::Label4, 4, 6600, -840, 1440, 615, 975, 48},
    {Element::Label5, 4, 6600, -840, 2280, 615, 975, 48},
    {Element::Label6, 4, 6120, -840, 3240, 375, 495, 24},
    {Element::Label7, 7, 6600, -840, 3360, 615, 975, 48},
    {Element::Label8, 4, 5280, -840, 4200, 375, 495, 24},
    {Element::Label9, 5, 5760, -840, 4320, 615, 975, 48},
    {Element::Label12, 4, 4440, -840, 5160, 375, 495, 24},
    {Element::Label13, 5, 4920, -840, 5280, 615, 975, 48},
    {Element::Label10, 6, 6120, -840, 6240, 375, 495, 24},
    {Element::Label11, 7, 6600, -840, 6360, 615, 975, 48},
    {Element::Label17, 4, 6600, -840, 2040, 615, 375, 28},
    {Element::Label18, 3, 6600, -840, 2880, 615, 375, 28},
    {Element::Label19, 6, 6600, -840, 6960, 615, 375, 28},
};

struct Segment {
    Element element;
    int count;
    double x1;
    double y1;
    double x2;
    double y2;
    double step;
    int width;
};

inline const std::vector<Segment> kLines = {
    {Element::Line1, 1, 2760, 3240, 7560, 3240, 0, 3},
    {Element::Line3, 1, 1200, 6240, 7560, 6240, 0, 3},
    {Element::Line2, 6, 8280, 5280, 8880, 6240, 240, 5},
};

// Written out by hand: what the resize rule gives every element with a box,
// at outer size W × H with the window's scale factors: the scaled table, the edge-anchored
// elements at their anchors, the radio buttons in their frame and the dots
// (hidden, so left where they were) at their design place and scaled size.
inline std::vector<Expected> HandLayoutAt(double W, double H)
{
    const bool scaled = W > 12795;
    const double sx = scaled ? W / 12800 : 1;
    const double sy = scaled ? H / 8000 : 1;
    const double fs = std::min(sx, sy);
    std::vector<Expected> layout;
    for (const Box& box : kResizeBoxes) {
        for (int i = 0; i < box.count; ++i) {
            const bool fixed = box.element == Element::Label1;
            layout.push_back({{box.element, i},
                              fixed ? box.left : sx * (box.left + box.step * i),
                              fixed ? box.top : sy * box.top,
                              sx * box.width,
                              sy * box.height,
                              fs * box.font});
        }
    }
    const double command3Left = scaled ? W - 4515 : 8280;
    const std::vector<Expected> anchored = {
        {{Element::Command2}, W - 1755, 360, 1335, 615, 14.25},
        {{Element::Frame1}, W - 1875, 1800, 1455, 1815, 12},
        {{Element::Command4}, W - 1515, 3840, 975, 615, 12},
        {{Element::Command5}, W - 1875, 5760, 1455, 615, 12},
        {{Element::Command3}, command3Left, H - 1395, 1335, 615, 12},
        {{Element::Option1, 0}, 240, 480, 975, 495, 12},
        {{Element::Option1, 1}, 240, 1080, 1095, 495, 12},
        {{Element::Shape4}, 7680, 2040, fs * 150, fs * 150, 0},
        {{Element::Shape5}, 7680, 2880, fs * 150, fs * 150, 0},
        {{Element::Shape10}, 7680, 6960, fs * 150, fs * 150, 0},
    };
    layout.insert(layout.end(), anchored.begin(), anchored.end());
    return layout;
}

// clang-format on

// The same computed from the board's tables (kElementDesigns, kResizeDesigns,
// kEdgeAnchors) for a board that shows no product yet: every member of every
// element but the window, in the order of the registry.
std::vector<Expected> LayoutAt(double W, double H);

// A line's end points in twips and its pen width in pixels.
struct ExpectedLine {
    ElementId id;
    double x1;
    double y1;
    double x2;
    double y2;
    int width;
};

// Every member of every line element at outer size W × H, computed likewise.
std::vector<ExpectedLine> LinesAt(double W, double H);

} // namespace fomiru::layout
