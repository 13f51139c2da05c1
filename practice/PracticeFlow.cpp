// SPDX-License-Identifier: MIT
#include "PracticeFlow.h"

#include "PracticeSpeech.h"
#include "TypedDigit.h"

#include "board/PracticeSpokenText.h"
#include "board/Roles.h"
#include "board/SpokenText.h"
#include "board/WorksheetElements.h"
#include "worksheet/OperandEntry.h"

#include <algorithm>
#include <array>

namespace fomiru {

namespace {

// Turns the pupil's clicks and keys into answers for sheet_ and shows on the board what comes of
// them. Equals starts a run, each answer passes through Answered, and that leads to the next ask
// or to Finish. For a point or a strike, choice_ is the candidate place and shownChoice_ the
// marker drawn for it on the board alone, which the worksheet does not know. The old candidate
// therefore has to be hidden before another is shown. What the practice does not handle itself
// goes to lesson_.
constexpr ElementId kText1 = role::kMultiplicand;
constexpr ElementId kText2 = role::kMultiplier;
constexpr int kBackspaceKey = 8;
constexpr int kSpaceKey = 32;

// The timing mode and its step gate: the practice waits for the pupil's
// answers, not for "次へ".
constexpr std::array kUnused = {
    ElementId{Element::Frame1},
    role::kOrdered,
    role::kAllAtOnce,
    role::kNext,
};

// Relies on kMarkerElements standing in the order of MarkerKind.
ElementId MarkerElement(Marker marker)
{
    return {kMarkerElements[static_cast<std::size_t>(marker.kind)], marker.index};
}

// False without an ask, so a caller that got true may dereference the pointer.
bool Chooses(const PracticeAsk* ask) { return ask != nullptr && ask->kind != AskKind::Digit; }

// A key's character as UTF-8, for TypedDigit; empty outside the basic
// plane, where no digit is.
std::string Utf8(int code)
{
    std::string text;
    if (code < 0) {
        return text;
    }
    const auto byte = [](int value) { return static_cast<char>(static_cast<unsigned char>(value)); };
    if (code < 0x80) {
        text += byte(code);
    } else if (code < 0x800) {
        text += byte(0xC0 | (code >> 6));
        text += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // A full-width digit takes this branch: U+FF15 becomes the bytes EF BC 95.
        text += byte(0xE0 | (code >> 12));
        text += byte(0x80 | ((code >> 6) & 0x3F));
        text += byte(0x80 | (code & 0x3F));
    }
    return text;
}

} // namespace

PracticeFlow::PracticeFlow(Worksheet& worksheet, Board& board, Toolkit& toolkit)
    : worksheet_(worksheet), board_(board), toolkit_(toolkit), sheet_(worksheet), lesson_(worksheet, board, toolkit)
{
}

void PracticeFlow::Load()
{
    // The lesson loads first, so that the hiding below has the last word on these elements.
    lesson_.Load();
    for (const ElementId id : kUnused) {
        board_.SetVisible(id, false);
    }
    ClearBoard();
}

void PracticeFlow::ClearBoard()
{
    // The candidate is only on the board, so it is taken down here on its own, while the worksheet
    // can still tell which markers are its own.
    HideChoice();
    sheet_.Clear();
    lesson_.ClearBoard();
    // The lesson of the point has a product to show only at the end.
    board_.SetVisible(role::kDecimalPoint, false);
    choice_ = 0;
    verdictText_.clear();
}

void PracticeFlow::Equals()
{
    // As the demonstration's "=": a beep at every press, and a press held
    // down inside the decimal-point lesson's pauses refused past their depth.
    toolkit_.Beep();
    if (lesson_.Pauses().Depth() >= Pacing::kMaxNestedPauses) {
        return;
    }
    const EntryOutcome outcome = sheet_.Start(board_.Text(kText1), board_.Text(kText2));
    // On false the press ends here, before the choice and the verdict text are reset for a new
    // run.
    if (!lesson_.EntryTaken(outcome, [this] { ClearBoard(); })) {
        return;
    }
    // The entry emptied the worksheet, the candidate's marker with it.
    shownChoice_.reset();
    board_.SetEnabled(role::kDecimalPoint, false);
    board_.SetVisible(role::kDecimalPoint, false);
    choice_ = 0;
    verdictText_.clear();
    // A run with nothing left to ask must not reach the focus call below, which dereferences the
    // asked element.
    if (sheet_.Finished()) {
        Finish();
        return;
    }
    ShowChoice();
    toolkit_.SetFocus(*AskElement());
}

void PracticeFlow::Finish()
{
    // As at the end of the demonstration's run.
    board_.SetVisible(role::kDecimalPoint, true);
    // Equals disabled the button, so it stays disabled for a product without decimals.
    if (worksheet_.ResultDecimals() != 0) {
        board_.SetEnabled(role::kDecimalPoint, true);
    }
    toolkit_.SetFocus(role::kClear);
    board_.TellNews();
}

// Takes the ask as it was before the answer, because sheet_ may already stand on the next one. An
// ignored answer changes nothing, a wrong one keeps the ask and the candidate, and the others move
// on.
Verdict PracticeFlow::Answered(Verdict verdict, const PracticeAsk& ask)
{
    if (verdict == Verdict::Ignored) {
        return verdict;
    }
    verdictText_ = VerdictSpeech(verdict, ask);
    if (verdict == Verdict::Wrong) {
        // The candidate stays where the pupil put it, shown as wrong.
        toolkit_.Beep();
        return verdict;
    }
    // A hinted choice leaves the candidate where the pupil put it; the
    // worksheet shows the answer's own marker, which stays.
    HideChoice();
    // Each new ask starts with the candidate at place 0, the rightmost cell.
    choice_ = 0;
    if (sheet_.Finished()) {
        Finish();
        return verdict;
    }
    ShowChoice();
    toolkit_.SetFocus(*AskElement());
    return verdict;
}

Verdict PracticeFlow::TypeOnAsk(std::string_view typed)
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    const std::optional<char> digit = TypedDigit(typed);
    if (ask == nullptr || !digit) {
        return Verdict::Ignored;
    }
    // A copy, because answering can move the sheet on from the ask the pointer refers to, and the
    // verdict is spoken about this one.
    const PracticeAsk asked = *ask;
    return Answered(sheet_.AnswerDigit(*digit), asked);
}

// Needs a current ask. Places run from 0 to one less than this count.
int PracticeFlow::ChoiceCount() const
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    return ask->kind == AskKind::Point ? CellCount(ask->row) : MarkerCount(MarkerKind::ZeroSlash);
}

void PracticeFlow::MoveChoice(int places)
{
    if (!Chooses(sheet_.CurrentAsk())) {
        return;
    }
    // Cell 0 is the rightmost, so a positive move goes left. The move stops at the ends: with 5
    // places, 3 moved by 4 gives 4.
    const int moved = std::clamp(choice_ + places, 0, ChoiceCount() - 1);
    if (moved == choice_) {
        return;
    }
    // Must come before ShowChoice, which overwrites shownChoice_; the old slash would otherwise
    // stay on the board.
    HideChoice();
    choice_ = moved;
    ShowChoice();
    toolkit_.SetFocus(*AskElement());
}

Verdict PracticeFlow::ConfirmChoice()
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    if (!Chooses(ask)) {
        return Verdict::Ignored;
    }
    const PracticeAsk asked = *ask;
    return Answered(sheet_.AnswerPlace(choice_), asked);
}

Verdict PracticeFlow::ChoosePlace(int place)
{
    // A place outside the range is refused here, because MoveChoice would clamp it and another
    // cell would be confirmed.
    if (!Chooses(sheet_.CurrentAsk()) || place < 0 || place >= ChoiceCount()) {
        return Verdict::Ignored;
    }
    // The difference lands exactly on the place: from 1 to 4 is a move by 3. A click on the
    // present place moves nothing but still confirms.
    MoveChoice(place - choice_);
    return ConfirmChoice();
}

bool PracticeFlow::TakeBack()
{
    if (sheet_.Finished()) {
        return false;
    }
    // Hidden before the sheet steps back, while shownChoice_ still belongs to the ask being left.
    // If nothing can be taken back, the candidate is shown again at the same place.
    HideChoice();
    if (!sheet_.TakeBack()) {
        ShowChoice();
        return false;
    }
    choice_ = 0;
    verdictText_.clear();
    ShowChoice();
    toolkit_.SetFocus(*AskElement());
    return true;
}

void PracticeFlow::ShowChoice()
{
    if (!Chooses(sheet_.CurrentAsk())) {
        return;
    }
    // The point is a single dot that PlaceChoice moves about, while each strike place has a slash
    // of its own, numbered by choice_.
    const Marker marker = sheet_.CurrentAsk()->kind == AskKind::Point ? Marker{MarkerKind::ResultDot}
                                                                      : Marker{MarkerKind::ZeroSlash, choice_};
    // A slash the pupil has drawn already stays the worksheet's.
    if (worksheet_.MarkerVisible(marker)) {
        return;
    }
    // Set only for a marker the flow itself shows, so HideChoice later knows what to take down.
    shownChoice_ = marker;
    board_.SetVisible(MarkerElement(marker), true);
    PlaceChoice();
}

void PracticeFlow::PlaceChoice()
{
    if (!shownChoice_) {
        return;
    }
    const Row row = sheet_.CurrentAsk()->row;
    // The dot is placed by the number of decimal places, the slash by its own index.
    if (shownChoice_->kind == MarkerKind::ResultDot) {
        board_.PlaceDot(MarkerElement(*shownChoice_), row, choice_);
    } else {
        board_.PlaceZeroSlash(shownChoice_->index, row);
    }
}

void PracticeFlow::HideChoice()
{
    // After a right or hinted answer the worksheet may show this same marker; then it stays
    // visible and only the candidate is forgotten.
    if (shownChoice_ && !worksheet_.MarkerVisible(*shownChoice_)) {
        board_.SetVisible(MarkerElement(*shownChoice_), false);
    }
    shownChoice_.reset();
}

// The worksheet does not know the candidate, so a new layout has to place it again from here.
void PracticeFlow::LaidOut() { PlaceChoice(); }

std::optional<ElementId> PracticeFlow::AskElement() const
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    if (ask == nullptr) {
        return std::nullopt;
    }
    // For a point the choice counts decimal places: with 2, cells 0 and 1 lie right of the point
    // and cell 2, the ones digit, is the element.
    return Board::CellElement(ask->row, Chooses(ask) ? choice_ : ask->index);
}

std::optional<int> PracticeFlow::Choice() const
{
    return Chooses(sheet_.CurrentAsk()) ? std::optional<int>(choice_) : std::nullopt;
}

std::vector<ShownMark> PracticeFlow::ShownMarks() const
{
    std::vector<ShownMark> shown;
    const std::optional<ElementId> asked = AskElement();
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const Mark mark = sheet_.CellMark(row, i);
            if (mark != Mark::Hinted && mark != Mark::Wrong) {
                continue;
            }
            const ElementId id = Board::CellElement(row, i);
            std::optional<char> digit;
            // The wrong digit is handed out only with the cell now asked, as the sheet keeps a
            // single one.
            if (mark == Mark::Wrong && asked == id) {
                digit = sheet_.WrongDigit();
            }
            shown.push_back({id, mark, digit});
        }
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            const Marker marker{kind, i};
            const Mark mark = sheet_.MarkerMark(marker);
            // The candidate point is one dot that moves with the choice: it
            // is wrong only at the place the pupil confirmed.
            if (mark == Mark::Hinted ||
                (mark == Mark::Wrong && (kind != MarkerKind::ResultDot || Choice() == sheet_.WrongPlace()))) {
                shown.push_back({MarkerElement(marker), mark, std::nullopt});
            }
        }
    }
    return shown;
}

std::string PracticeFlow::AskText() const
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    if (ask == nullptr) {
        return {};
    }
    // A point or a strike is said with where the candidate stands: the
    // focus on its cell is all a pupil who cannot see the board has of it.
    std::string text = AskSpeech(*ask);
    if (Chooses(ask)) {
        text.append(kPracticeToldSeparator).append(ChoiceSpeech(*ask, choice_));
    }
    return text;
}

std::string PracticeFlow::ShownText() const
{
    std::string text = verdictText_;
    if (const std::string tries = FirstTriesText(); !tries.empty()) {
        text.append("\n").append(tries);
    }
    return text;
}

bool PracticeFlow::KeyOn(PracticeExtraKind key) const
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    switch (key) {
    case PracticeExtraKind::DigitKey:
        return ask != nullptr && ask->kind == AskKind::Digit;
    case PracticeExtraKind::TakeBackKey:
        // Taking back needs a current ask as well as something written, in line with TakeBack,
        // which refuses once the sheet is finished.
        return ask != nullptr && sheet_.WrittenCount() > 0;
    case PracticeExtraKind::Texts:
        break;
    }
    return false;
}

std::string PracticeFlow::FirstTriesText() const
{
    // Empty until the sheet is finished, so ShownText gives the verdict alone during the run.
    return sheet_.Finished() ? FirstTriesSpeech(sheet_.RightAtFirstTryCount(), sheet_.AskCount()) : std::string();
}

void PracticeFlow::Click(ElementId id)
{
    const PracticeAsk* ask = sheet_.CurrentAsk();
    // While a place is to be chosen, a click in the asked row both moves the candidate and
    // confirms it, and goes no further.
    if (Chooses(ask) && id.element == kCellElements[RowIndex(ask->row)]) {
        ChoosePlace(id.index);
        return;
    }
    switch (id.element) {
    case role::kEquals.element:
        Equals();
        break;
    case role::kClear.element:
        ClearBoard();
        toolkit_.SetFocus(kText1);
        break;
    case role::kEnd.element:
    case role::kDecimalPoint.element:
        lesson_.Click(id);
        break;
    default:
        break;
    }
}

void PracticeFlow::KeyPress(ElementId id, int characterCode)
{
    // Without an ask the optional is empty and equals no id, so every key goes to the lesson, as
    // do keys on other elements during a run.
    if (id != AskElement()) {
        lesson_.KeyPress(id, characterCode);
        return;
    }
    AnswerKey(characterCode);
}

Verdict PracticeFlow::AnswerKey(int characterCode)
{
    if (characterCode == kBackspaceKey) {
        TakeBack();
        // Taking back is no answer, so it is reported as ignored whether or not it succeeded.
        return Verdict::Ignored;
    }
    // On a digit ask these keys do nothing, since ConfirmChoice ignores an ask without a choice.
    if (characterCode == kEnterKey || characterCode == kSpaceKey) {
        return ConfirmChoice();
    }
    return TypeOnAsk(Utf8(characterCode));
}

bool PracticeFlow::QueryUnload(int origin) { return lesson_.QueryUnload(origin); }

} // namespace fomiru
