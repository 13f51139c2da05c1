// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"
#include "worksheet/Marker.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Row.h"

#include <string>

namespace fomiru::test {

// The program's values as a failed comparison should show them.
std::string Describe(ElementId id); // "Label7(3)", "Text1"
std::string Describe(Row row);      // "PartialRow1"
std::string Describe(MarkerKind kind);
std::string Describe(Marker marker);        // "ZeroSlash(2)", "SumRule"
std::string Describe(EntryOutcome outcome); // "MultiplierMissing"

} // namespace fomiru::test
