// SPDX-License-Identifier: MIT
#include "DigitAndCarry.h"

#include <string>

namespace fomiru {

void WriteDigitAndCarry(Worksheet& ws, double total, Row carries, Row digits, int index)
{
    // The cast drops any fraction, then the integer division keeps the tens: 27 gives carry 2 and
    // digit 27 - 20 = 7.
    ws.SetCellNumber(carries, index, static_cast<double>(static_cast<int>(total) / 10));
    if (ws.CellValue(carries, index) == 0.0) {
        ws.SetCell(carries, index, std::string());
    }
    ws.SetCellNumber(digits, index, total - 10.0 * ws.CellValue(carries, index));
}

} // namespace fomiru
