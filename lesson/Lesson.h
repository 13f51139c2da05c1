// SPDX-License-Identifier: MIT
#pragma once

#include "Handlers.h"
#include "Pacing.h"
#include "Toolkit.h"
#include "board/Board.h"
#include "worksheet/Marker.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Worksheet.h"

#include <algorithm>
#include <functional>

namespace fomiru {

// The window's event handlers: the calculation run on "=", the
// decimal-point lesson on "小数点", the timing mode, clearing, exit and the
// Enter key. The two long sequences pause inside their handler; a sequence
// whose worksheet was emptied, or that a newer lesson replaced, while it
// paused ends quietly instead of writing over a board that is no longer its
// own.
class Lesson : public Handlers {
public:
    // The decimal-point lesson's pauses, in ms: one at its start and after
    // each arrow, and a longer one before the product's first arrow.
    static constexpr int kArrowPause = 300;
    static constexpr int kProductPause = 500;

    // The arrows of `kind` the lesson shows for `places` decimal places: one
    // a place, as far as there are arrows.
    static constexpr int ArrowsShown(MarkerKind kind, int places) { return std::min(places, MarkerCount(kind)); }

    // How long a decimal-point lesson lasts, in ms, for factors with these
    // decimal places, when nothing cuts it short. The tests that wait for a
    // whole lesson take it from here, so they follow the pauses.
    static constexpr int LessonMs(int multiplicandPlaces, int multiplierPlaces)
    {
        const int factorArrows = ArrowsShown(MarkerKind::MultiplicandArrow, multiplicandPlaces) +
                                 ArrowsShown(MarkerKind::MultiplierArrow, multiplierPlaces);
        const int productArrows = ArrowsShown(MarkerKind::ProductArrow, multiplicandPlaces + multiplierPlaces);
        return kArrowPause * (1 + factorArrows) + kProductPause + kArrowPause * productArrows;
    }

    // The longest lesson. The entry refuses factors with more places together
    // than the product has arrows, and a lesson only grows with more places,
    // so the longest has exactly that many.
    static constexpr int LongestLessonMs()
    {
        const int places = MarkerCount(MarkerKind::ProductArrow);
        int longest = 0;
        for (int multiplicandPlaces = 0; multiplicandPlaces <= places; ++multiplicandPlaces) {
            longest = std::max(longest, LessonMs(multiplicandPlaces, places - multiplicandPlaces));
        }
        return longest;
    }

    Lesson(Worksheet& worksheet, Board& board, Toolkit& toolkit);

    // Start-up, before the window is first shown.
    void Load();
    // Returns the board to its empty state; the timing mode, the decimal
    // counts and the scale factors stay.
    void ClearBoard();

    void CalculationRun();
    // What "=" does with an entry it could not take: the focus on the
    // field that is empty, or, for a refused pair, `clear` (the board and
    // whatever the caller keeps of it), the focus back on the multiplicand
    // and the refusal told. Returns whether the entry was taken. The
    // practice's "=" answers its entries by the same rules.
    bool EntryTaken(EntryOutcome outcome, const std::function<void()>& clear);
    void DecimalPointLesson();

    const Pacing& Pauses() const { return pacing_; }

    // Handlers
    void Click(ElementId id) override;
    void KeyPress(ElementId id, int characterCode) override;
    bool QueryUnload(int origin) override;

private:
    // Shows the arrows of `places` decimal places one after another; false
    // when the lesson must end.
    bool ShowArrows(MarkerKind kind, int places, bool fromLeft);

    Worksheet& worksheet_;
    Board& board_;
    Toolkit& toolkit_;
    Pacing pacing_;
    unsigned long lessons_ = 0;
};

} // namespace fomiru
