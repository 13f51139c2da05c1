// SPDX-License-Identifier: MIT
// Prints the page's tables for build_site.py, as one JSON object. Under
// "elements", one row per element of the board, in the order of the enumeration (a frame before the radio
// buttons it holds), with what its DOM element is made from and never
// changes: its name, kind and container, its colours and weight, its tab
// stop and its stacking. The page builds the elements from it while the
// module is still compiling, and the module then only updates them.
//
// Columns: element, index, name, kind, container element, foreground and
// background colour (0xRRGGBB), tab stop (0 for none), layer (0 for the
// order made in), flags (1 bold, 2 opaque, 4 aligned left, 8 shrinks to fit).
//
// Under "spoken", what assistive technology hears of each element, keyed by
// its name: the board's spoken name and description (board/SpokenText.h),
// and whether it is read within the worksheet's lines (board/ReadingOrder.h)
// rather than on its own, and whether its text is its value (the product,
// named for what it shows). Elements with none of these are left out.
//
// Under "reading", what is read before the worksheet's lines and what after
// (board/ReadingOrder.h), by name: the page puts its elements in that order.
//
// Under "design", the client area's size as designed, in CSS pixels: the
// width a touch screen narrower than it lays the board out at, letting the
// browser fit it to the screen.

#include "board/ElementDesign.h"
#include "board/ReadingOrder.h"
#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "board/SpokenText.h"
#include "board/Twips.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

using namespace fomiru;

int Layer(Element element)
{
    const auto* found = std::find(kOverlays.begin(), kOverlays.end(), element);
    return found == kOverlays.end() ? 0 : static_cast<int>(found - kOverlays.begin()) + 1;
}

// Tab stops numbered from 1 in the focus order; 0 for no stop.
int TabStop(ElementId id)
{
    const auto* found = std::find(kFocusOrder.begin(), kFocusOrder.end(), id);
    return found == kFocusOrder.end() ? 0 : static_cast<int>(found - kFocusOrder.begin()) + 1;
}

int Colour(Rgb rgb) { return (rgb.red << 16) | (rgb.green << 8) | rgb.blue; }

int Flags(const ElementDesign& design)
{
    return (design.bold ? 1 : 0) | (design.opaque ? 2 : 0) | (design.alignment == Alignment::Left ? 4 : 0) |
           (design.shrinkToFit ? 8 : 0);
}

void PrintTable()
{
    std::printf("[");
    const char* separator = "\n";
    for (std::size_t e = 0; e < kElementKinds; ++e) {
        const auto element = static_cast<Element>(e);
        for (int i = 0; i < ElementCount(element); ++i) {
            const ElementId id{element, i};
            const ElementDesign& design = DesignOf(id);
            // The window is the page itself: its caption is the title.
            if (design.kind == ElementKind::Window) {
                continue;
            }
            std::printf(R"(%s  [%zu, %d, "%s", %d, %d, %d, %d, %d, %d, %d])", separator, e, i, ElementName(id).c_str(),
                        static_cast<int>(design.kind), static_cast<int>(design.parent), Colour(design.foreColour),
                        Colour(design.backColour), TabStop(id), Layer(element), Flags(design));
            separator = ",\n";
        }
    }
    std::printf("\n]");
}

// A JSON string; the spoken texts hold no control characters.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

void PrintSpoken()
{
    std::printf("{");
    const char* separator = "\n";
    for (std::size_t e = 0; e < kElementKinds; ++e) {
        const auto element = static_cast<Element>(e);
        for (int i = 0; i < ElementCount(element); ++i) {
            const ElementId id{element, i};
            const SpokenText spoken = SpokenTextOf(id);
            const bool inLines = ReadInLines(element);
            const bool value = id == role::kProduct;
            if (spoken.name.empty() && spoken.description.empty() && !inLines && !value) {
                continue;
            }
            std::printf(R"(%s  "%s": {"name": %s, "description": %s, "inLines": %s, "value": %s})", separator,
                        ElementName(id).c_str(), Quoted(spoken.name).c_str(), Quoted(spoken.description).c_str(),
                        inLines ? "true" : "false", value ? "true" : "false");
            separator = ",\n";
        }
    }
    std::printf("\n}");
}

template <std::size_t N> void PrintNames(const std::array<Element, N>& elements)
{
    std::printf("[");
    const char* separator = "";
    for (const Element element : elements) {
        std::printf(R"(%s"%s")", separator, ElementName({element}).c_str());
        separator = ", ";
    }
    std::printf("]");
}

void PrintReading()
{
    std::printf(R"({"before": )");
    PrintNames(kReadBeforeLines);
    std::printf(R"(, "after": )");
    PrintNames(kReadAfterLines);
    std::printf("}");
}

void PrintDesign()
{
    std::printf(R"({"width": %g, "height": %g})", (window::kDesignWidth - window::kFrameWidth) / kTwipsPerPixel,
                (window::kDesignHeight - window::kFrameHeight) / kTwipsPerPixel);
}

} // namespace

int main()
{
    try {
        std::printf("{\"elements\": ");
        PrintTable();
        std::printf(",\n\"spoken\": ");
        PrintSpoken();
        std::printf(",\n\"reading\": ");
        PrintReading();
        std::printf(",\n\"design\": ");
        PrintDesign();
        std::printf("}\n");
    } catch (const std::exception& error) {
        // No table rather than half of one: the site is not assembled.
        std::fprintf(stderr, "fomiru_page_table: %s\n", error.what());
        return 1;
    }
    return 0;
}
