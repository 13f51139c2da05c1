// SPDX-License-Identifier: MIT
#pragma once

#include "Lesson.h"
#include "Toolkit.h"
#include "board/Board.h"
#include "worksheet/Worksheet.h"

namespace fomiru {

// What every front-end runs, wired once: the worksheet, the board that
// mirrors it, and the lesson flow that plays it through a toolkit, loaded
// as the program starts. A front-end adds its view of the board (which
// mirrors the board's state as it finds it) and hands the view's events to
// Flow(). The toolkit is only kept: it may be made before the view it
// reaches into.
class ProgramCore {
public:
    explicit ProgramCore(Toolkit& toolkit);

    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    Worksheet& Sheet() { return worksheet_; }
    Board& Elements() { return board_; }
    Lesson& Flow() { return lesson_; }

private:
    Worksheet worksheet_;
    Board board_;
    Lesson lesson_;
};

} // namespace fomiru
