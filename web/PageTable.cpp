// SPDX-License-Identifier: MIT
// Prints what the page is built with, as JSON for build_site.py: the names
// of the element kinds and event kinds with their numbers, the Enter key,
// the order of the values in an element's state and in an event, the
// fields' length limit, and the element table: one row per member of the
// board, in the registry's order (a frame before the radio buttons it
// holds), with what its DOM element is made from and never changes: its
// name, kind and container, its colours and weight, its tab stop and its
// stacking. The page builds the elements from it while the module is still
// compiling, and the module then only updates them. Rows are lists under
// named columns, so the page reads every value by its column's name.
//
// Under "spoken", what assistive technology hears of each element, keyed by
// its name: the board's spoken name and description (board/SpokenText.h),
// and whether it is read within the worksheet's lines (board/ReadingOrder.h)
// rather than on its own, and whether its text is its value (the product,
// named for what it shows). Elements with none of these are left out.
//
// Under "reading", what is read before the worksheet's lines and what after
// (board/ReadingOrder.h), by name: the page puts its elements in that order;
// and the hints, which are heard as the fields' descriptions instead.
//
// Under "design", the client area's size as designed, in CSS pixels: the
// width a touch screen narrower than it lays the board out at, letting the
// browser fit it to the screen.
//
// Under "field" and "print", the entry field's frame the board fits texts
// inside and the printed page with the box the board is fitted to
// (PageContract.h); under "characters", every character the board can show
// besides what a pupil types in ASCII: its design texts and the characters
// beyond ASCII that the worksheet's rules read and write (the full-width
// digits and point, "∞"), and every text it speaks, which the bundled face
// must have.

#include "PageContract.h"
#include "board/Announcer.h"
#include "board/ElementDesign.h"
#include "board/PracticeSpokenText.h"
#include "board/ReadingOrder.h"
#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "board/SpokenText.h"
#include "board/Twips.h"
#include "lesson/Handlers.h"
#include "practice/PracticeLayout.h"
#include "worksheet/TextNumber.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace fomiru;

// The events the page queues.
constexpr auto kPageEvents = std::to_array<PageEventKind>({
    PageEventKind::Click,
    PageEventKind::Key,
    PageEventKind::Text,
    PageEventKind::Resize,
    PageEventKind::Move,
});

constexpr auto kColumns = std::to_array<std::string_view>({
    "element",
    "index",
    "name",
    "kind",
    "parent",
    "foreColour",
    "backColour",
    "tabStop",
    "layer",
    "bold",
    "opaque",
    "alignLeft",
});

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

// A JSON string; the names and spoken texts hold no control characters.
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

std::string Bool(bool value) { return value ? "true" : "false"; }

template <typename Names> std::string List(const Names& names)
{
    std::string list = "[";
    for (const std::string_view name : names) {
        list += (list.size() > 1 ? ", " : "") + Quoted(name);
    }
    return list + "]";
}

// A row's values in the order of kColumns.
std::vector<std::string> Row(ElementId id, const ElementDesign& design)
{
    return {
        std::to_string(static_cast<int>(id.element)),
        std::to_string(id.index),
        Quoted(ElementName(id)),
        std::to_string(static_cast<int>(design.kind)),
        std::to_string(static_cast<int>(design.parent)),
        std::to_string(Colour(design.foreColour)),
        std::to_string(Colour(design.backColour)),
        std::to_string(TabStop(id)),
        std::to_string(Layer(id.element)),
        Bool(design.bold),
        Bool(design.opaque),
        Bool(design.alignment == Alignment::Left),
    };
}

void PrintSpoken()
{
    std::printf("{");
    const char* separator = "\n";
    ForEachMember([&](ElementId id) {
        const SpokenText spoken = SpokenTextOf(id);
        const bool inLines = ReadInLines(id.element);
        const bool value = id == role::kProduct;
        if (spoken.name.empty() && spoken.description.empty() && !inLines && !value) {
            return;
        }
        std::printf(R"(%s    "%s": {"name": %s, "description": %s, "inLines": %s, "value": %s})", separator,
                    ElementName(id).c_str(), Quoted(spoken.name).c_str(), Quoted(spoken.description).c_str(),
                    Bool(inLines).c_str(), Bool(value).c_str());
        separator = ",\n";
    });
    std::printf("\n  }");
}

template <std::size_t N> std::string Names(const std::array<Element, N>& elements)
{
    std::vector<std::string> names;
    names.reserve(N);
    for (const Element element : elements) {
        names.push_back(ElementName({element}));
    }
    return List(names);
}

void PrintReading()
{
    std::printf(R"({"before": %s, "after": %s, "hints": %s})", Names(kReadBeforeLines).c_str(),
                Names(kReadAfterLines).c_str(), Names(kHeardWithTheirField).c_str());
}

void PrintDesign()
{
    std::printf(R"({"width": %g, "height": %g})", (window::kDesignWidth - window::kFrameWidth) / kTwipsPerPixel,
                (window::kDesignHeight - window::kFrameHeight) / kTwipsPerPixel);
}

void PrintField()
{
    std::printf(R"({"border": %d, "padding": %d, "caret": %d})", page::kFieldFrame.border, page::kFieldFrame.padding,
                page::kFieldFrame.caret);
}

void PrintPrintPage()
{
    const page::PrintPage& print = page::kPrintPage;
    std::printf(R"({"widthMm": %d, "heightMm": %d, "marginMm": %d, "width": %d, "height": %d})", print.widthMm,
                print.heightMm, print.marginMm, print.areaWidth, print.areaHeight);
}

void PrintCharacters()
{
    std::string characters;
    for (const ElementDesign& design : kElementDesigns) {
        characters += design.text;
    }
    characters += kWideDigits;
    characters += kWidePoint;
    characters += kInfinityText;
    // What the page speaks is laid out too, in its reading lines and its
    // live region, hidden from sight: a character missing from the face
    // would send the browser looking for another one on the device.
    ForEachMember([&](ElementId id) {
        const SpokenText spoken = SpokenTextOf(id);
        characters.append(spoken.name).append(spoken.description);
    });
    for (const SpokenMessage message : kSpokenMessageKinds) {
        characters += SpokenMessageText(message);
    }
    characters += Announcer::kSeparator;
    // fomiru れんしゅう shares the face: what it shows under the product
    // and tells in the live region, the verdicts and the first tries (what
    // it says of an ask is a name, never laid out).
    for (const PracticeMessage message : kPracticeShownMessages) {
        characters += PracticeMessageText(message);
    }
    characters += kPracticeToldSeparator;
    for (const PracticeExtraDesign& extra : kPracticeExtras) {
        characters += extra.text;
    }
    std::printf("%s", Quoted(characters).c_str());
}

void PrintContract()
{
    std::printf("{\n  \"kinds\": {");
    std::vector<ElementKind> kinds;
    for (const ElementDesign& design : kElementDesigns) {
        if (std::find(kinds.begin(), kinds.end(), design.kind) == kinds.end()) {
            kinds.push_back(design.kind);
        }
    }
    std::sort(kinds.begin(), kinds.end());
    const char* separator = "";
    for (const ElementKind kind : kinds) {
        std::printf("%s\"%s\": %d", separator, std::string(page::KindName(kind)).c_str(), static_cast<int>(kind));
        separator = ", ";
    }
    std::printf("},\n  \"events\": {");
    separator = "";
    for (const PageEventKind kind : kPageEvents) {
        std::printf("%s\"%s\": %d", separator, std::string(page::EventName(kind)).c_str(), static_cast<int>(kind));
        separator = ", ";
    }
    // fomiru れんしゅう's extras, by the kinds its layout numbers them.
    std::printf("},\n  \"practiceExtras\": {\"Texts\": %d, \"DigitKey\": %d, \"TakeBackKey\": %d",
                static_cast<int>(PracticeExtraKind::Texts), static_cast<int>(PracticeExtraKind::DigitKey),
                static_cast<int>(PracticeExtraKind::TakeBackKey));
    std::printf("},\n  \"enterKey\": %d,\n  \"fieldLengthLimit\": %d,\n", kEnterKey, design::kFieldLengthLimit);
    std::printf("  \"stateFields\": %s,\n", List(page::kStateFields).c_str());
    std::printf("  \"eventFields\": %s,\n", List(page::kEventFields).c_str());
    std::printf("  \"columns\": %s,\n  \"elements\": [", List(kColumns).c_str());
    separator = "\n";
    ForEachMember([&](ElementId id) {
        const ElementDesign& design = DesignOf(id);
        // The window is the page itself: its caption is the title.
        if (design.kind == ElementKind::Window) {
            return;
        }
        const std::vector<std::string> row = Row(id, design);
        if (row.size() != kColumns.size()) {
            throw std::logic_error("a row of the element table does not match its columns");
        }
        std::string line = "[";
        for (const std::string& value : row) {
            line += (line.size() > 1 ? ", " : "") + value;
        }
        std::printf("%s    %s]", separator, line.c_str());
        separator = ",\n";
    });
    std::printf("\n  ],\n  \"spoken\": ");
    PrintSpoken();
    std::printf(",\n  \"reading\": ");
    PrintReading();
    std::printf(",\n  \"design\": ");
    PrintDesign();
    std::printf(",\n  \"field\": ");
    PrintField();
    std::printf(",\n  \"print\": ");
    PrintPrintPage();
    std::printf(",\n  \"characters\": ");
    PrintCharacters();
    std::printf("\n}\n");
}

} // namespace

int main()
{
    try {
        PrintContract();
    } catch (const std::exception& error) {
        // No table rather than half of one: the site is not assembled.
        std::fprintf(stderr, "fomiru_page_table: %s\n", error.what());
        return 1;
    }
    return 0;
}
