// SPDX-License-Identifier: MIT
#pragma once

#include "Marker.h"
#include "Row.h"

#include <string>

namespace fomiru {

// Told of every change of the worksheet the moment it happens, so that a view
// can show each cell and marker as it appears.
class WorksheetObserver {
public:
    virtual ~WorksheetObserver() = default;
    virtual void CellChanged(Row row, int index, const std::string& text) = 0;
    // A dot names its row and its number of decimal places, a slash or an
    // arrow the row it stands on; for the rule `row` is the sum row and
    // `places` 0.
    virtual void MarkerShown(Marker marker, Row row, int places) = 0;
    virtual void MarkerHidden(Marker marker) = 0;
    virtual void ProductTextChanged(const std::string& text) = 0;
};

} // namespace fomiru
