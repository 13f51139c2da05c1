// SPDX-License-Identifier: MIT
#include "testsupport/QTestPrinting.h"
#include "testsupport/WorksheetText.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/PartialRows.h"
#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"

#include <QTest>

#include <string>
#include <vector>

using namespace fomiru;
using fomiru::test::RowString;
using fomiru::test::SlashString;

namespace {

// Plays whole runs and single steps on a Worksheet and compares its rows, markers, decimal counts
// and product text with tables of expected texts. CompleteRun takes a pair from entry to the
// finished worksheet; EnterOperands, PartialRowCount, FillFactorRow and ClearLeadingZero are also
// called alone where one step is in question. Rows are compared as text by RowString, written from
// the highest place down, and struck zeros by SlashString. MarkerLog stands in for a view where
// the calls to the observer matter. Nearly every test starts from a new Worksheet, and those that
// run twice on one do so to look for leftovers.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Records what the worksheet tells its observer about markers.
class MarkerLog : public WorksheetObserver {
public:
    struct Shown {
        Marker marker;
        Row row;
        int places;
    };
    // Kept in the order of the calls. Hidden markers are not recorded, so the MarkerHidden calls
    // of a clearing leave no entries here.
    std::vector<Shown> shown;
    int cellChanges = 0;
    void CellChanged(Row, int, const std::string&) override { ++cellChanges; }
    void MarkerShown(Marker marker, Row row, int places) override { shown.push_back({marker, row, places}); }
    void MarkerHidden(Marker) override {}
    void ProductTextChanged(const std::string&) override {}
};

} // namespace

class WorksheetRunTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives two typed texts and what must stand on the worksheet afterwards. For a
    // refused pair the product and both operand rows are empty, and `rows` is a filler that
    // entry() does not compare.
    void entry_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("multiplicandRow");
        QTest::addColumn<QString>("multiplierRow");
        QTest::addColumn<int>("decimalsA");
        QTest::addColumn<int>("decimalsB");
        QTest::addColumn<int>("rows");

        // clang-format off
        QTest::newRow("88.88 x 0.888") << "88.88" << "0.888" << true << "78.92544" << "8888" << "0888" << 2 << 3 << 3;
        QTest::newRow("8888 x 888") << "8888" << "888" << true << "7892544" << "8888" << "888" << 0 << 0 << 3;
        // The multiplicand keeps its four digits without a zero in front, 1234, although the
        // product text has one. A multiplier typed from its point does get the zero in its row, as
        // .888 further down shows.
        QTest::newRow(".1234 x 2") << ".1234" << "2" << true << "0.2468" << "1234" << "2" << 4 << 0 << 1;
        QTest::newRow("0.001 keeps its zeros") << "0.001" << "3" << true << "0.003" << "0001" << "3" << 3 << 0 << 1;
        // A point at the end adds no decimal place, but its dot is still expected to be shown.
        QTest::newRow("12. x 3") << "12." << "3" << true << "36" << "12" << "3" << 0 << 0 << 1;
        QTest::newRow("2 x 0.03") << "2" << "0.03" << true << "0.06" << "2" << "003" << 0 << 2 << 1;
        QTest::newRow("0.001 x 0.002 positional") << "0.001" << "0.002" << true << "0.000002" << "0001" << "0002" << 3 << 3 << 1;
        QTest::newRow("25 x 4") << "25" << "4" << true << "100" << "25" << "4" << 0 << 0 << 1;
        QTest::newRow("0.1 x 0.2") << "0.1" << "0.2" << true << "0.02" << "01" << "02" << 1 << 1 << 1;
        QTest::newRow("8.88 multiplier") << "2" << "8.88" << true << "17.76" << "2" << "888" << 0 << 2 << 3;
        QTest::newRow("multiplier 0.88") << "2" << "0.88" << true << "1.76" << "2" << "088" << 0 << 2 << 2;
        QTest::newRow("multiplier 0.80") << "2" << "0.80" << true << "1.6" << "2" << "080" << 0 << 2 << 2;
        QTest::newRow("multiplier 80") << "2" << "80" << true << "160" << "2" << "80" << 0 << 0 << 2;
        // Three partial rows although only two digits are above 0, while 0.008 in the next row
        // comes down to one.
        QTest::newRow("multiplier 0.088") << "2" << "0.088" << true << "0.176" << "2" << "0088" << 0 << 3 << 3;
        QTest::newRow("multiplier 0.008") << "2" << "0.008" << true << "0.016" << "2" << "0008" << 0 << 3 << 1;
        QTest::newRow("multiplier .888 gets its 0") << "2" << ".888" << true << "1.776" << "2" << "0888" << 0 << 3 << 3;
        QTest::newRow("multiplier .25 gets its 0") << "2" << ".25" << true << "0.5" << "2" << "025" << 0 << 2 << 2;
        QTest::newRow("full-width digits") << "８８．８８" << "０．８８８" << true << "78.92544" << "8888" << "0888" << 2 << 3 << 3;
        QTest::newRow("full-width multiplier from its point") << "2" << "．２５" << true << "0.5" << "2" << "025" << 0 << 2 << 2;
        // 0.125 x 0.008 has 3 + 3 = 6 decimal places, the most a pair may have. The product text
        // drops the zeros that the worksheet strikes: 0.001000 is written 0.001.
        QTest::newRow("six decimal places") << "0.125" << "0.008" << true << "0.001" << "0125" << "0008" << 3 << 3 << 1;
        // clang-format on

        // Refused: the length rules.
        // clang-format off
        QTest::newRow("88888") << "88888" << "2" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("8.8888") << "8.8888" << "2" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("multiplier 8888") << "2" << "8888" << false << "" << "" << "" << 0 << 0 << 0;
        // Five characters are accepted only below 1: 0.888 passes and 1.234 does not.
        QTest::newRow("multiplier 1.234") << "2" << "1.234" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("multiplier 0.0888") << "2" << "0.0888" << false << "" << "" << "" << 0 << 0 << 0;
        // The zero in front is counted: .1234 becomes 0.1234, six characters, while .888 becomes
        // 0.888 and fits.
        QTest::newRow("multiplier .1234 completed is too long") << "2" << ".1234" << false << "" << "" << "" << 0 << 0 << 0;
        // Refused: texts the worksheet would read otherwise than the product.
        QTest::newRow("letters") << "abc" << "2" << false << "" << "" << "" << 0 << 0 << 0;
        // TextValue would read this as 8, just as it would read 1e2 as 100 and a tab between 1 and
        // 2 as 12. Entry is stricter than the reading rule, so a text that reads as a number can
        // still be refused.
        QTest::newRow("trailing blank") << "8 " << "2" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("blank only") << " " << "2" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("sign") << "-.5" << "1" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("plus sign") << "+5" << "1" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("exponent") << "1e2" << "1" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("second point") << "1.2.3" << "2" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("lone point") << "." << "2" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("multiplier lone point") << "2" << "." << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("multiplier letter") << "2" << "x" << false << "" << "" << "" << 0 << 0 << 0;
        QTest::newRow("control character") << "1\t2" << "2" << false << "" << "" << "" << 0 << 0 << 0;
        // Refused: seven or eight decimal places have no ones place.
        QTest::newRow("seven places") << ".1234" << "0.888" << false << "" << "" << "" << 4 << 0 << 0;
        QTest::newRow("eight places") << ".1234" << ".1234" << false << "" << "" << "" << 4 << 0 << 0;
        // clang-format on
    }
    void entry()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(bool, accepted);
        QFETCH(QString, product);
        QFETCH(QString, multiplicandRow);
        QFETCH(QString, multiplierRow);
        QFETCH(int, decimalsA);
        QFETCH(int, decimalsB);
        QFETCH(int, rows);

        Worksheet ws;
        const EntryOutcome outcome = CompleteRun(ws, text1.toStdString(), text2.toStdString());
        QCOMPARE(outcome == EntryOutcome::Accepted, accepted);
        QCOMPARE(Q(ws.ProductText()), product);
        QCOMPARE(Q(RowString(ws, Row::MultiplicandRow)), multiplicandRow);
        QCOMPARE(Q(RowString(ws, Row::MultiplierRow)), multiplierRow);
        QCOMPARE(ws.DecimalsA(), decimalsA);
        QCOMPARE(ws.DecimalsB(), decimalsB);
        if (accepted) {
            // CompleteRun returns only the outcome, so the operands are entered once more to get
            // at the number of partial rows. The dots checked below are therefore those of this
            // second entry.
            const Entry again = EnterOperands(ws, text1.toStdString(), text2.toStdString());
            QCOMPARE(again.operands.partialRowCount, rows);
            // 0xFF0E is the full-width point. The typed text decides, not the number of decimal
            // places: "12." has a point and 0 places.
            const bool pointA = text1.contains('.') || text1.contains(QChar(0xFF0E));
            const bool pointB = text2.contains('.') || text2.contains(QChar(0xFF0E));
            QCOMPARE(ws.MarkerVisible({MarkerKind::MultiplicandDot}), pointA);
            QCOMPARE(ws.MarkerVisible({MarkerKind::MultiplierDot}), pointB);
        }
    }

    // A refused pair shows its product text until the caller clears; the
    // multiplicand it accepted first is already in its row.
    void refusedMultiplierAfterAcceptedMultiplicand()
    {
        Worksheet ws;
        // EnterOperands is called directly because CompleteRun leaves no product text after a
        // refusal. The text is the full product, 1.25 x 1.234 = 1.5425, although the multiplier is
        // too long for the worksheet.
        const Entry entry = EnterOperands(ws, "1.25", "1.234");
        QCOMPARE(entry.outcome, EntryOutcome::Refused);
        QCOMPARE(Q(ws.ProductText()), QStringLiteral("1.5425"));
        QCOMPARE(Q(RowString(ws, Row::MultiplicandRow)), QStringLiteral("125"));
        QCOMPARE(ws.DecimalsA(), 2);
    }

    void missingFieldChangesNothing_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("outcome");
        // clang-format off
        QTest::newRow("multiplicand missing") << "" << "2" << int(EntryOutcome::MultiplicandMissing);
        // With both fields empty the multiplicand is the one reported.
        QTest::newRow("both missing") << "" << "" << int(EntryOutcome::MultiplicandMissing);
        QTest::newRow("multiplier missing") << "3" << "" << int(EntryOutcome::MultiplierMissing);
        // clang-format on
    }
    void missingFieldChangesNothing()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, outcome);
        Worksheet ws;
        // A finished run comes first so that there is something to lose: on a new worksheet an
        // unwanted clearing would show only in the count.
        CompleteRun(ws, "12", "3");
        const unsigned long clears = ws.ClearCount();
        QCOMPARE(int(EnterOperands(ws, text1.toStdString(), text2.toStdString()).outcome), outcome);
        // An equal count proves that Clear was not called at all, which is more than the kept
        // texts below can show.
        QCOMPARE(ws.ClearCount(), clears);
        QCOMPARE(Q(ws.ProductText()), QStringLiteral("36"));
        QCOMPARE(Q(RowString(ws, Row::PartialRow1)), QStringLiteral("36"));
    }

    // The digits are the multiplier's without its point, so 8.8 and 88 share the text 88 and both
    // need two rows. Zeros in front do not simply drop out: 0.88 counts two rows, but 0.088 counts
    // three.
    void partialRowCount_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rows");
        // clang-format off
        QTest::newRow("8") << "8" << 8.0 << 1;
        QTest::newRow("0.8") << "08" << 0.8 << 1;
        QTest::newRow("88") << "88" << 88.0 << 2;
        QTest::newRow("8.8") << "88" << 8.8 << 2;
        QTest::newRow("80") << "80" << 80.0 << 2;
        QTest::newRow("0.08") << "008" << 0.08 << 1;
        QTest::newRow("0.88") << "088" << 0.88 << 2;
        QTest::newRow("0.80") << "080" << 0.8 << 2;
        QTest::newRow("888") << "888" << 888.0 << 3;
        QTest::newRow("8.88") << "888" << 8.88 << 3;
        QTest::newRow("0.008") << "0008" << 0.008 << 1;
        QTest::newRow("0.088") << "0088" << 0.088 << 3;
        QTest::newRow("0.888") << "0888" << 0.888 << 3;
        // No digits and the value 0 give 3, not 0, so the count cannot be used to tell whether
        // there is a multiplier.
        QTest::newRow("empty digits") << "" << 0.0 << 3;
        // clang-format on
    }
    void partialRowCount()
    {
        QFETCH(QString, digits);
        QFETCH(double, value);
        QFETCH(int, rows);
        QCOMPARE(PartialRowCount(digits.toStdString(), value), rows);
    }

    // The finished worksheet of whole runs, row by row as the board shows
    // them.
    void finishedWorksheet_data()
    {
        // An underscore is an empty cell with a filled one above it, and an empty text is an empty
        // row. In the slashes column each digit is the index of a struck zero, counted from the
        // lowest place: 012 strikes the last three digits.
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("carry1");
        QTest::addColumn<QString>("partial1");
        QTest::addColumn<QString>("carry2");
        QTest::addColumn<QString>("partial2");
        QTest::addColumn<QString>("carry3");
        QTest::addColumn<QString>("partial3");
        QTest::addColumn<QString>("sumCarry");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("slashes");
        QTest::addColumn<int>("singleRowResult");

        // clang-format off
        QTest::newRow("88.88 x 0.888") << "88.88" << "0.888" << "776" << "71104" << "776" << "71104" << "776" << "71104" << "" << "7892544" << "" << 0;
        // A sum carry stands at the index of the column that produced it. In 8991 + 89910 + 899100
        // the ones give 1 and no carry, the next columns give 10, 20, 28 and 19, so the carries
        // from the highest down are 1, 2, 2, 1 above an empty cell.
        QTest::newRow("999 x 999") << "999" << "999" << "88" << "8991" << "88" << "8991" << "88" << "8991" << "1221_" << "998001" << "" << 0;
        QTest::newRow("9.9 x 9.9") << "9.9" << "9.9" << "8" << "891" << "8" << "891" << "" << "" << "11_" << "9801" << "" << 0;
        QTest::newRow("12 x 34") << "12" << "34" << "" << "48" << "" << "36" << "" << "" << "1_" << "408" << "" << 0;
        // 500 and 750, the second one place to the left, add up to 8000. With 2 + 2 decimal places
        // the ones place is cell 4, so a zero is put in front: 08000 reads 0.8000 and its last
        // three zeros are struck.
        QTest::newRow("1.25 x 0.64") << "1.25" << "0.64" << "12" << "500" << "13" << "750" << "" << "" << "1__" << "08000" << "012" << 0;
        // 025 times 3, 2 and 1 gives 075, 050 and 025. The first row keeps its top zero; the
        // second and third lose theirs.
        QTest::newRow("0.25 x 1.23") << "0.25" << "1.23" << "1" << "075" << "1" << "50" << "" << "25" << "1__" << "03075" << "" << 0;
        QTest::newRow("9999 x 999") << "9999" << "999" << "888" << "89991" << "888" << "89991" << "888" << "89991" << "12221_" << "9989001" << "" << 0;
        // The multiplier's 0 still gets its row: 000, which loses one zero and stays as 00. Its
        // carry row is empty, because a carry of 0 is not written.
        QTest::newRow("123 x 405") << "123" << "405" << "11" << "615" << "" << "00" << "1" << "492" << "" << "49815" << "" << 0;
        QTest::newRow("0.25 x 0.32") << "0.25" << "0.32" << "1" << "050" << "1" << "75" << "" << "" << "1_" << "00800" << "01" << 0;
        QTest::newRow(".5000 x 2.00") << ".5000" << "2.00" << "" << "0000" << "" << "000" << "" << "10000" << "" << "1000000" << "012345" << 0;
        // 125 x 8 = 1000 with two decimal places is 10.00, so two zeros are struck. A single row
        // with decimal places sets singleRowResult to 1; 25 x 4 further down has none and leaves
        // it 0.
        QTest::newRow("12.5 x 0.8") << "12.5" << "0.8" << "24" << "1000" << "" << "" << "" << "" << "" << "" << "01" << 1;
        QTest::newRow("0.5 x 4") << "0.5" << "4" << "2" << "20" << "" << "" << "" << "" << "" << "" << "0" << 1;
        // 025 x 4 gives 100, but three decimal places put the ones in cell 3. The row is filled to
        // 0100, which reads 0.100.
        QTest::newRow("0.25 x 0.4") << "0.25" << "0.4" << "12" << "0100" << "" << "" << "" << "" << "" << "" << "01" << 1;
        QTest::newRow("1 x 0.003") << "1" << "0.003" << "" << "0003" << "" << "" << "" << "" << "" << "" << "" << 1;
        QTest::newRow("0.125 x 0.008") << "0.125" << "0.008" << "124" << "0001000" << "" << "" << "" << "" << "" << "" << "012" << 1;
        QTest::newRow("2 x 0.03") << "2" << "0.03" << "" << "006" << "" << "" << "" << "" << "" << "" << "" << 1;
        QTest::newRow("9999 x 9") << "9999" << "9" << "888" << "89991" << "" << "" << "" << "" << "" << "" << "" << 0;
        QTest::newRow("25 x 4") << "25" << "4" << "2" << "100" << "" << "" << "" << "" << "" << "" << "" << 0;
        QTest::newRow("12 x 3") << "12" << "3" << "" << "36" << "" << "" << "" << "" << "" << "" << "" << 0;
        QTest::newRow("12. x 3") << "12." << "3" << "" << "36" << "" << "" << "" << "" << "" << "" << "" << 0;
        QTest::newRow("99 x 99") << "99" << "99" << "8" << "891" << "8" << "891" << "" << "" << "11_" << "9801" << "" << 0;
        // The empty cell between the digit and the padding is filled too.
        QTest::newRow(".5 x 0.001") << ".5" << "0.001" << "" << "00005" << "" << "" << "" << "" << "" << "" << "" << 1;
        QTest::newRow("0.5 x 0.5") << "0.5" << "0.5" << "2" << "025" << "" << "" << "" << "" << "" << "" << "" << 1;
        // A zero product still gets its places: 0 x 0.00 has two decimals, so the row is filled to
        // 000 and the two zeros behind the point are struck, the ones zero not.
        QTest::newRow("zero product") << "0" << "0.00" << "" << "000" << "" << "" << "" << "" << "" << "" << "01" << 1;
        // clang-format on
    }
    void finishedWorksheet()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Worksheet ws;
        QCOMPARE(CompleteRun(ws, text1.toStdString(), text2.toStdString()), EntryOutcome::Accepted);
        // QTEST fetches the expected value from the named column itself, so these columns need no
        // QFETCH above.
        QTEST(Q(RowString(ws, Row::CarryRow1)), "carry1");
        QTEST(Q(RowString(ws, Row::PartialRow1)), "partial1");
        QTEST(Q(RowString(ws, Row::CarryRow2)), "carry2");
        QTEST(Q(RowString(ws, Row::PartialRow2)), "partial2");
        QTEST(Q(RowString(ws, Row::CarryRow3)), "carry3");
        QTEST(Q(RowString(ws, Row::PartialRow3)), "partial3");
        QTEST(Q(RowString(ws, Row::SumCarryRow)), "sumCarry");
        QTEST(Q(RowString(ws, Row::SumRow)), "sum");
        QTEST(Q(SlashString(ws)), "slashes");
        QTEST(ws.SingleRowResult(), "singleRowResult");
        // The dot follows the decimal places, even when all of them are struck zeros. The rule
        // below follows the sum row, which stays empty when there is only one partial row.
        QCOMPARE(ws.MarkerVisible({MarkerKind::ResultDot}), ws.ResultDecimals() > 0);
        QCOMPARE(ws.MarkerVisible({MarkerKind::SumRule}), !RowString(ws, Row::SumRow).empty());
    }

    // The observer learns where each marker stands: the board places it from
    // exactly this.
    void markersNameTheirRowAndPlaces()
    {
        Worksheet ws;
        MarkerLog log;
        // The worksheet keeps the bare pointer and does not own the log, so the log has to live as
        // long as calls can reach it.
        ws.SetObserver(&log);
        CompleteRun(ws, "12.5", "0.8");
        // Two operand dots, the result dot and two slashes: 12.5 x 0.8 is written 10.00 in partial
        // row 1. The order counts too, as the entries are compared by position.
        QCOMPARE(log.shown.size(), std::size_t(5));
        QCOMPARE(log.shown[0].marker, (Marker{MarkerKind::MultiplicandDot}));
        QCOMPARE(log.shown[0].row, Row::MultiplicandRow);
        QCOMPARE(log.shown[0].places, 1);
        QCOMPARE(log.shown[1].marker, (Marker{MarkerKind::MultiplierDot}));
        QCOMPARE(log.shown[1].places, 1);
        QCOMPARE(log.shown[2].marker, (Marker{MarkerKind::ResultDot}));
        QCOMPARE(log.shown[2].row, Row::PartialRow1);
        QCOMPARE(log.shown[2].places, 2);
        QCOMPARE(log.shown[3].marker, (Marker{MarkerKind::ZeroSlash, 0}));
        QCOMPARE(log.shown[3].row, Row::PartialRow1);
        QCOMPARE(log.shown[4].marker, (Marker{MarkerKind::ZeroSlash, 1}));

        // The log only grows, so the first run's entries must go before the second run is counted.
        log.shown.clear();
        CompleteRun(ws, "9.9", "9.9");
        // 98.01 ends in no zero, so there are no slashes. Two partial rows bring in the rule, and
        // it is shown before the dot that stands on the sum row.
        QCOMPARE(log.shown.size(), std::size_t(4));
        QCOMPARE(log.shown[2].marker, (Marker{MarkerKind::SumRule}));
        QCOMPARE(log.shown[3].marker, (Marker{MarkerKind::ResultDot}));
        QCOMPARE(log.shown[3].row, Row::SumRow);
        QCOMPARE(log.shown[3].places, 2);
    }

    // A run reads every operand back from the cells; nothing of an earlier
    // run may stand where it reads.
    void secondRunReadsNoLeftOvers()
    {
        Worksheet ws;
        // Leaves 89991 in partial row 1 and the carries 888 above it. The next run's first row,
        // 1111, is one digit shorter, so an 8 left in the fifth cell would be added into the sum
        // 12221.
        CompleteRun(ws, "9999", "9");
        CompleteRun(ws, "1111", "11");
        QCOMPARE(Q(RowString(ws, Row::SumRow)), QStringLiteral("12221"));
        QCOMPARE(Q(RowString(ws, Row::PartialRow1)), QStringLiteral("1111"));
        QCOMPARE(ws.SingleRowResult(), 0);
    }

    // A zero carry is left empty, and reads 0 like a cell never written.
    void emptiedCarryReadsZero()
    {
        Worksheet ws;
        CompleteRun(ws, "12", "3");
        // 2 x 3 = 6 carries nothing, so the run has passed this cell and left it empty; index 3
        // below is read in the same row.
        QVERIFY(ws.Cell(Row::CarryRow1, 0).empty());
        QCOMPARE(ws.CellValue(Row::CarryRow1, 0), 0.0);
        QCOMPARE(ws.CellValue(Row::CarryRow1, 3), 0.0);
    }

    // Rows 2 and 3 lose at most their top zero, and only when it stands
    // above every other digit.
    void clearLeadingZero_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("top zero") << "075" << "75";
        // Only one zero goes, not all of them, so the row of a 0 in the multiplier stays visible.
        // A lone zero, on the other hand, leaves the row empty.
        QTest::newRow("all zeros lose one") << "000" << "00";
        QTest::newRow("zero below a digit stays") << "750" << "750";
        QTest::newRow("empty row") << "" << "";
        QTest::newRow("lone zero") << "0" << "";
        // clang-format on
    }
    void clearLeadingZero()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The same table must hold for both rows. ClearLeadingZero takes the number of the partial
        // row, not a Row value, so the two are matched up here.
        for (const int k : {2, 3}) {
            Worksheet ws;
            const Row row = k == 2 ? Row::PartialRow2 : Row::PartialRow3;
            const std::string digits = before.toStdString();
            FillFactorRow(ws, row, digits);
            ClearLeadingZero(ws, k);
            QCOMPARE(Q(RowString(ws, row)), after);
        }
    }

    void clearedState()
    {
        Worksheet ws;
        // The two runs together put every kind of state in play: this one uses three partial rows,
        // the sum row and six slashes, the next one a single-row result.
        CompleteRun(ws, ".5000", "2.00");
        CompleteRun(ws, "12.5", "0.8");
        // Shows that the value is set before the clearing; otherwise the 0 expected afterwards
        // would prove nothing.
        QCOMPARE(ws.SingleRowResult(), 1);
        ws.Clear();
        for (const Row row : kAllRows) {
            for (int i = 0; i < CellCount(row); ++i) {
                QVERIFY(ws.Cell(row, i).empty());
                QCOMPARE(ws.CellValue(row, i), 0.0);
            }
        }
        for (const MarkerKind kind : kAllMarkerKinds) {
            for (int i = 0; i < MarkerCount(kind); ++i) {
                QVERIFY(!ws.MarkerVisible({kind, i}));
            }
        }
        QVERIFY(ws.ProductText().empty());
        QCOMPARE(ws.SingleRowResult(), 0);
        // The decimal counts are the exception to the clearing: 12.5 and 0.8 have one place each,
        // and both counts are still there.
        QCOMPARE(ws.DecimalsA(), 1);
        QCOMPARE(ws.DecimalsB(), 1);
    }

    // A clearing tells the observer of every cell, so that a view starting
    // from placeholders ends up empty.
    void clearTellsEveryCell()
    {
        Worksheet ws;
        MarkerLog log;
        ws.SetObserver(&log);
        // The cells of a new worksheet are empty already, so setting each to an empty text through
        // SetCell would report nothing. Clear reports them regardless, and the count below relies
        // on that.
        ws.Clear();
        int cells = 0;
        for (const Row row : kAllRows) {
            cells += CellCount(row);
        }
        QCOMPARE(log.cellChanges, cells);
    }

    void cellsOutsideTheirRowAreRefused()
    {
        Worksheet ws;
        // The row has four cells, 0 to 3, so 4 is the first index past its end; the next line
        // tries the other end with -1.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ws.Cell(Row::MultiplicandRow, 4));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ws.SetCell(Row::SumRow, -1, "1"));
        // There are six slashes, 0 to 5. Without the check index 6 would fall on the slot of a
        // following kind or outside the flags altogether.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ws.ShowMarker({MarkerKind::ZeroSlash, 6}, Row::SumRow));
    }
};

QTEST_GUILESS_MAIN(WorksheetRunTest)
#include "WorksheetRunTest.moc"
