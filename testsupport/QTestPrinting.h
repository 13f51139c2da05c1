// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"
#include "worksheet/Marker.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Row.h"

// QCOMPARE prints what it finds through QTest::toString, and looks there
// for an overload in the namespace of the compared type; without these it
// would print "Compared values are not the same" or a bare number. Qt owns
// the name and frees what they return with delete[].
namespace fomiru {

char* toString(ElementId id);
char* toString(Row row);
char* toString(Marker marker);
char* toString(MarkerKind kind);
char* toString(EntryOutcome outcome);

} // namespace fomiru
