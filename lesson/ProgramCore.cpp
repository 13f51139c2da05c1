// SPDX-License-Identifier: MIT
#include "ProgramCore.h"

namespace fomiru {

ProgramCore::ProgramCore(Toolkit& toolkit) : board_(worksheet_), lesson_(worksheet_, board_, toolkit)
{
    // Attached before Load, whose clearing already changes the worksheet the board mirrors.
    worksheet_.SetObserver(&board_);
    lesson_.Load();
}

} // namespace fomiru
