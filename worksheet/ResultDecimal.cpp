// SPDX-License-Identifier: MIT
#include "ResultDecimal.h"

#include <algorithm>

namespace fomiru {

void PlaceResultDecimal(Worksheet& ws, bool singleRow)
{
    const int d = ws.ResultDecimals();
    if (d <= 0) {
        return;
    }
    const Row row = singleRow ? Row::PartialRow1 : Row::SumRow;
    if (singleRow) {
        ws.SetSingleRowResult(1);
    }
    ws.ShowMarker({MarkerKind::ResultDot}, row, d);

    // Entry refuses more decimal places than the row can hold; the bounds
    // keep a worksheet changed some other way inside its cells.
    const int onesPlace = std::min(d, CellCount(row) - 1);
    for (int i = 0; i <= onesPlace; ++i) {
        if (ws.Cell(row, i).empty()) {
            ws.SetCell(row, i, "0");
        }
    }

    const int struckPlaces = std::min(d, MarkerCount(MarkerKind::ZeroSlash));
    for (int i = 0; i < struckPlaces && ws.CellValue(row, i) == 0.0; ++i) {
        ws.ShowMarker({MarkerKind::ZeroSlash, i}, row);
    }
}

} // namespace fomiru
