// SPDX-License-Identifier: MIT
#include "testsupport/QTestPrinting.h"

#include "testsupport/Describe.h"

#include <QByteArray>

#include <string>

namespace fomiru {

namespace {

// Turns the text that test::Describe gives for a value into a heap copy, since the std::string
// dies on return; qstrdup allocates with new[], which matches the delete[] that frees it.
char* Copy(const std::string& text) { return qstrdup(text.c_str()); }

} // namespace

char* toString(ElementId id) { return Copy(test::Describe(id)); }
char* toString(Row row) { return Copy(test::Describe(row)); }
char* toString(Marker marker) { return Copy(test::Describe(marker)); }
char* toString(MarkerKind kind) { return Copy(test::Describe(kind)); }
char* toString(EntryOutcome outcome) { return Copy(test::Describe(outcome)); }

} // namespace fomiru
