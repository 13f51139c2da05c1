// SPDX-License-Identifier: MIT
#pragma once

#include "AskOrder.h"
#include "FinishedRun.h"
#include "PracticeAsk.h"

#include "worksheet/Marker.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Row.h"
#include "worksheet/Worksheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fomiru {

// What an answer did.
enum class Verdict {
    Right,   // written in ink; the next ask is current
    Wrong,   // nothing written; the same ask stays, showing the wrong answer
    Hinted,  // the second wrong try: the right answer written as a hint; the next ask is current
    Ignored, // no ask of this kind is current, or no such choice: nothing changed
};

// How a cell or a marker stands for the view.
enum class Mark {
    Empty,   // nothing there yet (or nothing ever: a cell the worksheet leaves empty)
    Given,   // written by the program: the factors, their dots, the rule
    Written, // the pupil's right answer
    Hinted,  // written for the pupil after two wrong tries
    Wrong,   // the current ask, showing the pupil's wrong answer
};

// The practice: the pupil writes every figure of the worksheet the
// demonstration would write for a pair, one ask at a time, and each answer
// is checked. It writes into the worksheet the view observes, so the board
// shows the pupil's figures as the demonstration's.
class PracticeSheet {
public:
    explicit PracticeSheet(Worksheet& worksheet);

    // The demonstration's entry, on the worksheet: the same refusals, the
    // factors and their dots, but the product kept hidden until the last
    // ask is answered. A missing field changes nothing (the practice under
    // way goes on); a refused pair leaves nothing, as Clear.
    EntryOutcome Start(std::string_view text1, std::string_view text2);
    // "クリア": an empty worksheet and no asks.
    void Clear();

    // A digit ask answered with a half-width '0' to '9' (see TypedDigit).
    Verdict AnswerDigit(char digit);
    // A point ask answered with the number of decimal places, a strike ask
    // with the cell struck.
    Verdict AnswerPlace(int place);
    // Takes the last written ask off the worksheet and makes it current
    // again. Whether it was right at the first try stays as it was: taking
    // back does not undo a wrong first try. False at the first ask.
    bool TakeBack();

    const std::vector<PracticeAsk>& Asks() const { return asks_; }
    int AskCount() const { return static_cast<int>(asks_.size()); }
    // Asks written so far, which is the current ask's number.
    int WrittenCount() const { return written_; }
    // nullptr before a start and once finished.
    const PracticeAsk* CurrentAsk() const;
    bool Finished() const { return run_.has_value() && written_ == AskCount(); }
    int RightAtFirstTryCount() const;

    Mark AskMark(int ask) const;
    Mark CellMark(Row row, int index) const;
    Mark MarkerMark(Marker marker) const;
    // The current ask's wrong answer while it shows: the digit, or for a
    // point or a strike the place chosen; empty otherwise.
    std::optional<char> WrongDigit() const { return wrongDigit_; }
    std::optional<int> WrongPlace() const { return wrongPlace_; }

private:
    struct Progress {
        bool answered = false;
        bool rightAtFirstTry = false;
        bool hinted = false;
    };

    void Reset();
    Verdict Judge(bool right);
    void Advance();
    void Write(const PracticeAsk& ask);
    void Erase(const PracticeAsk& ask);
    void ShowRun(Marker marker);
    static std::optional<Marker> MarkerOf(const PracticeAsk& ask);

    Worksheet& worksheet_;
    std::optional<FinishedRun> run_;
    std::vector<PracticeAsk> asks_;
    int ruleAfter_ = -1;
    std::vector<Progress> progress_;
    int written_ = 0;
    std::optional<char> wrongDigit_;
    std::optional<int> wrongPlace_;
    // The ask that writes each cell and marker, -1 for none.
    std::array<std::vector<int>, kAllRows.size()> cellAsks_;
    std::array<std::vector<int>, kAllMarkerKinds.size()> markerAsks_;
};

} // namespace fomiru
