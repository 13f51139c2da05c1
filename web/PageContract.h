// SPDX-License-Identifier: MIT
#pragma once

#include "PageEvent.h"
#include "board/ElementDesign.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace fomiru::page {

// What the module and the page script hand each other through the module's
// memory, by name, and what the page is built with besides the element
// table. PageTable.cpp prints it all for the page, which reads every value
// by its name; how the two sides are held to it is in docs/ARCHITECTURE.md
// ("The contract between the module and the page").

// The values of one element's state, in this order, as the view writes them
// for the page: a box in whole CSS pixels (for a line, the box it is drawn
// in), a line's end points in the board's pixels and its pen, the shown font
// size in points and the three flags as 0 or 1.
inline constexpr auto kStateFields = std::to_array<std::string_view>({
    "left",
    "top",
    "width",
    "height",
    "x1",
    "y1",
    "x2",
    "y2",
    "lineWidth",
    "fontSize",
    "visible",
    "enabled",
    "checked",
});

// The values of one queued event, in this order, as the page writes them for
// the module's pump; a text travels beside them, its length in UTF-8 bytes
// here (counted by the module's glue as it takes the event).
inline constexpr auto kEventFields = std::to_array<std::string_view>({
    "kind",
    "element",
    "index",
    "code",
    "width",
    "height",
    "textBytes",
});

// Where `name` stands in `fields`; a name not there does not compile where
// it is asked for in a constant expression.
template <std::size_t N>
constexpr std::size_t FieldIndex(const std::array<std::string_view, N>& fields, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i] == name) {
            return i;
        }
    }
    throw std::invalid_argument("no such field");
}

consteval std::size_t StateField(std::string_view name) { return FieldIndex(kStateFields, name); }
consteval std::size_t EventField(std::string_view name) { return FieldIndex(kEventFields, name); }

// An entry field as the page draws it, in CSS pixels: its border and its
// padding on each side, and the room its caret takes. The board fits the
// field's text inside what is left of the box (WebView::TextInset); the
// build writes the border and the padding into the page's style sheet.
struct FieldFrame {
    int border;
    int padding;
    int caret;
};
inline constexpr FieldFrame kFieldFrame{.border = 1, .padding = 2, .caret = 2};
inline constexpr int kFieldInsetPixels = 2 * (kFieldFrame.border + kFieldFrame.padding) + kFieldFrame.caret;

// The printed page: A4 landscape with its margins (the build writes the
// style sheet's @page rule from them), and the box in CSS pixels the board
// is made small enough for, a few pixels inside the page's printable part
// (277 x 190 mm, 1046.9 x 718.1 CSS pixels) so that no rounding of the
// zoom spills onto a second sheet.
struct PrintPage {
    int widthMm;
    int heightMm;
    int marginMm;
    int areaWidth;
    int areaHeight;
};
inline constexpr PrintPage kPrintPage{
    .widthMm = 297, .heightMm = 210, .marginMm = 10, .areaWidth = 1040, .areaHeight = 710};
static_assert(kPrintPage.areaWidth * 25.4 / 96 <= kPrintPage.widthMm - 2 * kPrintPage.marginMm &&
                  kPrintPage.areaHeight * 25.4 / 96 <= kPrintPage.heightMm - 2 * kPrintPage.marginMm,
              "the print area must lie inside the printed page's margins");

// The names the page knows the element kinds and event kinds by. A kind
// added without its name here fails the build (-Wswitch, an error in the
// web build).
constexpr std::string_view KindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Window:
        return "Window";
    case ElementKind::Label:
        return "Label";
    case ElementKind::TextField:
        return "TextField";
    case ElementKind::Button:
        return "Button";
    case ElementKind::Frame:
        return "Frame";
    case ElementKind::RadioButton:
        return "RadioButton";
    case ElementKind::Line:
        return "Line";
    case ElementKind::Dot:
        return "Dot";
    }
    return {};
}

constexpr std::string_view EventName(PageEventKind kind)
{
    switch (kind) {
    case PageEventKind::None:
        return "None";
    case PageEventKind::Click:
        return "Click";
    case PageEventKind::Key:
        return "Key";
    case PageEventKind::Text:
        return "Text";
    case PageEventKind::Resize:
        return "Resize";
    case PageEventKind::Move:
        return "Move";
    }
    return {};
}

} // namespace fomiru::page
