// SPDX-License-Identifier: MIT
// The order a screen reader reads the window in: the worksheet row by row,
// each row left to right with its marks where they stand; nothing hidden,
// no empty cell.

#include "board/ReadingOrder.h"
#include "board/Board.h"
#include "worksheet/Worksheet.h"

#include <QStringList>
#include <QTest>

using namespace fomiru;

namespace {

// A worksheet and the board that shows it, cleared as at start-up.
struct Sheet {
    Sheet()
    {
        worksheet.SetObserver(&board);
        worksheet.Clear();
    }
    // Writes `digits` into `row`, its last digit in cell 0.
    void Write(Row row, const std::string& digits)
    {
        const int count = static_cast<int>(digits.size());
        for (int i = 0; i < count; ++i) {
            worksheet.SetCell(row, i, std::string(1, digits[static_cast<std::size_t>(count - 1 - i)]));
        }
    }
    Worksheet worksheet;
    Board board{worksheet};
};

using Setup = void (*)(Sheet&);

// Each element read: a cell as its text, anything else by its name.
QStringList Reading(const Board& board)
{
    QStringList tokens;
    for (const ElementId id : ReadingOrder(board)) {
        const bool cell = id.element >= Element::Label4 && id.element <= Element::Label11;
        tokens << QString::fromStdString(cell ? board.Text(id) : ElementName(id));
    }
    return tokens;
}

// What is read between the worksheet's caption and the timing frame.
QString WorksheetReading(const Board& board)
{
    const QStringList tokens = Reading(board);
    const auto from = tokens.indexOf(QStringLiteral("Label15"));
    const auto to = tokens.indexOf(QStringLiteral("Frame1"));
    if (from < 0 || to < from) {
        return tokens.join(' ');
    }
    return tokens.mid(from + 1, to - from - 1).join(' ');
}

// 12.5 x 0.8 as the run leaves it: 1000 in partial row 1, the point after
// two places and the two zeros after it struck through.
void SingleRowResult(Sheet& s)
{
    s.Write(Row::PartialRow1, "1000");
    s.worksheet.ShowMarker({MarkerKind::ResultDot}, Row::PartialRow1, 2);
    s.worksheet.ShowMarker({MarkerKind::ZeroSlash, 0}, Row::PartialRow1);
    s.worksheet.ShowMarker({MarkerKind::ZeroSlash, 1}, Row::PartialRow1);
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class ReadingOrderTest : public QObject {
    Q_OBJECT
private slots:
    void clearedWindow_data();
    void clearedWindow();
    void worksheet_data();
    void worksheet();
};

void ReadingOrderTest::clearedWindow_data()
{
    QTest::addColumn<bool>("nextShown");
    QTest::addColumn<QString>("expected");
    // The hints over the fields are heard as the fields' descriptions.
    const QString strip = "Label1 Text1 Label2 Text2 Command1 Label3 Command2 ";
    // The sign and the rule under the factors are always on the board; the
    // hidden dots, slashes, arrows and sum rule and the empty cells are not
    // read.
    const QString sheet = "Label15 Label20 Line1 ";
    QTest::newRow("ordered") << true << strip + sheet + "Frame1 Command4 Command5 Command3";
    QTest::newRow("all at once, without 次へ") << false << strip + sheet + "Frame1 Command5 Command3";
}

void ReadingOrderTest::clearedWindow()
{
    QFETCH(bool, nextShown);
    QFETCH(QString, expected);
    Sheet s;
    s.board.SetVisible({Element::Command4}, nextShown);
    QCOMPARE(Reading(s.board).join(' '), expected);
}

void ReadingOrderTest::worksheet_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("enlarged");
    QTest::addColumn<QString>("expected");

    // A dot after k places stands in the gap after the k-th digit from the
    // right and is read there; k = 4 puts it before the leading digit.
    QTest::newRow("point after no place") << Setup{[](Sheet& s) {
        s.Write(Row::MultiplicandRow, "1234");
        s.worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 0);
    }} << false << "1 2 3 4 Shape4 Label20 Line1";
    QTest::newRow("point after two places") << Setup{[](Sheet& s) {
        s.Write(Row::MultiplicandRow, "1234");
        s.worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 2);
    }} << false << "1 2 Shape4 3 4 Label20 Line1";
    QTest::newRow("point before four places") << Setup{[](Sheet& s) {
        s.Write(Row::MultiplicandRow, "1234");
        s.worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 4);
    }} << false << "Shape4 1 2 3 4 Label20 Line1";
    // The sign stands left of the multiplier's digits.
    QTest::newRow("multiplier with its point") << Setup{[](Sheet& s) {
        s.Write(Row::MultiplierRow, "0888");
        s.worksheet.ShowMarker({MarkerKind::MultiplierDot}, Row::MultiplierRow, 3);
    }} << false << "Label20 0 Shape5 8 8 8 Line1";

    // Each carry row is read just before the row it belongs to.
    QTest::newRow("carries above their rows") << Setup{[](Sheet& s) {
        s.Write(Row::CarryRow1, "1");
        s.Write(Row::PartialRow1, "2");
        s.Write(Row::CarryRow2, "3");
        s.Write(Row::PartialRow2, "4");
        s.Write(Row::CarryRow3, "5");
        s.Write(Row::PartialRow3, "6");
        s.Write(Row::SumCarryRow, "7");
        s.Write(Row::SumRow, "8");
        s.worksheet.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
    }} << false << "Label20 Line1 1 2 3 4 5 6 Line3 7 8";
    // A cell emptied between digits leaves no gap in the reading.
    QTest::newRow("empty cell inside a row") << Setup{[](Sheet& s) {
        s.Write(Row::PartialRow2, "71104");
        s.worksheet.SetCell(Row::PartialRow2, 2, "");
    }} << false << "Label20 Line1 7 1 0 4";

    // Slashes are read after the zeros they strike, on the row they stand
    // on, the same after the window has been enlarged.
    QTest::newRow("product in partial row 1")
        << Setup{SingleRowResult} << false << "Label20 Line1 1 0 Shape10 0 Line2(1) 0 Line2(0)";
    QTest::newRow("product in partial row 1, enlarged")
        << Setup{SingleRowResult} << true << "Label20 Line1 1 0 Shape10 0 Line2(1) 0 Line2(0)";
    // The decimal-point lesson's arrows, each after the digit it stands over.
    QTest::newRow("lesson arrows")
        << Setup{[](Sheet& s) {
               s.Write(Row::MultiplicandRow, "8888");
               s.worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 2);
               s.Write(Row::SumRow, "7892544");
               s.worksheet.ShowMarker({MarkerKind::ResultDot}, Row::SumRow, 5);
               for (int i = 1; i >= 0; --i) {
                   s.worksheet.ShowMarker({MarkerKind::MultiplicandArrow, i}, Row::MultiplicandRow);
               }
               for (int i = 0; i < 5; ++i) {
                   s.worksheet.ShowMarker({MarkerKind::ProductArrow, i}, Row::SumRow);
               }
           }}
        << true
        << "8 8 Shape4 8 Label17(1) 8 Label17(0) Label20 Line1 7 8 Shape10 9 Label19(4) 2 Label19(3) "
           "5 Label19(2) 4 Label19(1) 4 Label19(0)";
    // Arrows over a product in partial row 1 stand higher, on that row.
    QTest::newRow("lesson arrows over partial row 1") << Setup{[](Sheet& s) {
        SingleRowResult(s);
        s.worksheet.ShowMarker({MarkerKind::ProductArrow, 0}, Row::PartialRow1);
        s.worksheet.ShowMarker({MarkerKind::ProductArrow, 1}, Row::PartialRow1);
    }} << false << "Label20 Line1 1 0 Shape10 0 Line2(1) Label19(1) 0 Line2(0) Label19(0)";
    // A hidden mark keeps its place but is not read.
    QTest::newRow("hidden again") << Setup{[](Sheet& s) {
        SingleRowResult(s);
        s.worksheet.HideMarker({MarkerKind::ZeroSlash, 0});
        s.worksheet.HideMarker({MarkerKind::ResultDot});
    }} << false << "Label20 Line1 1 0 0 Line2(1) 0";
}

void ReadingOrderTest::worksheet()
{
    QFETCH(Setup, setup);
    QFETCH(bool, enlarged);
    QFETCH(QString, expected);
    Sheet s;
    if (enlarged) {
        QVERIFY(!s.board.Resize(19200, 12000, false).has_value());
    }
    setup(s);
    QCOMPARE(WorksheetReading(s.board), expected);
}

QTEST_GUILESS_MAIN(ReadingOrderTest)
#include "ReadingOrderTest.moc"
