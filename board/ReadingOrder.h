// SPDX-License-Identifier: MIT
#pragma once

#include "Board.h"
#include "Element.h"

#include <array>
#include <string>
#include <vector>

namespace fomiru {

// The window's elements in the order a screen reader reads them: the entry
// strip left to right, then the worksheet row by row from the top, each row
// left to right with the marks written on it where they stand, then the
// control column. What the pupil cannot see is left out: hidden elements,
// and the cells that hold no digit. Radio buttons belong to their frame and
// are not listed.
std::vector<ElementId> ReadingOrder(const Board& board);

// What that order reads before the worksheet's lines, where shown: the entry
// strip left to right, then the worksheet's caption.
inline constexpr std::array kReadBeforeLines = {
    Element::Label1,   Element::Text1,  Element::Label2,   Element::Text2,
    Element::Command1, Element::Label3, Element::Command2, Element::Label15,
};
// The hints over the entry fields ("４けたまで"), which a screen reader hears
// as the fields' descriptions (SpokenText.cpp) when it comes to each field,
// by the tab key or reading on: read on their own too, they would be heard
// twice.
inline constexpr std::array kHeardWithTheirField = {Element::Label14, Element::Label16};
// And after them: the control column top to bottom.
inline constexpr std::array kReadAfterLines = {
    Element::Frame1,
    Element::Command4,
    Element::Command5,
    Element::Command3,
};

// The worksheet's part of that order as the lines a reader reads: each row
// that shows anything is one line, left to right with its marks, and each
// rule shown is a line of its own, from the top. A mark on no row makes a
// last line.
std::vector<std::vector<ElementId>> WorksheetLines(const Board& board);

// A line as a reader says it: a digit as its text, anything else by its
// spoken name (SpokenText.h); a row of carries is said to be one once,
// before its digits ("くり上がり 7 7 6").
std::string LineText(const Board& board, const std::vector<ElementId>& line);

// True for the elements read within the worksheet's lines (its cells, its
// rules and the marks written over them) rather than on their own.
bool ReadInLines(Element element);

} // namespace fomiru
