// SPDX-License-Identifier: MIT
#pragma once

#include "Handlers.h"
#include "Pacing.h"
#include "Toolkit.h"
#include "board/Board.h"
#include "worksheet/Worksheet.h"

namespace fomiru {

// The window's event handlers: the calculation run on "=", the
// decimal-point lesson on "小数点", the timing mode, clearing, exit and the
// Enter key. The two long sequences pause inside their handler; a sequence
// whose worksheet was emptied, or that a newer lesson replaced, while it
// paused ends quietly instead of writing over a board that is no longer its
// own.
class Lesson : public Handlers {
public:
    Lesson(Worksheet& worksheet, Board& board, Toolkit& toolkit);

    // Start-up, before the window is first shown.
    void Load();
    // Returns the board to its empty state; the timing mode, the decimal
    // counts and the scale factors stay.
    void ClearBoard();

    void CalculationRun();
    void DecimalPointLesson();

    const Pacing& Pauses() const { return pacing_; }

    // Handlers
    void Click(ElementId id) override;
    void KeyPress(ElementId id, int characterCode) override;
    bool QueryUnload(int origin) override;

private:
    // Shows the arrows one after another; false when the lesson must end.
    bool ShowArrows(MarkerKind kind, int count, bool fromLeft);

    Worksheet& worksheet_;
    Board& board_;
    Toolkit& toolkit_;
    Pacing pacing_;
    unsigned long lessons_ = 0;
};

} // namespace fomiru
