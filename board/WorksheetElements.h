// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

#include "worksheet/Marker.h"
#include "worksheet/Row.h"

#include <algorithm>
#include <array>

namespace fomiru {

// The control array that shows each row of the worksheet, in the row order
// of worksheet/Row.h, and the element that shows each kind of marker, in the
// order of worksheet/Marker.h.
inline constexpr std::array<Element, kAllRows.size()> kCellElements = {
    Element::Label4, Element::Label5,  Element::Label6,  Element::Label7,  Element::Label8,
    Element::Label9, Element::Label12, Element::Label13, Element::Label10, Element::Label11,
};

inline constexpr std::array<Element, kAllMarkerKinds.size()> kMarkerElements = {
    Element::Shape4, Element::Shape5,  Element::Shape10, Element::Line2,
    Element::Line3,  Element::Label17, Element::Label18, Element::Label19,
};

// The worksheet's rows and markers have the sizes of the arrays that show them.
static_assert(std::all_of(kAllRows.begin(), kAllRows.end(),
                          [](Row row) { return CellCount(row) == ElementCount(kCellElements[RowIndex(row)]); }),
              "a row of the worksheet and the control array that shows it differ in length");
static_assert(std::all_of(kAllMarkerKinds.begin(), kAllMarkerKinds.end(),
                          [](MarkerKind kind) {
                              return MarkerCount(kind) == ElementCount(kMarkerElements[static_cast<std::size_t>(kind)]);
                          }),
              "a kind of marker and the element that shows it differ in count");

} // namespace fomiru
