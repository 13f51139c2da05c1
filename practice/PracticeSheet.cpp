// SPDX-License-Identifier: MIT
#include "PracticeSheet.h"

#include "worksheet/TextNumber.h"

#include <algorithm>

namespace fomiru {

// Steps a pupil through the asks of one calculation, checking each answer against a run worked out
// beforehand and writing only the correct result to the shared worksheet. Start builds the run,
// the ordered asks and the tables from cells and markers back to asks. Answers then go through
// Judge to Advance, and TakeBack undoes one step. All of this hangs on written_, which is both the
// number of asks written and the index of the current one. The mark queries compare an ask's index
// with it to tell written, current and later asks apart.
PracticeSheet::PracticeSheet(Worksheet& worksheet) : worksheet_(worksheet) { Reset(); }

// Touches only the practice's own state, never the worksheet, so Start can call it after the
// operands are entered. In the two lookup tables -1 means that no ask belongs to that cell or
// marker.
void PracticeSheet::Reset()
{
    run_.reset();
    asks_.clear();
    ruleAfter_ = -1;
    progress_.clear();
    written_ = 0;
    wrongDigit_.reset();
    wrongPlace_.reset();
    for (const Row row : kAllRows) {
        cellAsks_[RowIndex(row)].assign(static_cast<std::size_t>(CellCount(row)), -1);
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        markerAsks_[static_cast<std::size_t>(kind)].assign(static_cast<std::size_t>(MarkerCount(kind)), -1);
    }
}

EntryOutcome PracticeSheet::Start(std::string_view text1, std::string_view text2)
{
    const Entry entry = EnterOperands(worksheet_, text1, text2);
    // A missing operand returns before Reset, so the asks and progress of a practice under way are
    // kept; a refused entry clears them.
    if (entry.outcome == EntryOutcome::MultiplicandMissing || entry.outcome == EntryOutcome::MultiplierMissing) {
        return entry.outcome;
    }
    if (entry.outcome == EntryOutcome::Refused) {
        Clear();
        return entry.outcome;
    }
    // The entry shows the product at once; here it is what the pupil works
    // towards.
    worksheet_.SetProductText(std::string());

    Reset();
    run_.emplace(text1, text2);
    OrderedAsks ordered = OrderAsks(*run_);
    asks_ = std::move(ordered.asks);
    ruleAfter_ = ordered.ruleAfter;
    progress_.assign(asks_.size(), Progress());
    for (int a = 0; a < AskCount(); ++a) {
        const PracticeAsk& ask = asks_[static_cast<std::size_t>(a)];
        const std::optional<Marker> marker = MarkerOf(ask);
        if (marker) {
            markerAsks_[static_cast<std::size_t>(marker->kind)][static_cast<std::size_t>(marker->index)] = a;
        } else {
            cellAsks_[RowIndex(ask.row)][static_cast<std::size_t>(ask.index)] = a;
        }
    }
    // Advance compares ruleAfter_ only after counting up, so it never sees 0; a rule due before
    // the first ask must be drawn here.
    if (ruleAfter_ == 0) {
        ShowRun({MarkerKind::SumRule});
    }
    // Without asks Advance never runs, so the product has to be shown here.
    if (asks_.empty()) {
        worksheet_.SetProductText(run_->Sheet().ProductText());
    }
    return entry.outcome;
}

void PracticeSheet::Clear()
{
    Reset();
    worksheet_.Clear();
}

const PracticeAsk* PracticeSheet::CurrentAsk() const
{
    return run_ && written_ < AskCount() ? &asks_[static_cast<std::size_t>(written_)] : nullptr;
}

Verdict PracticeSheet::AnswerDigit(char digit)
{
    const PracticeAsk* ask = CurrentAsk();
    if (ask == nullptr || ask->kind != AskKind::Digit || !IsDigit(digit)) {
        return Verdict::Ignored;
    }
    const bool right = ask->text == std::string(1, digit);
    const Verdict verdict = Judge(right);
    // The digit is stored only after Judge, which reads an already stored one as the sign of a
    // second miss.
    if (verdict == Verdict::Wrong) {
        wrongDigit_ = digit;
    }
    return verdict;
}

Verdict PracticeSheet::AnswerPlace(int place)
{
    const PracticeAsk* ask = CurrentAsk();
    if (ask == nullptr || ask->kind == AskKind::Digit) {
        return Verdict::Ignored;
    }
    // A choice the board cannot show is no answer.
    const int choices = ask->kind == AskKind::Point ? CellCount(ask->row) : MarkerCount(MarkerKind::ZeroSlash);
    // With 5 choices, places 0 to 4 are judged; others are ignored without using up a try.
    if (place < 0 || place >= choices) {
        return Verdict::Ignored;
    }
    const Verdict verdict = Judge(place == ask->index);
    if (verdict == Verdict::Wrong) {
        wrongPlace_ = place;
    }
    return verdict;
}

// Gives each ask two tries. If the answer is 7 and the pupil types 4, the result is Wrong and the
// caller stores the 4; any further wrong digit, even 4 again, gives Hinted and the 7 is written.
// The first-try record is set once and outlives a take-back, so answering again cannot improve the
// count.
Verdict PracticeSheet::Judge(bool right)
{
    Progress& progress = progress_[static_cast<std::size_t>(written_)];
    if (!progress.answered) {
        progress.answered = true;
        progress.rightAtFirstTry = right;
    }
    if (right) {
        progress.hinted = false;
        Advance();
        return Verdict::Right;
    }
    if (!wrongDigit_ && !wrongPlace_) {
        return Verdict::Wrong;
    }
    progress.hinted = true;
    Advance();
    return Verdict::Hinted;
}

void PracticeSheet::Advance()
{
    wrongDigit_.reset();
    wrongPlace_.reset();
    Write(asks_[static_cast<std::size_t>(written_)]);
    ++written_;
    // The rule closes the partial rows as the demonstration draws it; it is
    // no figure of the pupil's work.
    if (written_ == ruleAfter_) {
        ShowRun({MarkerKind::SumRule});
    }
    if (Finished()) {
        worksheet_.SetProductText(run_->Sheet().ProductText());
    }
}

bool PracticeSheet::TakeBack()
{
    if (!run_ || written_ == 0) {
        return false;
    }
    // This test and the one for the rule need written_ before it is lowered, as they undo what
    // Advance did on reaching that count. A rule drawn at 0 stays, since nothing can be taken back
    // there.
    if (Finished()) {
        worksheet_.SetProductText(std::string());
    }
    if (written_ == ruleAfter_) {
        worksheet_.HideMarker({MarkerKind::SumRule});
    }
    --written_;
    // Forgetting the wrong answer gives the reopened ask both its tries again.
    wrongDigit_.reset();
    wrongPlace_.reset();
    progress_[static_cast<std::size_t>(written_)].hinted = false;
    Erase(asks_[static_cast<std::size_t>(written_)]);
    return true;
}

std::optional<Marker> PracticeSheet::MarkerOf(const PracticeAsk& ask)
{
    switch (ask.kind) {
    case AskKind::Digit:
        break;
    case AskKind::Point:
        return Marker{MarkerKind::ResultDot};
    case AskKind::Strike:
        return Marker{MarkerKind::ZeroSlash, ask.index};
    }
    return std::nullopt;
}

void PracticeSheet::ShowRun(Marker marker)
{
    // Row and places come from the completed run, so run_ must be set before any marker is shown.
    const RunWrite& write = run_->MarkerWrite(marker);
    worksheet_.ShowMarker(marker, write.row, write.places);
}

void PracticeSheet::Write(const PracticeAsk& ask)
{
    const std::optional<Marker> marker = MarkerOf(ask);
    if (!marker) {
        worksheet_.SetCell(ask.row, ask.index, ask.text);
        return;
    }
    if (ask.kind == AskKind::Point) {
        // As the demonstration places it: the product's row is known once
        // its point is, and the board asks for it with the dot.
        worksheet_.SetSingleRowResult(run_->Sheet().SingleRowResult());
    }
    ShowRun(*marker);
}

void PracticeSheet::Erase(const PracticeAsk& ask)
{
    const std::optional<Marker> marker = MarkerOf(ask);
    if (!marker) {
        worksheet_.SetCell(ask.row, ask.index, std::string());
        return;
    }
    worksheet_.HideMarker(*marker);
    if (ask.kind == AskKind::Point) {
        worksheet_.SetSingleRowResult(0);
    }
}

int PracticeSheet::RightAtFirstTryCount() const
{
    return static_cast<int>(
        std::count_if(progress_.begin(), progress_.end(), [](const Progress& p) { return p.rightAtFirstTry; }));
}

// Expects an index into asks_; the current ask is Wrong after a first miss and Empty before it.
Mark PracticeSheet::AskMark(int ask) const
{
    if (ask < 0 || ask >= AskCount() || ask > written_) {
        return Mark::Empty;
    }
    if (ask == written_) {
        return wrongDigit_ || wrongPlace_ ? Mark::Wrong : Mark::Empty;
    }
    return progress_[static_cast<std::size_t>(ask)].hinted ? Mark::Hinted : Mark::Written;
}

Mark PracticeSheet::CellMark(Row row, int index) const
{
    const int ask = cellAsks_[RowIndex(row)].at(static_cast<std::size_t>(index));
    if (ask >= 0) {
        return AskMark(ask);
    }
    return worksheet_.Cell(row, index).empty() ? Mark::Empty : Mark::Given;
}

Mark PracticeSheet::MarkerMark(Marker marker) const
{
    const int ask = markerAsks_[static_cast<std::size_t>(marker.kind)].at(static_cast<std::size_t>(marker.index));
    // Only written asks go to AskMark. For the current strike it would return Wrong on the correct
    // cell and so give the answer away, while the miss belongs on the chosen one.
    if (ask >= 0 && ask < written_) {
        return AskMark(ask);
    }
    // A wrong strike shows on the cell the pupil chose, a wrong point at the
    // place chosen (WrongPlace).
    const PracticeAsk* current = CurrentAsk();
    if (current != nullptr && wrongPlace_) {
        const bool chosenSlash =
            current->kind == AskKind::Strike && marker.kind == MarkerKind::ZeroSlash && marker.index == *wrongPlace_;
        const bool chosenPoint = current->kind == AskKind::Point && marker.kind == MarkerKind::ResultDot;
        if (chosenSlash || chosenPoint) {
            return Mark::Wrong;
        }
    }
    if (ask >= 0) {
        return Mark::Empty;
    }
    return worksheet_.MarkerVisible(marker) ? Mark::Given : Mark::Empty;
}

} // namespace fomiru
