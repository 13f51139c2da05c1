// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace fomiru {

// Hand-laid tables: their columns are part of how they read.
// clang-format off

enum class ElementKind {
    Window,
    Label,
    TextField,
    Button,
    Frame,
    RadioButton,
    Line,
    Dot,
};

enum class Alignment {
    Left,
    Centre,
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The design values of members `first` to `first + count - 1` of an element.
// Member i of an array stands `step` further right than member 0 (`step` is
// negative for the cell rows, whose member 0 is the rightmost cell), so a row
// of the table covers a whole control array. Boxes are twips from the client
// area's top-left corner, radio buttons from their frame's. The window's box
// is its outer size, frame and caption bar included.
struct ElementDesign {
    Element element;
    ElementKind kind;
    int first = 0;
    int count = 1;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double step = 0;
    // Lines only: end points in twips and the width in pixels.
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int lineWidth = 0;
    std::string_view text{};
    double fontSize = 0; // points; 0 for elements without text
    bool bold = false;
    Rgb foreColour{0, 0, 0};
    Rgb backColour{255, 255, 255};
    bool opaque = false; // labels: fill the box with backColour
    Alignment alignment = Alignment::Centre;
    bool autoSize = false; // the label takes the size of its text
    bool shrinkToFit = false; // a text too wide for the box is set smaller
    Element parent = Element::Form1;
};

namespace design {

inline constexpr Rgb kWindowYellow{255, 255, 192};
inline constexpr Rgb kPeach{255, 224, 192};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};

inline constexpr double kBigCellWidth = 615;
inline constexpr double kBigCellHeight = 975;
inline constexpr double kBigCellFont = 48;
inline constexpr double kSmallCellWidth = 375;
inline constexpr double kSmallCellHeight = 495;
inline constexpr double kSmallCellFont = 24;
inline constexpr double kCellPitch = -840; // cell i + 1 stands left of cell i
// The arrows of the decimal-point lesson, member 0 over cell 0 of its row.
inline constexpr double kArrowLeft = 6600;
inline constexpr double kArrowWidth = 615;
inline constexpr double kArrowHeight = 375;
// 27.75 pt is 37 pixels at 96 dpi, the size the designer's 28 pt lands on.
inline constexpr double kArrowFont = 27.75;
inline constexpr double kDotSize = 150;
// What an entry field holds at most, in UTF-16 units, as a desktop entry
// field holds: far more than any usable entry, since the run checks the
// lengths itself and must see what was really typed or pasted.
inline constexpr int kFieldLengthLimit = 32767;

constexpr ElementDesign BigCells(Element element, int count, double left, double top,
                                 std::string_view text = "8", int first = 0)
{
    return {.element = element, .kind = ElementKind::Label, .first = first, .count = count,
            .left = left, .top = top, .width = kBigCellWidth, .height = kBigCellHeight,
            .step = kCellPitch, .text = text, .fontSize = kBigCellFont};
}

constexpr ElementDesign SmallCells(Element element, int count, double left, double top)
{
    return {.element = element, .kind = ElementKind::Label, .count = count, .left = left,
            .top = top, .width = kSmallCellWidth, .height = kSmallCellHeight,
            .step = kCellPitch, .text = "8", .fontSize = kSmallCellFont};
}

constexpr ElementDesign Arrows(Element element, int count, double top, std::string_view text)
{
    return {.element = element, .kind = ElementKind::Label, .count = count, .left = kArrowLeft,
            .top = top, .width = kArrowWidth, .height = kArrowHeight, .step = kCellPitch,
            .text = text, .fontSize = kArrowFont, .bold = true, .foreColour = kRed};
}

constexpr ElementDesign Dot(Element element, double top)
{
    return {.element = element, .kind = ElementKind::Dot, .left = 7680, .top = top,
            .width = kDotSize, .height = kDotSize};
}

} // namespace design

inline constexpr auto kElementDesigns = std::to_array<ElementDesign>({
    {.element = Element::Form1, .kind = ElementKind::Window, .width = 12795, .height = 7995,
     .text = "【 ふぉみる 】  by t.Mirune", .backColour = design::kWindowYellow},
    {.element = Element::Label1, .kind = ElementKind::Label, .left = 240, .top = 240,
     .width = 2520, .height = 720, .text = "ふぉみる", .fontSize = 36,
     .foreColour = {255, 255, 0}, .backColour = {192, 64, 0}, .opaque = true},
    {.element = Element::Label15, .kind = ElementKind::Label, .left = 1665, .top = 1080,
     .width = 1110, .height = 360, .text = "かけ算", .fontSize = 18, .bold = true,
     .foreColour = {128, 64, 64}, .alignment = Alignment::Left, .autoSize = true},
    {.element = Element::Label14, .kind = ElementKind::Label, .left = 3435, .top = 120,
     .width = 1065, .height = 240, .text = "４けたまで", .fontSize = 12},
    {.element = Element::Text1, .kind = ElementKind::TextField, .left = 3240, .top = 360,
     .width = 1455, .height = 600, .text = "88.88", .fontSize = 27.75, .shrinkToFit = true},
    {.element = Element::Label2, .kind = ElementKind::Label, .left = 4750, .top = 400,
     .width = 615, .height = 615, .text = "×", .fontSize = 27.75,
     .alignment = Alignment::Left},
    {.element = Element::Label16, .kind = ElementKind::Label, .left = 5640, .top = 120,
     .width = 1065, .height = 240, .text = "３けたまで", .fontSize = 12},
    {.element = Element::Text2, .kind = ElementKind::TextField, .left = 5400, .top = 360,
     .width = 1455, .height = 600, .text = "0.888", .fontSize = 27.75, .shrinkToFit = true},
    {.element = Element::Command1, .kind = ElementKind::Button, .left = 7080, .top = 360,
     .width = 855, .height = 615, .text = "=", .fontSize = 20.25,
     .backColour = {255, 255, 0}},
    {.element = Element::Label3, .kind = ElementKind::Label, .left = 8160, .top = 315,
     .width = 2655, .height = 735, .text = "78.92544", .fontSize = 36,
     .foreColour = {0, 0, 255}, .backColour = {255, 255, 255}, .opaque = true,
     .shrinkToFit = true},
    {.element = Element::Command2, .kind = ElementKind::Button, .left = 11040, .top = 360,
     .width = 1335, .height = 615, .text = "終了", .fontSize = 14.25,
     .backColour = {255, 192, 128}},
    {.element = Element::Frame1, .kind = ElementKind::Frame, .left = 10920, .top = 1800,
     .width = 1455, .height = 1815, .text = "タイミング", .fontSize = 12, .bold = true,
     .backColour = design::kPeach},
    {.element = Element::Option1, .kind = ElementKind::RadioButton, .first = 0, .left = 240,
     .top = 480, .width = 975, .height = 495, .text = "順に", .fontSize = 12,
     .backColour = design::kPeach, .parent = Element::Frame1},
    {.element = Element::Option1, .kind = ElementKind::RadioButton, .first = 1, .left = 240,
     .top = 1080, .width = 1095, .height = 495, .text = "一度に", .fontSize = 12,
     .backColour = design::kPeach, .parent = Element::Frame1},
    {.element = Element::Command4, .kind = ElementKind::Button, .left = 11280, .top = 3840,
     .width = 975, .height = 615, .text = "次へ", .fontSize = 12,
     .backColour = design::kPeach},
    {.element = Element::Command5, .kind = ElementKind::Button, .left = 10920, .top = 5760,
     .width = 1455, .height = 615, .text = "小数点", .fontSize = 12,
     .backColour = {255, 128, 128}},
    {.element = Element::Command3, .kind = ElementKind::Button, .left = 8280, .top = 6600,
     .width = 1335, .height = 615, .text = "クリア", .fontSize = 12,
     .backColour = {128, 255, 255}},
    {.element = Element::Label20, .kind = ElementKind::Label, .left = 2760, .top = 2280,
     .width = 855, .height = 855, .text = "×", .fontSize = 48},
    design::Dot(Element::Shape4, 2040),
    design::Dot(Element::Shape5, 2880),
    design::Dot(Element::Shape10, 6960),
    {.element = Element::Line1, .kind = ElementKind::Line, .x1 = 2760, .y1 = 3240, .x2 = 7560,
     .y2 = 3240, .lineWidth = 3},
    {.element = Element::Line3, .kind = ElementKind::Line, .x1 = 1200, .y1 = 6240, .x2 = 7560,
     .y2 = 6240, .lineWidth = 3},
    // The slashes are parked side by side right of the worksheet until a run
    // moves them over result cells.
    {.element = Element::Line2, .kind = ElementKind::Line, .count = 6, .step = 240, .x1 = 8280,
     .y1 = 5280, .x2 = 8880, .y2 = 6240, .lineWidth = 5},
    design::BigCells(Element::Label4, 4, 6600, 1440),
    design::BigCells(Element::Label5, 3, 6600, 2280),
    design::BigCells(Element::Label5, 1, 6600, 2280, "0", 3),
    design::SmallCells(Element::Label6, 4, 6120, 3240),
    design::BigCells(Element::Label7, 7, 6600, 3360),
    design::SmallCells(Element::Label8, 4, 5280, 4200),
    design::BigCells(Element::Label9, 5, 5760, 4320),
    design::SmallCells(Element::Label12, 4, 4440, 5160),
    design::BigCells(Element::Label13, 5, 4920, 5280),
    design::SmallCells(Element::Label10, 6, 6120, 6240),
    design::BigCells(Element::Label11, 7, 6600, 6360),
    // Four multiplicand arrows, so that a multiplicand with four decimal
    // places (.1234) gets one arrow a place in the decimal-point lesson.
    design::Arrows(Element::Label17, 4, 2040, "→"),
    design::Arrows(Element::Label18, 3, 2880, "→"),
    design::Arrows(Element::Label19, 6, 6960, "←"),
});

// The design row that covers member `id.index` of its element.
constexpr const ElementDesign& DesignOf(ElementId id)
{
    for (const ElementDesign& design : kElementDesigns) {
        if (design.element == id.element && id.index >= design.first &&
            id.index < design.first + design.count) {
            return design;
        }
    }
    throw std::out_of_range("element without a design");
}

// No design row reaches past its element's last member, or names an element
// that has no line in the registry.
constexpr bool DesignRowsWithinTheirElements()
{
    return std::all_of(kElementDesigns.begin(), kElementDesigns.end(), [](const ElementDesign& design) {
        return Registered(design.element) && design.count >= 1 && design.first >= 0 &&
               design.first + design.count <= ElementCount(design.element);
    });
}
static_assert(DesignRowsWithinTheirElements(), "a row of kElementDesigns names a member its element does not have");

constexpr int DesignRows(ElementId id)
{
    int rows = 0;
    for (const ElementDesign& design : kElementDesigns) {
        rows += design.element == id.element && id.index >= design.first && id.index < design.first + design.count ? 1
                                                                                                                   : 0;
    }
    return rows;
}

// Every member of every element has exactly one design row.
template <Element E> struct HasItsDesign {
    static constexpr bool Covered()
    {
        for (int i = 0; i < ElementCount(E); ++i) {
            if (DesignRows({E, i}) != 1) {
                return false;
            }
        }
        return true;
    }
    static_assert(Covered(), "every member of this element needs exactly one row in kElementDesigns");
    static constexpr bool kOk = true;
};
static_assert(ForEveryElement<HasItsDesign>());

// Drawn over the big cells, back to front: carries over the upper part of
// the digits, then the arrows, rules, slashes and dots. The rest keep the
// order they are made in, which is the enumeration's.
inline constexpr auto kOverlays = std::to_array<Element>({
    Element::Label6,  Element::Label8,  Element::Label12, Element::Label10, Element::Label17,
    Element::Label18, Element::Label19, Element::Line1,   Element::Line3,   Element::Line2,
    Element::Shape4,  Element::Shape5,  Element::Shape10,
});

// The order of keyboard focus under the Tab key. The radio buttons share one
// stop, as in any group of exclusive buttons.
inline constexpr auto kFocusOrder = std::to_array<ElementId>({
    {Element::Text1},
    {Element::Command1},
    {Element::Command2},
    {Element::Text2},
    {Element::Command3},
    {Element::Option1, 0},
    {Element::Option1, 1},
    {Element::Command4},
    {Element::Command5},
});
static_assert(std::all_of(kFocusOrder.begin(), kFocusOrder.end(), [](ElementId id) { return id.index >= 0 && id.index < ElementCount(id.element); }));

// clang-format on
} // namespace fomiru
