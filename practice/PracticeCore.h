// SPDX-License-Identifier: MIT
#pragma once

#include "PracticeFlow.h"

#include "board/Board.h"
#include "lesson/Toolkit.h"
#include "worksheet/Worksheet.h"

namespace fomiru {

// The practice as every front-end runs it, wired once: the worksheet, the
// board that mirrors it, and the practice flow on both through a toolkit,
// loaded as the program starts, the board captioned as fomiru れんしゅう. A
// front-end adds its view of the board and hands the view's events to
// Flow(). The toolkit is only kept: it may be made before the view it
// reaches into.
class PracticeCore {
public:
    explicit PracticeCore(Toolkit& toolkit);

    PracticeCore(const PracticeCore&) = delete;
    PracticeCore& operator=(const PracticeCore&) = delete;

    Worksheet& Sheet() { return worksheet_; }
    Board& Elements() { return board_; }
    PracticeFlow& Flow() { return flow_; }

private:
    Worksheet worksheet_;
    Board board_;
    PracticeFlow flow_;
};

} // namespace fomiru
