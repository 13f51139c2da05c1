// SPDX-License-Identifier: MIT
#pragma once

#include "worksheet/Worksheet.h"

#include <string>

namespace fomiru::test {

// A row as it reads on the board, highest cell first, an empty cell as "_",
// the empty cells above the highest text left out: "71104", "1221_".
inline std::string RowString(const Worksheet& ws, Row row)
{
    std::string text;
    for (int i = CellCount(row) - 1; i >= 0; --i) {
        const std::string& cell = ws.Cell(row, i);
        if (cell.empty() && text.empty()) {
            continue;
        }
        text += cell.empty() ? std::string("_") : cell;
    }
    return text;
}

// The indices of the zero slashes shown, in order: "012".
inline std::string SlashString(const Worksheet& ws)
{
    std::string text;
    for (int i = 0; i < MarkerCount(MarkerKind::ZeroSlash); ++i) {
        if (ws.MarkerVisible({MarkerKind::ZeroSlash, i})) {
            text += static_cast<char>('0' + i);
        }
    }
    return text;
}

} // namespace fomiru::test
