// SPDX-License-Identifier: MIT
#include "Lesson.h"

#include "board/Roles.h"
#include "board/SpokenText.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Stages.h"

namespace fomiru {

namespace {

using role::kClear;
using role::kDecimalPoint;
using role::kEquals;
constexpr ElementId kText1 = role::kMultiplicand;
constexpr ElementId kText2 = role::kMultiplier;

} // namespace

Lesson::Lesson(Worksheet& worksheet, Board& board, Toolkit& toolkit)
    : worksheet_(worksheet), board_(board), toolkit_(toolkit), pacing_(board, toolkit)
{
}

void Lesson::Load()
{
    pacing_.SetNextStep(0);
    board_.ResetScale();
    ClearBoard();
}

void Lesson::ClearBoard()
{
    board_.SetText(kText1, std::string());
    board_.SetText(kText2, std::string());
    worksheet_.Clear();
    board_.WithdrawTold();
    // DecimalPointLesson asks this button whether it may run, so a cleared board has no lesson to
    // play even though the decimal counts outlive the clearing.
    board_.SetEnabled(kDecimalPoint, false);
}

bool Lesson::EntryTaken(EntryOutcome outcome, const std::function<void()>& clear)
{
    switch (outcome) {
    case EntryOutcome::MultiplicandMissing:
        toolkit_.SetFocus(kText1);
        return false;
    case EntryOutcome::MultiplierMissing:
        toolkit_.SetFocus(kText2);
        return false;
    case EntryOutcome::Refused:
        // ClearBoard withdraws what was told before, so the refusal has to be told after it.
        clear();
        toolkit_.SetFocus(kText1);
        // The focus move is all the pupil would otherwise get.
        board_.Tell(SpokenMessage::EntryRefused);
        return false;
    case EntryOutcome::Accepted:
        break;
    }
    return true;
}

void Lesson::CalculationRun()
{
    toolkit_.Beep();
    // Runs and decimal-point lessons share one depth count. With 32 pauses open the press still
    // beeps, but it returns before the entry, so the worksheet of the run waiting outside stays as
    // it is.
    if (pacing_.Depth() >= Pacing::kMaxNestedPauses) {
        return;
    }
    const Entry entry = EnterOperands(worksheet_, board_.Text(kText1), board_.Text(kText2));
    if (!EntryTaken(entry.outcome, [this] { ClearBoard(); })) {
        return;
    }
    // The entry emptied the worksheet; the lesson of an earlier product no
    // longer belongs to it.
    board_.SetEnabled(kDecimalPoint, false);

    // Read after the entry, which emptied the worksheet itself. An outer run paused at its gate
    // holds an older count, and by that it finds out that the board has passed to this run.
    const unsigned long clears = worksheet_.ClearCount();
    for (int stage = 1; stage <= StageCount(entry.operands); ++stage) {
        // The gate runs window events, so the worksheet may have been emptied or refilled by the
        // time it opens. The count is therefore compared after the wait and before the stage is
        // drawn.
        if (!pacing_.AwaitNextStep() || worksheet_.ClearCount() != clears) {
            return;
        }
        ShowStage(worksheet_, entry.operands, stage);
    }
    if (worksheet_.ResultDecimals() != 0) {
        board_.SetEnabled(kDecimalPoint, true);
    }
    toolkit_.SetFocus(kClear);
    // A gate that waits tells the news of the stage before it. The last stage has no gate after
    // it, so it is told here.
    board_.TellNews();
}

bool Lesson::ShowArrows(MarkerKind kind, int places, bool fromLeft)
{
    // No events run between the caller's last check and these two reads, so they match the
    // caller's own values. With zero places the loop is skipped and the result is true.
    const unsigned long lesson = lessons_;
    const unsigned long clears = worksheet_.ClearCount();
    const int count = ArrowsShown(kind, places);
    for (int step = 0; step < count; ++step) {
        // Index 0 is the rightmost arrow. The two places of 88.88 go 1, 0 from the left; five
        // product places go 0, 1, 2, 3, 4.
        const int i = fromLeft ? count - 1 - step : step;
        const Row row = kind == MarkerKind::ProductArrow      ? worksheet_.ResultRow()
                        : kind == MarkerKind::MultiplierArrow ? Row::MultiplierRow
                                                              : Row::MultiplicandRow;
        worksheet_.ShowMarker({kind, i}, row);
        if (step == count - 1) {
            // The row is told once, whole, when its last arrow is there.
            board_.TellNews();
        }
        if (!pacing_.Wait(kArrowPause) || lessons_ != lesson || worksheet_.ClearCount() != clears) {
            return false;
        }
    }
    return true;
}

void Lesson::DecimalPointLesson()
{
    if (pacing_.Depth() >= Pacing::kMaxNestedPauses || !board_.Enabled(kDecimalPoint)) {
        return;
    }
    // Raising the number is what replaces a lesson paused further out: after its pause it compares
    // its own number, finds that it differs and returns.
    const unsigned long lesson = ++lessons_;
    const unsigned long clears = worksheet_.ClearCount();
    const auto ours = [&] { return lessons_ == lesson && worksheet_.ClearCount() == clears; };

    for (const MarkerKind kind :
         {MarkerKind::MultiplicandArrow, MarkerKind::MultiplierArrow, MarkerKind::ProductArrow}) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            worksheet_.HideMarker({kind, i});
        }
    }
    // The arrows taken away are no news; each row is, once its arrows are
    // back.
    board_.KeepAsTold();
    if (!pacing_.Wait(kArrowPause) || !ours()) {
        return;
    }
    // The points travel right to the ends of the factors, then left from the
    // end of the product by all their places together.
    if (!ShowArrows(MarkerKind::MultiplicandArrow, worksheet_.DecimalsA(), true) ||
        !ShowArrows(MarkerKind::MultiplierArrow, worksheet_.DecimalsB(), true)) {
        return;
    }
    if (!pacing_.Wait(kProductPause) || !ours()) {
        return;
    }
    ShowArrows(MarkerKind::ProductArrow, worksheet_.ResultDecimals(), false);
}

void Lesson::Click(ElementId id)
{
    switch (id.element) {
    case role::kEquals.element:
        CalculationRun();
        break;
    case role::kEnd.element:
        // Set before Quit, so that sequences paused around this handler get false from their pause
        // instead of drawing on.
        pacing_.SetQuitting();
        toolkit_.Quit();
        break;
    case role::kClear.element:
        ClearBoard();
        toolkit_.SetFocus(kText1);
        break;
    case role::kNext.element:
        pacing_.NextClicked();
        break;
    case role::kDecimalPoint.element:
        DecimalPointLesson();
        break;
    // The switch looks at the element alone, so both timing-mode buttons arrive here and the index
    // tells them apart.
    case role::kOrdered.element:
        pacing_.ModeClicked(id.index);
        break;
    default:
        break;
    }
}

void Lesson::KeyPress(ElementId id, int characterCode)
{
    if (characterCode != kEnterKey) {
        return;
    }
    if (id == kText1 && !board_.Text(kText1).empty()) {
        toolkit_.SetFocus(kText2);
    } else if (id == kText2 && !board_.Text(kText2).empty()) {
        toolkit_.SetFocus(kEquals);
    }
}

bool Lesson::QueryUnload(int origin)
{
    if (origin == kClosedByUser) {
        return true;
    }
    // A close the program lets through ends every paused sequence.
    pacing_.SetQuitting();
    return false;
}

} // namespace fomiru
