// SPDX-License-Identifier: MIT
#include "ReadingOrder.h"

#include "SpokenText.h"
#include "WorksheetElements.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fomiru {

namespace {

// Written over a row of big cells: the multiplication sign, the dots, the
// slashes and the arrows. Each is read within the row it stands on.
constexpr std::array kMarks = {
    Element::Label20, Element::Shape4,  Element::Shape5,  Element::Shape10,
    Element::Line2,   Element::Label17, Element::Label18, Element::Label19,
};

// The worksheet's rules, each read as a line above the row it stands over.
constexpr std::array kRules = {Element::Line1, Element::Line3};

// Not read on their own: the window is what is read, and the radio buttons
// are read within their frame.
constexpr std::array kSilent = {Element::Form1, Element::Option1};

template <std::size_t N> constexpr int Places(const std::array<Element, N>& list, Element element)
{
    return static_cast<int>(std::count(list.begin(), list.end(), element));
}

// Every element has its one place in the reading, or is silent on purpose:
// one added without either would never reach a screen reader.
template <Element E> struct HasItsPlaceInTheReading {
    static constexpr int Ways()
    {
        return Places(kReadBeforeLines, E) + Places(kCellElements, E) + Places(kRules, E) + Places(kMarks, E) +
               Places(kReadAfterLines, E) + Places(kHeardWithTheirField, E) + Places(kSilent, E);
    }
    static_assert(Ways() == 1, "this element needs one place in the reading order (ReadingOrder.h, ReadingOrder.cpp) "
                               "or its place in kSilent or kHeardWithTheirField, and no more than one");
    static constexpr bool kOk = true;
};
static_assert(ForEveryElement<HasItsPlaceInTheReading>());

struct Placed {
    ElementId id;
    double x; // where along its row it is read
};

double CentreX(const ElementState& state, bool line)
{
    return line ? (state.x1 + state.x2) / 2 : state.left + state.width / 2;
}

double CentreY(const ElementState& state, bool line)
{
    return line ? (state.y1 + state.y2) / 2 : state.top + state.height / 2;
}

bool IsLine(Element element) { return element == Element::Line2; }

// The row of big cells whose band holds the point's height. Carry rows
// overlap the upper part of the big cells and are never chosen.
std::optional<Row> BigRowAt(const Board& board, double y)
{
    for (const Row row : kAllRows) {
        if (IsCarryRow(row)) {
            continue;
        }
        const ElementState& cell = board.State(Board::CellElement(row, 0));
        if (y >= cell.top && y < cell.top + cell.height) {
            return row;
        }
    }
    return std::nullopt;
}

} // namespace

bool ReadInLines(Element element)
{
    return Places(kRules, element) + Places(kCellElements, element) + Places(kMarks, element) > 0;
}

std::vector<std::vector<ElementId>> WorksheetLines(const Board& board)
{
    // Each row gets its digits keyed by their left edge and its marks by
    // their middle, so that a dot in the gap after a digit, and a slash or
    // an arrow over it, are read after that digit.
    std::array<std::vector<Placed>, kAllRows.size()> rows;
    std::vector<ElementId> stray;
    for (const Row row : kAllRows) {
        for (int i = CellCount(row) - 1; i >= 0; --i) {
            const ElementId cell = Board::CellElement(row, i);
            if (board.Visible(cell) && !board.Text(cell).empty()) {
                rows[RowIndex(row)].push_back({cell, board.State(cell).left});
            }
        }
    }
    for (const Element element : kMarks) {
        for (int i = 0; i < ElementCount(element); ++i) {
            const ElementId mark{element, i};
            if (!board.Visible(mark)) {
                continue;
            }
            const ElementState& state = board.State(mark);
            if (const auto row = BigRowAt(board, CentreY(state, IsLine(element)))) {
                rows[RowIndex(*row)].push_back({mark, CentreX(state, IsLine(element))});
            } else {
                stray.push_back(mark);
            }
        }
    }

    std::vector<std::vector<ElementId>> lines;
    const auto addRule = [&](Element rule) {
        if (board.Visible({rule})) {
            lines.push_back({{rule}});
        }
    };
    for (const Row row : kAllRows) {
        if (row == Row::CarryRow1) {
            addRule(kRules[0]);
        } else if (row == Row::SumCarryRow) {
            addRule(kRules[1]);
        }
        auto& placed = rows[RowIndex(row)];
        if (placed.empty()) {
            continue;
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
        auto& line = lines.emplace_back();
        for (const Placed& item : placed) {
            line.push_back(item.id);
        }
    }
    if (!stray.empty()) {
        lines.push_back(stray);
    }
    return lines;
}

std::string LineText(const Board& board, const std::vector<ElementId>& line)
{
    std::string head;
    std::string words;
    for (const ElementId id : line) {
        const SpokenText spoken = SpokenTextOf(id);
        if (spoken.name.empty() && !spoken.description.empty()) {
            head = spoken.description;
        }
        const std::string_view word = spoken.name.empty() ? std::string_view(board.Text(id)) : spoken.name;
        words.append(words.empty() ? "" : " ").append(word);
    }
    return head.empty() ? words : head + " " + words;
}

std::vector<ElementId> ReadingOrder(const Board& board)
{
    std::vector<ElementId> order;
    const auto addIfShown = [&](ElementId id) {
        if (board.Visible(id)) {
            order.push_back(id);
        }
    };

    for (const Element element : kReadBeforeLines) {
        addIfShown({element});
    }
    for (const auto& line : WorksheetLines(board)) {
        order.insert(order.end(), line.begin(), line.end());
    }
    for (const Element element : kReadAfterLines) {
        addIfShown({element});
    }
    return order;
}

} // namespace fomiru
