// SPDX-License-Identifier: MIT
#include "PracticeSpeech.h"

#include "board/PracticeSpokenText.h"

#include <initializer_list>
#include <string_view>

namespace fomiru {

namespace {

// Turns asks, candidate places and verdicts into the sentences the pupil reads or hears. The
// switches pick a message template by the kind of ask, the part of the digit or the verdict, and
// Fill puts the row, place, work or count into its named gaps. AskSpeech gets its row from RowName
// and its sum or product from Work. No state is kept between calls, so the text depends on the
// arguments and the message table alone.
struct Field {
    std::string_view name;
    std::string value;
};

// The template with each "{name}" replaced by its value.
std::string Fill(PracticeMessage message, std::initializer_list<Field> fields)
{
    const std::string_view text = PracticeMessageText(message);
    std::string filled;
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', from)) {
        const std::size_t close = text.find('}', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        filled.append(text.substr(from, open - from));
        // Fields are matched by name, so their order in the list is free; a name that no field has
        // leaves nothing in its place.
        for (const Field& field : fields) {
            if (field.name == name) {
                filled.append(field.value);
            }
        }
        // The search goes on in the template after the gap, so braces inside an inserted value are
        // not expanded.
        from = close + 1;
    }
    filled.append(text.substr(from));
    return filled;
}

// Which row the pupil is told to write in: a carry belongs to its partial
// row; the zeros the point needs are the product's.
std::string RowName(const PracticeAsk& ask)
{
    // Tested before the row, because in a one-row product such as 2 x 0.03 these zeros stand in
    // PartialRow1 and would otherwise be named as that partial row's.
    if (ask.part == DigitPart::PaddingZero) {
        return std::string(PracticeMessageText(PracticeMessage::ProductRow));
    }
    switch (ask.row) {
    case Row::CarryRow1:
    case Row::PartialRow1:
        return Fill(PracticeMessage::PartialRow, {{"n", "1"}});
    case Row::CarryRow2:
    case Row::PartialRow2:
        return Fill(PracticeMessage::PartialRow, {{"n", "2"}});
    case Row::CarryRow3:
    case Row::PartialRow3:
        return Fill(PracticeMessage::PartialRow, {{"n", "3"}});
    default:
        return std::string(PracticeMessageText(PracticeMessage::SumRow));
    }
}

// The column's work as the pupil says it: the factors' digits with
// "かける", the addends and the incoming carry with "たす".
std::string Work(const std::vector<CellOperand>& operands)
{
    std::string work;
    for (const CellOperand& operand : operands) {
        if (!work.empty()) {
            // The sign depends on the operand about to be added, so the multiplier must follow the
            // multiplicand: 2, 4 and an incoming carry 2 read as 2 times 4 plus 2.
            work +=
                PracticeMessageText(operand.row == Row::MultiplierRow ? PracticeMessage::Times : PracticeMessage::Plus);
        }
        work += operand.text;
    }
    return work;
}

} // namespace

std::string AskSpeech(const PracticeAsk& ask)
{
    switch (ask.kind) {
    case AskKind::Point:
        return std::string(PracticeMessageText(PracticeMessage::PointAsk));
    case AskKind::Strike:
        return std::string(PracticeMessageText(PracticeMessage::StrikeAsk));
    case AskKind::Digit:
        break;
    }
    // A carry is written one column left of the column that made it.
    const int column = ask.index + ColumnShift(ask.row);
    const std::string row = RowName(ask);
    switch (ask.part) {
    case DigitPart::Ones:
        return Fill(PracticeMessage::DigitAsk,
                    {{"row", row}, {"place", std::string(PlaceName(column))}, {"work", Work(ask.operands)}});
    case DigitPart::Carry:
        // Names the column that was worked out, one to the right of where the carry is written.
        return Fill(PracticeMessage::CarryAsk,
                    {{"row", row}, {"place", std::string(PlaceName(column - 1))}, {"work", Work(ask.operands)}});
    case DigitPart::LastCarry:
        // Here the digit itself stands in the carry's column, so both are named: where it goes and
        // the column it comes from.
        return Fill(
            PracticeMessage::LastCarryAsk,
            {{"row", row}, {"place", std::string(PlaceName(column))}, {"from", std::string(PlaceName(column - 1))}});
    case DigitPart::PaddingZero:
        break;
    }
    return Fill(PracticeMessage::PaddingAsk, {{"row", row}, {"place", std::string(PlaceName(column))}});
}

std::string ChoiceSpeech(const PracticeAsk& ask, int choice)
{
    switch (ask.kind) {
    case AskKind::Point:
        // A point's choice counts decimal places, so 0 means no decimals and has its own wording.
        return choice == 0 ? std::string(PracticeMessageText(PracticeMessage::PointChoiceRight))
                           : Fill(PracticeMessage::PointChoice, {{"n", std::to_string(choice)}});
    case AskKind::Strike:
        // Strike cells are indexed from 0 at the right but spoken from 1, so choice 0 is said as
        // 1.
        return Fill(PracticeMessage::StrikeChoice, {{"n", std::to_string(choice + 1)}});
    case AskKind::Digit:
        break;
    }
    return {};
}

std::string VerdictSpeech(Verdict verdict, const PracticeAsk& ask)
{
    switch (verdict) {
    case Verdict::Right:
        return std::string(PracticeMessageText(PracticeMessage::Right));
    case Verdict::Wrong:
        return std::string(PracticeMessageText(PracticeMessage::Wrong));
    case Verdict::Ignored:
        return {};
    case Verdict::Hinted:
        break;
    }
    // The hint is read from the ask, so the caller must pass the one just answered; after a hint
    // the sheet's current ask is already the next.
    switch (ask.kind) {
    case AskKind::Point:
        return Fill(PracticeMessage::PointHint, {{"n", std::to_string(ask.index)}});
    case AskKind::Strike:
        return Fill(PracticeMessage::StrikeHint, {{"n", std::to_string(ask.index + 1)}});
    case AskKind::Digit:
        break;
    }
    return Fill(PracticeMessage::DigitHint, {{"digit", ask.text}});
}

std::string FirstTriesSpeech(int right, int asks)
{
    return Fill(PracticeMessage::FirstTries, {{"asks", std::to_string(asks)}, {"right", std::to_string(right)}});
}

} // namespace fomiru
