// SPDX-License-Identifier: MIT
#include "testsupport/Describe.h"
#include "testsupport/EntryOracle.h"
#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"

#include <QTest>

#include <optional>
#include <random>
#include <string>

using namespace fomiru;
using fomiru::test::Decimal;
using fomiru::test::Describe;
using fomiru::test::EntryOracle;
using fomiru::test::ReadDecimal;
using fomiru::test::SameValue;

namespace {

// Draws random operand pairs, completes a run for each on one shared Worksheet and compares
// outcome, answer row, markers and product text with EntryOracle. The values are compared as
// Decimal, in whole numbers, so rounding of doubles can neither hide nor fake a difference. All
// texts come from one generator with a fixed seed, so adding or reordering a draw changes the
// pairs that follow. Because the worksheet is reused, digits left from an earlier pair show up as
// a wrong product.
std::string Digits(std::mt19937& rng, int count)
{
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>('0' + digit(rng));
    }
    return text;
}

// Every shape a multiplicand can take: one to four digits, the point
// nowhere or in any position, the front and the end included.
std::string Multiplicand(std::mt19937& rng)
{
    const int length = std::uniform_int_distribution<int>(1, 4)(rng);
    std::string text = Digits(rng, length);
    // -1 means no point, 0 puts it in front and `length` at the end: "12" can become ".12", "1.2"
    // or "12.".
    const int point = std::uniform_int_distribution<int>(-1, length)(rng);
    if (point >= 0) {
        text.insert(static_cast<std::size_t>(point), 1, '.');
    }
    return text;
}

// Multipliers the entry accepts: up to three digits with or without a
// point, five characters below 1, and values typed from their point.
std::string Multiplier(std::mt19937& rng)
{
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
    case 0:
        return Digits(rng, std::uniform_int_distribution<int>(1, 3)(rng));
    case 1: {
        const int length = std::uniform_int_distribution<int>(1, 3)(rng);
        std::string text = Digits(rng, length);
        // Starts at 1, so a digit always precedes the point; texts that begin with the point come
        // from case 3.
        text.insert(static_cast<std::size_t>(std::uniform_int_distribution<int>(1, length)(rng)), 1, '.');
        return text;
    }
    case 2: {
        const int ones = std::uniform_int_distribution<int>(1, 3)(rng);
        // Zeros and decimals add up to four digits, so the text has five characters: "0.ddd",
        // "00.dd" or "000.d".
        return std::string(static_cast<std::size_t>(ones), '0') + "." + Digits(rng, 4 - ones);
    }
    case 3:
        return std::string(1, '.') + Digits(rng, std::uniform_int_distribution<int>(1, 3)(rng));
    default:
        return "0." + Digits(rng, 3);
    }
}

} // namespace

class WorksheetPropertyTest : public QObject {
    Q_OBJECT
private slots:
    // The finished worksheet always teaches the exact product, and its
    // product text says the same.
    void finishedWorksheetShowsTheExactProduct()
    {
        std::mt19937 rng(20261222);
        Worksheet ws;
        int accepted = 0;
        for (int pair = 0; pair < 400000; ++pair) {
            const std::string a = Multiplicand(rng);
            const std::string b = Multiplier(rng);
            const EntryOutcome outcome = CompleteRun(ws, a, b);
            const EntryOracle oracle(a, b);
            const int d = oracle.Decimals();
            const std::string label = a + " x " + b;
            QVERIFY2(outcome == oracle.Expected(), (label + ": " + Describe(outcome)).c_str());
            if (d > 6) {
                QVERIFY2(outcome == EntryOutcome::Refused, label.c_str());
                QVERIFY2(ws.ProductText().empty(), label.c_str());
                continue;
            }
            QVERIFY2(outcome == EntryOutcome::Accepted, label.c_str());
            ++accepted;

            const Decimal exact = oracle.Product();

            // ResultRow() would not do here: for 25 x 4 it names the sum row, as SingleRowResult
            // is 0 without decimal places, while the digits stand in partial row 1. The rule is
            // shown just when there is a sum row.
            const Row row = ws.MarkerVisible({MarkerKind::SumRule}) ? Row::SumRow : Row::PartialRow1;
            Decimal shown{0, d};
            int highest = -1;
            // Index 0 is the lowest place, so counting down reads the number from its front. 88.88
            // x 0.888 gives the mantissa 7892544 with scale 5, which is 78.92544.
            for (int i = CellCount(row) - 1; i >= 0; --i) {
                const std::string& cell = ws.Cell(row, i);
                if (cell.empty()) {
                    QVERIFY2(highest < 0, ("empty cell below the highest digit: " + label).c_str());
                    continue;
                }
                QVERIFY2(cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9', label.c_str());
                if (highest < 0) {
                    highest = i;
                }
                shown.mantissa = shown.mantissa * 10 + (cell[0] - '0');
            }
            // Cell d is the ones place, the first one left of the point. 2 x 0.03 has d = 2 and
            // needs 006, filled up to cell 2.
            QVERIFY2(highest >= d, ("no ones place: " + label).c_str());
            QVERIFY2(SameValue(shown, exact), ("wrong product: " + label).c_str());

            // Exactly the trailing zeros of the decimal part are struck.
            bool trailing = true;
            for (int i = 0; i < 6; ++i) {
                // Once false it stays false, so a zero above another digit is not struck: 0.8000
                // in the cells 08000 has slashes 0 to 2 only. The limit i < d keeps the zeros of a
                // whole 100 unstruck.
                trailing = trailing && i < d && ws.Cell(row, i) == "0";
                QVERIFY2(ws.MarkerVisible({MarkerKind::ZeroSlash, i}) == trailing, ("slash " + label).c_str());
            }
            QVERIFY2(ws.MarkerVisible({MarkerKind::ResultDot}) == (d > 0), label.c_str());

            const std::string& text = ws.ProductText();
            QVERIFY2(text.find_first_not_of("0123456789.") == std::string::npos, label.c_str());
            const std::optional<Decimal> read = ReadDecimal(text);
            QVERIFY2(read && SameValue(*read, exact), ("product text " + text + ": " + label).c_str());
        }
        // Without this floor the test could pass with nearly every pair refused and the row checks
        // above hardly run.
        QVERIFY(accepted > 300000);
    }
};

QTEST_GUILESS_MAIN(WorksheetPropertyTest)
#include "WorksheetPropertyTest.moc"
