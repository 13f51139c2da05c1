// SPDX-License-Identifier: MIT
#pragma once

#include "PracticeAsk.h"
#include "PracticeLayout.h"
#include "PracticeSheet.h"

#include "board/Board.h"
#include "lesson/Handlers.h"
#include "lesson/Lesson.h"
#include "lesson/Toolkit.h"
#include "worksheet/Marker.h"
#include "worksheet/Worksheet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fomiru {

// The practice board's event handlers: the demonstration's entry on "=",
// then one ask after another, the focus always on the element the pupil
// answers in (the asked cell; for a point or a strike, the cell of the
// place chosen so far). "クリア", "終了", the Enter keys of the fields, the
// close box and the decimal-point lesson at the end are the
// demonstration's. The elements the practice has no use for (the timing
// mode, "次へ", and "小数点" until the last ask is answered) are hidden.
//
// A point or a strike is answered by choosing a place: the candidate is
// shown on the board as the answer would show (the product's dot after
// that many places, a slash through that cell) and the focus stands on its
// cell; the choice is confirmed, or a cell tapped. The board's resize rule
// puts the dots and slashes back where the worksheet has them, so a view
// calls LaidOut after each Board::Resize.
// An element the views draw otherwise than in the worksheet's ink: a hint,
// or the pupil's wrong answer, which for a digit the board does not hold
// (it holds only what is written) and the view shows in its cell.
struct ShownMark {
    ElementId id;
    Mark mark = Mark::Empty;
    std::optional<char> wrongDigit;
};

class PracticeFlow : public Handlers {
public:
    PracticeFlow(Worksheet& worksheet, Board& board, Toolkit& toolkit);

    // Start-up, before the window is first shown.
    void Load();

    // Handlers. A click on a cell of the product's row, while a point or a
    // strike is asked, chooses it (ChoosePlace). A key in the asked cell's
    // element: a digit (its Unicode code, half- or full-width), Enter or
    // space to confirm the choice, Backspace (8) to take back.
    void Click(ElementId id) override;
    void KeyPress(ElementId id, int characterCode) override;
    bool QueryUnload(int origin) override;

    // What the views call for keys on the asked cell.
    // A digit typed, or the text an input method commits (TypedDigit).
    Verdict TypeOnAsk(std::string_view typed);
    // Moves the candidate place of a point or a strike by `places`, counted
    // as places are, leftwards: ← is +1, → is -1. It stops at the row's ends.
    void MoveChoice(int places);
    // Answers a point or a strike with the candidate.
    Verdict ConfirmChoice();
    // Answers a point or a strike with `place` (a tap on its cell).
    Verdict ChoosePlace(int place);
    // A key on the asked cell, as KeyPress takes it: what it answered, or
    // Ignored (a take-back answers nothing).
    Verdict AnswerKey(int characterCode);
    // Takes the last written ask back and asks it again; not once the
    // practice is finished, the product and its lesson standing.
    bool TakeBack();
    // Puts the candidate back after the resize rule has placed the markers.
    void LaidOut();

    // What the views read: the marks of the cells, the asks.
    const PracticeSheet& Sheet() const { return sheet_; }
    // The element the current ask is answered in; nothing without an ask.
    std::optional<ElementId> AskElement() const;
    // The candidate place while a point or a strike is asked.
    std::optional<int> Choice() const;
    // Every cell and marker drawn as a hint or as wrong, as the views show
    // them; the rest are in ink.
    std::vector<ShownMark> ShownMarks() const;
    // What is said of the current ask (AskSpeech, for a point or a strike
    // with where its candidate stands, ChoiceSpeech), of the last answer
    // (VerdictSpeech), and at the end of how many were right at the first
    // try; each empty when there is none.
    std::string AskText() const;
    const std::string& VerdictText() const { return verdictText_; }
    std::string FirstTriesText() const;
    // What the views show under the product: the verdict, and at the end
    // the first tries on a line of their own.
    std::string ShownText() const;
    // Whether a key of the pad would do something now, and so is shown
    // switched on: the digits while a digit is asked (a point or a strike
    // is answered on its cell), the take-back key while there is a written
    // answer to take back.
    bool KeyOn(PracticeExtraKind key) const;

private:
    void Equals();
    void ClearBoard();
    Verdict Answered(Verdict verdict, const PracticeAsk& ask);
    void Finish();
    void ShowChoice();
    void PlaceChoice();
    void HideChoice();
    int ChoiceCount() const;

    Worksheet& worksheet_;
    Board& board_;
    Toolkit& toolkit_;
    PracticeSheet sheet_;
    // For what the practice shares with the demonstration: the clearing,
    // the exit, the close box, the fields' Enter and the decimal-point
    // lesson.
    Lesson lesson_;
    int choice_ = 0;
    // The marker shown for the candidate, which the worksheet does not show.
    std::optional<Marker> shownChoice_;
    std::string verdictText_;
};

} // namespace fomiru
