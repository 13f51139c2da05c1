// SPDX-License-Identifier: MIT
// How the board shows the worksheet: cells, the product, dots and slashes
// placed over cells at the current geometry, the arrows, and what the window
// is told of each change.

#include "board/Board.h"
#include "testsupport/QTestPrinting.h"
#include "worksheet/Worksheet.h"

#include <QTest>

#include <vector>

using namespace fomiru;

// Changes a worksheet and checks what the board then shows. Each test builds a fixture in which
// the board observes the worksheet, so cells and markers set on the worksheet reach the board
// without a direct call, and the test reads the outcome from the board's text and state. Where the
// notices to the window matter, a recorder is set as the board's observer once the set-up is done.
// Most expected positions are given at the design size and at 19200 x 12000, where every factor is
// 1.5; the last tests give the board a text measure with simple arithmetic, so that text sizes can
// be worked out by hand.
Q_DECLARE_METATYPE(fomiru::ElementId)
Q_DECLARE_METATYPE(fomiru::Row)
Q_DECLARE_METATYPE(fomiru::Marker)

namespace {

// Keeps the id of each changed element in the order told, repeats included, so that a second
// notice for one change can be seen. The other two notices are left out of the record.
class Recorder : public BoardObserver {
public:
    void ElementChanged(ElementId id) override { changes.push_back(id); }
    void Told(const std::string& /*text*/) override {}
    void ToldWithdrawn() override {}
    int Count(ElementId id) const { return static_cast<int>(std::count(changes.begin(), changes.end(), id)); }
    std::vector<ElementId> changes;
};

// A board observing its worksheet, as the program wires them.
struct Fixture {
    // The body runs after both members are built, so the worksheet is given the address of a
    // finished board.
    Fixture() { worksheet.SetObserver(&board); }
    // Has to stay declared before the board: members are built in the order of declaration, and
    // the board's constructor takes the worksheet.
    Worksheet worksheet;
    Board board{worksheet};
};

constexpr ElementId kSlash0{Element::Line2, 0};

} // namespace

// Each slot makes a fixture of its own, so no marker, text or size carries over from one test to
// the next.
class BoardMarkerTest : public QObject {
    Q_OBJECT

private slots:
    void cellsAndProduct_data();
    void cellsAndProduct();
    void markerElements_data();
    void markerElements();
    void dots_data();
    void dots();
    void slashes_data();
    void slashes();
    void resizeWalksZeroDecimalsOnly();
    void resizeAfterClearShowsNothing();
    void productArrows_data();
    void productArrows();
    void radioButtonsExcludeEachOther();
    void observerToldOncePerChange();
    void labelSizesItselfToItsText();
    void textShrinksToFitItsBox_data();
    void textShrinksToFitItsBox();
};

void BoardMarkerTest::cellsAndProduct_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("label");
    // clang-format off
    QTest::newRow("multiplicand") << Row::MultiplicandRow << "Label4";
    QTest::newRow("multiplier") << Row::MultiplierRow << "Label5";
    QTest::newRow("carry 1") << Row::CarryRow1 << "Label6";
    QTest::newRow("partial 1") << Row::PartialRow1 << "Label7";
    QTest::newRow("carry 2") << Row::CarryRow2 << "Label8";
    QTest::newRow("partial 2") << Row::PartialRow2 << "Label9";
    QTest::newRow("carry 3") << Row::CarryRow3 << "Label12";
    QTest::newRow("partial 3") << Row::PartialRow3 << "Label13";
    QTest::newRow("sum carry") << Row::SumCarryRow << "Label10";
    QTest::newRow("sum") << Row::SumRow << "Label11";
    // clang-format on
}

void BoardMarkerTest::cellsAndProduct()
{
    QFETCH(Row, row);
    QFETCH(QString, label);
    Fixture f;
    const int last = CellCount(row) - 1;
    // The name carries the index, so this checks both the control array and that cell n of a row
    // is member n of the array.
    QCOMPARE(QString::fromStdString(ElementName(Board::CellElement(row, last))),
             QStringLiteral("%1(%2)").arg(label).arg(last));
    // One past the end has to throw and not lead to some other element.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, Board::CellElement(row, last + 1));

    const auto text = [&](ElementId id) { return QString::fromStdString(f.board.Text(id)); };
    // Writes to both ends of the row, then empties cell 0 again: an empty text has to reach the
    // board like any other and replace the 3.
    f.worksheet.SetCell(row, last, "7");
    f.worksheet.SetCell(row, 0, "3");
    f.worksheet.SetCell(row, 0, "");
    QCOMPARE(text(Board::CellElement(row, last)), "7");
    QCOMPARE(text(Board::CellElement(row, 0)), "");
    f.worksheet.SetProductText("1.5");
    QCOMPARE(text({Element::Label3}), "1.5");
}

void BoardMarkerTest::markerElements_data()
{
    QTest::addColumn<Marker>("marker");
    QTest::addColumn<Row>("row");
    QTest::addColumn<ElementId>("element");
    // clang-format off
    QTest::newRow("multiplicand dot") << Marker{MarkerKind::MultiplicandDot}
                                      << Row::MultiplicandRow << ElementId{Element::Shape4};
    QTest::newRow("multiplier dot") << Marker{MarkerKind::MultiplierDot} << Row::MultiplierRow
                                    << ElementId{Element::Shape5};
    QTest::newRow("result dot") << Marker{MarkerKind::ResultDot} << Row::SumRow
                                << ElementId{Element::Shape10};
    QTest::newRow("slash 4") << Marker{MarkerKind::ZeroSlash, 4} << Row::SumRow
                             << ElementId{Element::Line2, 4};
    QTest::newRow("sum rule") << Marker{MarkerKind::SumRule} << Row::SumRow
                              << ElementId{Element::Line3};
    QTest::newRow("multiplicand arrow 3") << Marker{MarkerKind::MultiplicandArrow, 3}
                                          << Row::MultiplicandRow << ElementId{Element::Label17, 3};
    QTest::newRow("multiplier arrow 2") << Marker{MarkerKind::MultiplierArrow, 2}
                                        << Row::MultiplierRow << ElementId{Element::Label18, 2};
    QTest::newRow("product arrow 5") << Marker{MarkerKind::ProductArrow, 5} << Row::SumRow
                                     << ElementId{Element::Label19, 5};
    // clang-format on
}

// Shows and hides one marker and checks that it alone is affected.
void BoardMarkerTest::markerElements()
{
    QFETCH(Marker, marker);
    QFETCH(Row, row);
    QFETCH(ElementId, element);
    Fixture f;
    // The design starts with markers showing, so without this the check that showing the marker
    // makes it visible would prove nothing.
    f.worksheet.Clear();
    QVERIFY(!f.board.Visible(element));
    Recorder recorder;
    // Set only now, so that the changes made by Clear are not in the record.
    f.board.SetObserver(&recorder);

    f.worksheet.ShowMarker(marker, row, 1);
    QVERIFY(f.board.Visible(element));
    // Showing a marker may tell the window more than once, but about no other element.
    for (const ElementId id : recorder.changes) {
        QCOMPARE(id, element);
    }
    // A copy, since hiding the marker changes the board's own state.
    const ElementState shown = f.board.State(element);
    f.worksheet.HideMarker(marker);
    QVERIFY(!f.board.Visible(element));
    ElementState hidden = f.board.State(element);
    // With the one expected difference evened out, the whole states can be compared, and any other
    // field that hiding touched would show.
    hidden.visible = true;
    QVERIFY2(hidden == shown, "hiding must not move the marker");
}

// A dot starts at the right edge of the cell that has as many cells to its right as there are
// decimals. For 88.88 that is cell 2: 6600 - 2 * 840 + 615 = 5535, and enlarged 9900 - 2 * 1260 +
// 922.5 = 8302.5. With no decimals it stands to the right of cell 0, at 7215.
void BoardMarkerTest::dots_data()
{
    QTest::addColumn<Marker>("marker");
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("decimalsA");
    QTest::addColumn<int>("decimalsB");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("designLeft");
    QTest::addColumn<double>("designTop");
    QTest::addColumn<double>("enlargedLeft");
    QTest::addColumn<double>("enlargedTop");
    // Design: big cell 0 at 6600, 615 wide, pitch 840; top of row + 682.5.
    // Enlarged by 1.5: cell 0 at 9900, 922.5 wide, pitch 1260, + 1023.75.
    const Marker a{MarkerKind::MultiplicandDot};
    const Marker b{MarkerKind::MultiplierDot};
    const Marker result{MarkerKind::ResultDot};
    // clang-format off
    QTest::newRow("multiplicand 88.88") << a << Row::MultiplicandRow << 2 << 0 << 2 << 5535.0
                                        << 2122.5 << 8302.5 << 3183.75;
    QTest::newRow("multiplicand 12.") << a << Row::MultiplicandRow << 0 << 0 << 0 << 7215.0
                                      << 2122.5 << 10822.5 << 3183.75;
    QTest::newRow("multiplicand .1234") << a << Row::MultiplicandRow << 4 << 0 << 4 << 3855.0
                                        << 2122.5 << 5782.5 << 3183.75;
    QTest::newRow("multiplier 0.888") << b << Row::MultiplierRow << 2 << 3 << 3 << 4695.0
                                      << 2962.5 << 7042.5 << 4443.75;
    // The product has as many decimals as both factors together, here 2 + 3 = 5, which puts the
    // dot at 6600 - 5 * 840 + 615 = 3015.
    QTest::newRow("result in the sum") << result << Row::SumRow << 2 << 3 << 5 << 3015.0
                                       << 7042.5 << 4522.5 << 10563.75;
    QTest::newRow("result in partial row 1") << result << Row::PartialRow1 << 1 << 1 << 2
                                             << 5535.0 << 4042.5 << 8302.5 << 6063.75;
    // clang-format on
}

void BoardMarkerTest::dots()
{
    QFETCH(Marker, marker);
    QFETCH(Row, row);
    QFETCH(int, decimalsA);
    QFETCH(int, decimalsB);
    QFETCH(int, places);
    QFETCH(double, designLeft);
    QFETCH(double, designTop);
    QFETCH(double, enlargedLeft);
    QFETCH(double, enlargedTop);
    Fixture f;
    f.worksheet.Clear();
    // ShowMarker is handed the number of places, but a resize works it out again from these two,
    // so they have to agree with the places of the row or the dot would jump.
    f.worksheet.SetDecimalsA(decimalsA);
    f.worksheet.SetDecimalsB(decimalsB);
    // The resize asks the worksheet which row holds the product.
    f.worksheet.SetCell(row, 0, "4");
    // With 1 the product stands in the first partial row and there is no sum; the result dot has
    // to be laid out in that row.
    f.worksheet.SetSingleRowResult(row == Row::PartialRow1 ? 1 : 0);
    const ElementId dot{marker.kind == MarkerKind::MultiplicandDot ? Element::Shape4
                        : marker.kind == MarkerKind::MultiplierDot ? Element::Shape5
                                                                   : Element::Shape10};
    f.board.Resize(12795, 7995, false);
    f.worksheet.ShowMarker(marker, row, places);
    QCOMPARE(f.board.State(dot).left, designLeft);
    QCOMPARE(f.board.State(dot).top, designTop);

    // The shown dot follows an enlargement and keeps round.
    f.board.Resize(19200, 12000, false);
    QCOMPARE(f.board.State(dot).left, enlargedLeft);
    QCOMPARE(f.board.State(dot).top, enlargedTop);
    // 1.5 times the 150 of the design, in both directions.
    QCOMPARE(f.board.State(dot).width, 225.0);
    QCOMPARE(f.board.State(dot).height, 225.0);

    // Shown anew at the enlarged geometry, it lands in the same gap.
    f.worksheet.HideMarker(marker);
    // Moves the dot away from its row, so that the next comparison passes only if showing the
    // marker sets the top anew.
    f.board.SetTop(dot, 0);
    f.worksheet.ShowMarker(marker, row, places);
    QCOMPARE(f.board.State(dot).left, enlargedLeft);
    QCOMPARE(f.board.State(dot).top, enlargedTop);

    // Back to the design size, the dot has to return to its first numbers exactly, with nothing
    // left over from the enlargement.
    f.board.Resize(12795, 7995, false);
    QCOMPARE(f.board.State(dot).left, designLeft);
    QCOMPARE(f.board.State(dot).top, designTop);
    QCOMPARE(f.board.State(dot).width, 150.0);
}

void BoardMarkerTest::slashes_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("rowTop");
    // clang-format off
    QTest::newRow("sum, cell 0") << Row::SumRow << 0 << 6360.0;
    QTest::newRow("sum, cell 5") << Row::SumRow << 5 << 6360.0;
    QTest::newRow("partial row 1, cell 0") << Row::PartialRow1 << 0 << 3360.0;
    QTest::newRow("partial row 1, cell 3") << Row::PartialRow1 << 3 << 3360.0;
    // clang-format on
}

void BoardMarkerTest::slashes()
{
    QFETCH(Row, row);
    QFETCH(int, index);
    QFETCH(double, rowTop);
    Fixture f;
    f.worksheet.Clear();
    // 3 + 3 = 6 decimals, so that cells 0 to 5 all lie behind the point and a slash on cell 5 is
    // still within them.
    f.worksheet.SetDecimalsA(3);
    f.worksheet.SetDecimalsB(3);
    // The resize goes from the right and stops at the first cell that is not zero, so each cell up
    // to the slash's own has to hold a 0 for the slash to be placed.
    for (int i = 0; i <= index; ++i) {
        f.worksheet.SetCell(row, i, "0");
    }
    // Sets up where the product stands: the sum rule goes with a product in the sum row, a single
    // row result of 1 with one in the first partial row.
    if (row == Row::SumRow) {
        f.worksheet.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
    } else {
        f.worksheet.SetSingleRowResult(1);
    }
    const ElementId slash{Element::Line2, index};
    // Cell 0 is the rightmost and each further cell lies 840 to the left: cell 5 starts at 2400.
    const double cellLeft = 6600 - 840 * index;

    f.worksheet.ShowMarker({MarkerKind::ZeroSlash, index}, row);
    QVERIFY(f.board.Visible(slash));
    QCOMPARE(f.board.State(slash).x1, cellLeft);
    QCOMPARE(f.board.State(slash).y1, rowTop);
    QCOMPARE(f.board.State(slash).x2, cellLeft + 600);
    QCOMPARE(f.board.State(slash).y2, rowTop + 960);

    // After an enlargement it still starts at its cell's upper left corner
    // and spans the scaled extent.
    f.board.Resize(19200, 12000, false);
    // Used twice below. A failing QCOMPARE in here leaves only the lambda: the failure is
    // recorded, but the test goes on.
    const auto check = [&] {
        QCOMPARE(f.board.State(slash).x1, 1.5 * cellLeft);
        QCOMPARE(f.board.State(slash).y1, 1.5 * rowTop);
        QCOMPARE(f.board.State(slash).x2, 1.5 * cellLeft + 900);
        QCOMPARE(f.board.State(slash).y2, 1.5 * rowTop + 1440);
        // 5 * 1.5 is 7.5, rounded to 8.
        QCOMPARE(f.board.State(slash).lineWidth, 8);
    };
    check();
    // A slash shown after the enlargement lands the same way.
    f.worksheet.HideMarker({MarkerKind::ZeroSlash, index});
    // Takes the hidden slash through two more layouts, one pixel wider and back, before it is
    // shown again.
    f.board.Resize(19215, 12000, false);
    f.board.Resize(19200, 12000, false);
    f.worksheet.ShowMarker({MarkerKind::ZeroSlash, index}, row);
    check();
}

void BoardMarkerTest::resizeWalksZeroDecimalsOnly()
{
    Fixture f;
    f.worksheet.Clear();
    // 2 + 2 = 4 decimals would let the walk reach cell 3, so it is the 7 in cell 2 that ends it
    // and not the number of decimals.
    f.worksheet.SetDecimalsA(2);
    f.worksheet.SetDecimalsB(2);
    f.worksheet.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
    // ....70.0 read from the right: 0, empty (reads 0), 7: the walk stops.
    f.worksheet.SetCell(Row::SumRow, 0, "0");
    f.worksheet.SetCell(Row::SumRow, 2, "7");
    f.worksheet.SetCell(Row::SumRow, 3, "0");
    // Slash 1 lies over a cell that was never filled and slash 3 over a 0 beyond the 7; between
    // them they test both sides of the walk's end.
    for (const int i : {0, 1, 3}) {
        f.worksheet.ShowMarker({MarkerKind::ZeroSlash, i}, Row::SumRow);
    }
    f.board.Resize(19200, 12000, false);

    for (const int i : {0, 1}) {
        QCOMPARE(f.board.State({Element::Line2, i}).x1, 1.5 * (6600 - 840 * i));
        QCOMPARE(f.board.State({Element::Line2, i}).y1, 1.5 * 6360);
    }
    // Beyond the walk, shown or not, a slash stays at its parking place.
    for (const int i : {2, 3, 4}) {
        // The parking places are the design's, 240 apart and scaled like the rest: slash 2 is at
        // 1.5 * 8760 = 13140.
        QCOMPARE(f.board.State({Element::Line2, i}).x1, 1.5 * (8280 + 240 * i));
        QCOMPARE(f.board.State({Element::Line2, i}).y1, 1.5 * 5280);
    }
    QVERIFY(!f.board.Visible({Element::Line2, 2}));
    QVERIFY(f.board.Visible({Element::Line2, 3}));

    // A product in the first partial row takes the slashes there, whatever
    // the sum row holds.
    f.worksheet.SetSingleRowResult(1);
    f.worksheet.SetCell(Row::PartialRow1, 0, "0");
    f.worksheet.SetCell(Row::PartialRow1, 1, "0");
    // The size is the same as before, so only the changed worksheet can move the slashes: from 1.5
    // * 6360 = 9540 up to 1.5 * 3360 = 5040.
    f.board.Resize(19200, 12000, false);
    QCOMPARE(f.board.State(kSlash0).y1, 1.5 * 3360);
    QCOMPARE(f.board.State({Element::Line2, 1}).y1, 1.5 * 3360);
}

// Fills the worksheet with everything a resize places, clears it and then resizes: laying out the
// markers must not make any of them visible again.
void BoardMarkerTest::resizeAfterClearShowsNothing()
{
    Fixture f;
    f.worksheet.SetDecimalsA(2);
    f.worksheet.SetDecimalsB(3);
    f.worksheet.SetCell(Row::SumRow, 0, "0");
    f.worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 2);
    f.worksheet.ShowMarker({MarkerKind::ResultDot}, Row::SumRow, 5);
    f.worksheet.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
    f.worksheet.ShowMarker({MarkerKind::ZeroSlash, 0}, Row::SumRow);
    f.worksheet.Clear();
    f.board.Resize(19200, 12000, false);
    for (const Element e : {Element::Shape4, Element::Shape5, Element::Shape10, Element::Line3}) {
        QVERIFY2(!f.board.Visible({e}), ElementName({e}).c_str());
    }
    for (int i = 0; i < 6; ++i) {
        QVERIFY(!f.board.Visible({Element::Line2, i}));
    }
}

// The arrows lie 600 below the top of the product's row: 6360 + 600 for the sum and 3360 + 600 for
// the first partial row.
void BoardMarkerTest::productArrows_data()
{
    QTest::addColumn<int>("singleRowResult");
    QTest::addColumn<Row>("row");
    QTest::addColumn<double>("top");
    // clang-format off
    QTest::newRow("over the sum") << 0 << Row::SumRow << 6960.0;
    QTest::newRow("over partial row 1") << 1 << Row::PartialRow1 << 3960.0;
    // clang-format on
}

void BoardMarkerTest::productArrows()
{
    QFETCH(int, singleRowResult);
    QFETCH(Row, row);
    QFETCH(double, top);
    Fixture f;
    f.worksheet.Clear();
    f.worksheet.SetSingleRowResult(singleRowResult);
    // The same six arrows at both scales. Each stands at the left of its cell, so arrow 5 is at
    // 2400 and then at 3600.
    for (const auto& [width, height, scale] : {std::tuple{12795.0, 7995.0, 1.0}, std::tuple{19200.0, 12000.0, 1.5}}) {
        f.board.Resize(width, height, false);
        for (int i = 0; i < 6; ++i) {
            const ElementId arrow{Element::Label19, i};
            QCOMPARE(f.board.State(arrow).top, scale * top);
            QCOMPARE(f.board.State(arrow).left, scale * (6600 - 840 * i));
        }
        // Showing an arrow sets its top for the row it is shown on.
        const ElementId last{Element::Label19, 5};
        // Puts the arrow out of place first, so that the comparison below can only pass if
        // ShowMarker sets the top itself.
        f.board.SetTop(last, 0);
        f.worksheet.ShowMarker({MarkerKind::ProductArrow, 5}, row);
        QCOMPARE(f.board.State(last).top, scale * top);
    }
}

void BoardMarkerTest::radioButtonsExcludeEachOther()
{
    Fixture f;
    Recorder recorder;
    f.board.SetObserver(&recorder);
    const ElementId ordered{Element::Option1, 0};
    const ElementId atOnce{Element::Option1, 1};
    // In the design the other button is checked, so this one call changes two elements, and each
    // is told once.
    f.board.SetChecked(atOnce, true);
    QVERIFY(f.board.Checked(atOnce));
    QVERIFY(!f.board.Checked(ordered));
    QCOMPARE(recorder.Count(atOnce), 1);
    QCOMPARE(recorder.Count(ordered), 1);
    f.board.SetChecked(ordered, true);
    QVERIFY(!f.board.Checked(atOnce));
    QVERIFY(f.board.Checked(ordered));
}

void BoardMarkerTest::observerToldOncePerChange()
{
    Fixture f;
    Recorder recorder;
    f.board.SetObserver(&recorder);
    const ElementId text1{Element::Text1};
    f.board.SetText(text1, "1.25");
    f.board.SetText(text1, "1.25");
    // Already visible, so nothing is told: the record below holds one entry for the text and one
    // for the button that was disabled, although five calls were made.
    f.board.SetVisible({Element::Command4}, true);
    f.board.SetEnabled({Element::Command5}, false);
    f.board.SetEnabled({Element::Command5}, false);
    QCOMPARE(recorder.changes, (std::vector<ElementId>{text1, ElementId{Element::Command5}}));

    // A resize tells each element it changed once, after all of them are
    // laid out, and a second resize to the same size tells nothing.
    f.worksheet.SetDecimalsA(2);
    f.worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 2);
    f.worksheet.ShowMarker({MarkerKind::ZeroSlash, 0}, Row::SumRow);
    // Drops the notices from showing the markers, so that the counts below belong to the resize
    // alone.
    recorder.changes.clear();
    f.board.Resize(19200, 12000, false);
    for (const ElementId id : recorder.changes) {
        QCOMPARE(recorder.Count(id), 1);
    }
    // A sample of what the resize touches in different ways: a dot, a slash, a cell, a control
    // tied to the edges and the label that keeps its place.
    QCOMPARE(recorder.Count({Element::Shape4}), 1);
    QCOMPARE(recorder.Count(kSlash0), 1);
    QCOMPARE(recorder.Count({Element::Label11, 6}), 1);
    QCOMPARE(recorder.Count({Element::Command3}), 1);
    QCOMPARE(recorder.Count({Element::Label1}), 1);
    recorder.changes.clear();
    f.board.Resize(19200, 12000, false);
    QVERIFY(recorder.changes.empty());
}

void BoardMarkerTest::labelSizesItselfToItsText()
{
    // Two hundred twips a character across, the font's size in points
    // times twenty down.
    class FixedPitch : public TextMeasure {
    public:
        TextExtent Measure(ElementId, const std::string& text, double fontSize) const override
        {
            // The size of the string is in bytes, not characters: the three characters of the
            // caption are nine bytes in UTF-8 and so 1800 twips wide.
            return {200.0 * static_cast<double>(text.size()), fontSize * 20};
        }
    } measure;
    // Declared after the measure, so that it is destroyed first: the board goes on using the
    // pointer it is given.
    Fixture f;
    const ElementId caption{Element::Label15};
    f.board.SetTextMeasure(&measure);
    // No resize has been made: setting the measure is enough to size the label to the text it
    // already has.
    QCOMPARE(f.board.State(caption).width, 200.0 * std::string("かけ算").size());
    QCOMPARE(f.board.State(caption).height, 360.0);
    f.board.Resize(19200, 12000, false);
    QCOMPARE(f.board.State(caption).left, 1.5 * 1665);
    QCOMPARE(f.board.State(caption).top, 1.5 * 1080);
    // The height comes from the scaled font, 18 * 1.5 = 27 points, and is not the old height
    // multiplied.
    QCOMPARE(f.board.State(caption).height, 27.0 * 20);
    f.board.SetText(caption, "ab");
    // Two characters at 200 twips; the width is the measured one, with no scale factor on top.
    QCOMPARE(f.board.State(caption).width, 400.0);
    // Only that label sizes itself.
    f.board.SetText({Element::Label14}, "ab");
    QCOMPARE(f.board.State({Element::Label14}).width, 1.5 * 1065);
}

namespace {

// Ten twips a point for each character, so a text's width is in proportion
// to its size; an entry field keeps 120 twips of its box for its frame.
class ProportionalMeasure : public TextMeasure {
public:
    TextExtent Measure(ElementId, const std::string& text, double fontSize) const override
    {
        // Five characters at 27.75 points make 10 * 27.75 * 5 = 1387.5 twips. Because width is in
        // proportion to size, the largest size that fits can be worked out directly.
        return {10.0 * fontSize * static_cast<double>(text.size()), fontSize * 20};
    }
    // What is kept back from the width before text is fitted; only Text1 has such a frame here.
    double TextInset(ElementId id) const override { return id == ElementId{Element::Text1} ? 120 : 0; }
};

} // namespace

void BoardMarkerTest::textShrinksToFitItsBox_data()
{
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("outerWidth"); // 0: as designed
    QTest::addColumn<double>("shown");      // 0: smaller than the rule's size, and fits
    // clang-format off
    QTest::newRow("a product that fits") << ElementId{Element::Label3} << "7.5" << 0.0 << 36.0;
    // Eight characters at 36 points need 2880 twips, where the three of the row above need 1080.
    QTest::newRow("a product too wide") << ElementId{Element::Label3} << "78.92544" << 0.0 << 0.0;
    QTest::newRow("a product too wide, scaled") << ElementId{Element::Label3} << "78.92544" << 19200.0 << 0.0;
    // 5 characters at 27.75 pt are 1387.5 twips: inside the 1455 of the box,
    // not inside what the field's frame leaves of it.
    QTest::newRow("the field's frame counts") << ElementId{Element::Text1} << "88.88" << 0.0 << 0.0;
    QTest::newRow("an empty field") << ElementId{Element::Text1} << "" << 0.0 << 27.75;
    // The size stops at 0.3 of the rule's, 8.325 points, even though 200 characters still need
    // 16650 twips there and do not fit.
    QTest::newRow("a text far too long") << ElementId{Element::Text1} << QString(200, '8') << 0.0 << 0.3 * 27.75;
    // The text needs 3840 twips and the cell is 615 wide, yet the size stays: fitting applies to
    // the product and the field and not to cells.
    QTest::newRow("a cell never shrinks") << ElementId{Element::Label7, 0} << "88888888" << 0.0 << 48.0;
    // clang-format on
}

void BoardMarkerTest::textShrinksToFitItsBox()
{
    QFETCH(ElementId, id);
    QFETCH(QString, text);
    QFETCH(double, outerWidth);
    QFETCH(double, shown);
    const ProportionalMeasure measure;
    Fixture f;
    f.board.SetTextMeasure(&measure);
    if (outerWidth != 0) {
        // The height keeps the width's factor: 19200 * 5 / 8 is 12000, so both are 1.5.
        f.board.Resize(outerWidth, outerWidth * 5 / 8, false);
    }
    f.board.SetText(id, text.toStdString());
    const ElementState& state = f.board.State(id);
    // A size given in the row is compared as it stands; 0 goes on to the checks below, which
    // describe the result instead of naming it.
    if (shown != 0) {
        QCOMPARE(state.shownFontSize, shown);
        return;
    }
    QVERIFY(state.shownFontSize < state.fontSize);
    // It fits, and is not set smaller than it must be.
    const double room = state.width - measure.TextInset(id);
    const double needed = measure.Measure(id, state.text, state.shownFontSize).width;
    // The lower bound leaves room for a size found in steps, but not for one that wastes more than
    // a tenth of the box.
    QVERIFY2(needed <= room && needed >= 0.9 * room,
             qPrintable(QString::number(needed) + " in " + QString::number(room)));
    // Back to a text that fits, back to the rule's size.
    f.board.SetText(id, "1");
    QCOMPARE(f.board.State(id).shownFontSize, f.board.State(id).fontSize);
}

QTEST_GUILESS_MAIN(BoardMarkerTest)
#include "BoardMarkerTest.moc"
