// SPDX-License-Identifier: MIT
// The board's geometry at design, after the resize rule at the design size
// and when enlarged, against the layout tables written out by hand; the
// layout the other geometry tests compute from the board's tables against
// the same, and that the hand-written tables leave no element out; the scale
// factors, edge anchors and the minimum size, at and above which no control
// covers another or the product.

#include "board/Board.h"
#include "board/ElementDesign.h"
#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "testsupport/LayoutTables.h"
#include "worksheet/Worksheet.h"

#include <QMap>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace fomiru;
using namespace fomiru::layout;

namespace {

// Holds the board's geometry against tables of expected numbers. Each function ending in _data
// lays out rows, and the function of the same name then runs once per row: it builds its own
// worksheet and board, resizes the board to the row's outer size and compares the state of one
// element or a few. Expected values start from the hand-written tables in fomiru::layout,
// multiplied by scale factors given in the rows, so an error in the board's own tables cannot hide
// in both sides. The last tests compare the tables with each other and need no board. Sizes and
// positions are in twips, 15 to a pixel.
struct Size {
    double width;
    double height;
};

} // namespace

// The macro specialises a Qt template and has to stand outside every namespace, which is why the
// unnamed namespace is closed above and opened again below. The two types travel through addColumn
// and QFETCH.
Q_DECLARE_METATYPE(fomiru::ElementId)
Q_DECLARE_METATYPE(Size)

namespace {

// The scale factors are single precision: a relative tolerance on the
// product of a float and a table value.
bool Close(double actual, double expected)
{
    // The tolerance is relative above 1 and absolute below it: an expected 14685 may be off by
    // about 0.015 twips, while an expected 0 still gets 1e-6 instead of demanding an exact match.
    return std::abs(actual - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
}

// Serves any table whose rows have an id, here Expected and ExpectedLine. The result points into
// the vector passed in, so that vector has to outlive it; an id that is not there gives null, and
// of two equal ids the first wins.
template <typename Row> const Row* Find(const std::vector<Row>& rows, ElementId id)
{
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return at == rows.end() ? nullptr : &*at;
}

// Writes one test row for each member of each control array in the resize table. The font has a
// factor of its own because it follows the smaller of the two scales: the wide and low case passes
// 2, 0.55 and 0.55. The tag keeps row names apart when the same member is added for several sizes.
void AddBoxRows(const char* tag, Size outer, double sx, double sy, double fs)
{
    for (const Box& box : kResizeBoxes) {
        for (int i = 0; i < box.count; ++i) {
            const ElementId id{box.element, i};
            // Label1 keeps its left and top at every scale, while its width, height and font are
            // still multiplied like the others.
            const bool fixed = box.element == Element::Label1;
            // The step between members is scaled along with the start, so the gaps of a control
            // array grow with the board.
            const double left = fixed ? box.left : sx * (box.left + box.step * i);
            const double top = fixed ? box.top : sy * box.top;
            // The values have to be streamed in the order of the columns in scaledGeometry_data,
            // type by type.
            QTest::addRow("%s %s", tag, ElementName(id).c_str())
                << outer << id << left << top << sx * box.width << sy * box.height << fs * box.font;
        }
    }
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data
// first, to fill the rows of its namesake. A test added below without its declaration here would
// never run.
class BoardLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void designGeometry_data();
    void designGeometry();
    void scaledGeometry_data();
    void scaledGeometry();
    void lines_data();
    void lines();
    void designState();
    void scaleFactors_data();
    void scaleFactors();
    void edgeAnchors_data();
    void edgeAnchors();
    void minimumSize_data();
    void minimumSize();
    void noControlCoversAnother_data();
    void noControlCoversAnother();
    void minimisedKeepsLayout();
    void layoutDependsOnlyOnSize();
    void everyMemberHasADesign();
    void handTablesNameEveryMember();
    void computedLayoutIsTheHandLayout_data();
    void computedLayoutIsTheHandLayout();
};

void BoardLayoutTest::designGeometry_data()
{
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("font");
    // One table entry stands for a whole control array: member i lies step * i to the right of the
    // first and shares its top, size and font.
    for (const Box& box : kDesignBoxes) {
        for (int i = 0; i < box.count; ++i) {
            const ElementId id{box.element, i};
            QTest::addRow("%s", ElementName(id).c_str())
                << id << box.left + box.step * i << box.top << box.width << box.height << box.font;
        }
    }
    // These members are listed one by one with their full id, so there is no step to apply.
    for (const Expected& member : kFrameMembers) {
        QTest::addRow("%s", ElementName(member.id).c_str())
            << member.id << member.left << member.top << member.width << member.height << member.font;
    }
}

void BoardLayoutTest::designGeometry()
{
    QFETCH(ElementId, id);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, font);
    Worksheet worksheet;
    // The board is const and never resized here, so what is compared is the state its constructor
    // leaves.
    const Board board(worksheet);
    const ElementState& state = board.State(id);
    QCOMPARE(state.left, left);
    QCOMPARE(state.top, top);
    QCOMPARE(state.width, width);
    QCOMPARE(state.height, height);
    QCOMPARE(state.fontSize, font);
}

void BoardLayoutTest::scaledGeometry_data()
{
    QTest::addColumn<Size>("outer");
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("font");
    // At the design size the rule already applies its own table (Text1 615
    // high, 28-point arrows), unscaled.
    AddBoxRows("design", {12795, 7995}, 1, 1, 1);
    // The factors are the outer width over 12800 and the outer height over 8000: 19200 / 12800 and
    // 12000 / 8000 both give 1.5.
    AddBoxRows("enlarged", {19200, 12000}, 1.5, 1.5, 1.5);
    // 25600 / 12800 is 2 and 4400 / 8000 is 0.55; the font takes the smaller, so that text grows
    // no faster than the height allows.
    AddBoxRows("wide and low", {25600, 4400}, 2, 0.55, 0.55);
}

void BoardLayoutTest::scaledGeometry()
{
    QFETCH(Size, outer);
    QFETCH(ElementId, id);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, font);
    Worksheet worksheet;
    Board board(worksheet);
    // Resize answers with a larger size when it is given one below the minimum. No answer means
    // that it accepted the size and laid the board out, without which the comparisons below would
    // read the old geometry.
    QVERIFY(!board.Resize(outer.width, outer.height, false));
    const ElementState& state = board.State(id);
    QVERIFY2(Close(state.left, left), QByteArray::number(state.left));
    QVERIFY2(Close(state.top, top), QByteArray::number(state.top));
    QVERIFY2(Close(state.width, width), QByteArray::number(state.width));
    QVERIFY2(Close(state.height, height), QByteArray::number(state.height));
    QVERIFY2(Close(state.fontSize, font), QByteArray::number(state.fontSize));
}

void BoardLayoutTest::lines_data()
{
    QTest::addColumn<Size>("outer");
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<int>("width");
    const struct {
        const char* tag;
        Size outer;
        double sx, sy;
        // The expected pixel widths of lines drawn 3 and 5 wide at design. They follow the smaller
        // factor, as the fonts do: in the wide and low case 0.55 and not 2.
        int ruleWidth, slashWidth;
    } cases[] = {
        {"design", {12795, 7995}, 1, 1, 3, 5},
        // 4.5 and 7.5 pixels round to the even neighbours.
        {"enlarged", {19200, 12000}, 1.5, 1.5, 4, 8},
        // 1.65 and 2.75 pixels.
        {"wide and low", {25600, 4400}, 2, 0.55, 2, 3},
    };
    for (const auto& c : cases) {
        for (const Segment& line : kLines) {
            for (int i = 0; i < line.count; ++i) {
                const ElementId id{line.element, i};
                // Both ends of a line shift by the same amount, so each member of the array is a
                // copy of the first, moved sideways.
                const double shift = line.step * i;
                QTest::addRow("%s %s", c.tag, ElementName(id).c_str())
                    << c.outer << id << c.sx * (line.x1 + shift) << c.sy * line.y1 << c.sx * (line.x2 + shift)
                    << c.sy * line.y2 << (line.width == 3 ? c.ruleWidth : c.slashWidth);
            }
        }
    }
}

void BoardLayoutTest::lines()
{
    QFETCH(Size, outer);
    QFETCH(ElementId, id);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(int, width);
    Worksheet worksheet;
    Board board(worksheet);
    // Read before the resize, to pin the design widths that the expected ones are derived from: 5
    // for Line2 and 3 for the other lines.
    const ElementState design = board.State(id);
    QCOMPARE(design.lineWidth, id.element == Element::Line2 ? 5 : 3);
    board.Resize(outer.width, outer.height, false);
    const ElementState& state = board.State(id);
    QVERIFY2(Close(state.x1, x1), QByteArray::number(state.x1));
    QVERIFY2(Close(state.y1, y1), QByteArray::number(state.y1));
    QVERIFY2(Close(state.x2, x2), QByteArray::number(state.x2));
    QVERIFY2(Close(state.y2, y2), QByteArray::number(state.y2));
    QCOMPARE(state.lineWidth, width);
    // The lines the window's and the page's tests expect, computed from the
    // board's tables, are these too.
    const std::vector<ExpectedLine> computed = LinesAt(outer.width, outer.height);
    const ExpectedLine* line = Find(computed, id);
    // A failing QVERIFY returns from the test, so the null pointer is never followed below.
    QVERIFY(line != nullptr);
    QVERIFY2(Close(line->x1, x1), QByteArray::number(line->x1));
    QVERIFY2(Close(line->y1, y1), QByteArray::number(line->y1));
    QVERIFY2(Close(line->x2, x2), QByteArray::number(line->x2));
    QVERIFY2(Close(line->y2, y2), QByteArray::number(line->y2));
    QCOMPARE(line->width, width);
}

void BoardLayoutTest::designState()
{
    Worksheet worksheet;
    const Board board(worksheet);
    // Board text is UTF-8 in a std::string; as a QString a mismatch is printed readably, arrows
    // and kana included.
    const auto text = [&](ElementId id) { return QString::fromStdString(board.Text(id)); };
    // Placeholders until start-up blanks them.
    QCOMPARE(text(Board::CellElement(Row::SumRow, 6)), QString::fromUtf8("8"));
    // Cells count from the right, so the 0.888 of Text2 has its leading 0 in cell 3 and the first
    // 8 after the point in cell 2.
    QCOMPARE(text(Board::CellElement(Row::MultiplierRow, 2)), QString::fromUtf8("8"));
    QCOMPARE(text(Board::CellElement(Row::MultiplierRow, 3)), QString::fromUtf8("0"));
    QCOMPARE(text({Element::Label3}), QString::fromUtf8("78.92544"));
    QCOMPARE(text({Element::Text2}), QString::fromUtf8("0.888"));
    QCOMPARE(text({Element::Label17, 3}), QString::fromUtf8("→"));
    QCOMPARE(text({Element::Label19, 5}), QString::fromUtf8("←"));
    QCOMPARE(text({Element::Form1}), QString::fromUtf8("【 ふぉみる 】  by t.Mirune"));
    QVERIFY(board.Checked({Element::Option1, 0}));
    QVERIFY(!board.Checked({Element::Option1, 1}));
    QVERIFY(board.Visible({Element::Shape10}));
    QVERIFY(board.Enabled({Element::Command5}));
    QCOMPARE(board.ScaleX(), 1.0F);
    QCOMPARE(board.FontScale(), 1.0F);
}

// Scaling depends on the width alone being beyond the design: up to 12795 all three factors stay 1
// whatever the height, and beyond it each axis gets its own factor and the font the smaller one.
void BoardLayoutTest::scaleFactors_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<float>("scaleX");
    QTest::addColumn<float>("scaleY");
    QTest::addColumn<float>("fontScale");
    // clang-format off
    QTest::newRow("design") << 12795.0 << 7995.0 << 1.0F << 1.0F << 1.0F;
    // The height alone switches nothing on: 12000 would be 1.5 by the division, but at the design
    // width the factor stays 1.
    QTest::newRow("design width, taller") << 12795.0 << 12000.0 << 1.0F << 1.0F << 1.0F;
    QTest::newRow("design width, lower") << 12795.0 << 4400.0 << 1.0F << 1.0F << 1.0F;
    // The first width that scales. The divisors are 12800 and 8000 and not the design size, so the
    // factors here lie slightly below 1: 12796 / 12800 is 0.9996875 and 7995 / 8000 is 0.999375,
    // which the font takes as the smaller.
    QTest::newRow("one twip wider") << 12796.0 << 7995.0 << float(12796.0 / 12800)
                                    << float(7995.0 / 8000) << float(7995.0 / 8000);
    QTest::newRow("enlarged") << 19200.0 << 12000.0 << 1.5F << 1.5F << 1.5F;
    QTest::newRow("wide and low") << 25600.0 << 4400.0 << 2.0F << 0.55F << 0.55F;
    // The counterpart of the row above, with the width as the smaller factor: 16000 / 12800 is
    // 1.25 and 16000 / 8000 is 2.
    QTest::newRow("narrow and tall") << 16000.0 << 16000.0 << 1.25F << 2.0F << 1.25F;
    // clang-format on
}

void BoardLayoutTest::scaleFactors()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(float, scaleX);
    QFETCH(float, scaleY);
    QFETCH(float, fontScale);
    Worksheet worksheet;
    Board board(worksheet);
    board.Resize(19200, 12000, false); // an earlier layout must not matter
    board.Resize(width, height, false);
    QCOMPARE(board.ScaleX(), scaleX);
    QCOMPARE(board.ScaleY(), scaleY);
    QCOMPARE(board.FontScale(), fontScale);
}

// Command3 keeps its distance from the right and bottom edges: 12795 - 8280 is 4515 and 7995 -
// 6600 is 1395, and at 19200 x 12000 the same distances give 14685 and 10605.
void BoardLayoutTest::edgeAnchors_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("command3Left");
    QTest::addColumn<double>("command3Top");
    // clang-format off
    QTest::newRow("design") << 12795.0 << 7995.0 << 8280.0 << 6600.0;
    QTest::newRow("one twip wider") << 12796.0 << 7995.0 << 8281.0 << 6600.0;
    // The left stays at 8280 here, while the top follows the height up to 3005, which is the
    // minimum height less 1395.
    QTest::newRow("minimum") << layout::kMinimumWidth << layout::kMinimumHeight << 8280.0 << 3005.0;
    QTest::newRow("taller only") << 12795.0 << 12000.0 << 8280.0 << 10605.0;
    QTest::newRow("enlarged") << 19200.0 << 12000.0 << 14685.0 << 10605.0;
    // clang-format on
}

void BoardLayoutTest::edgeAnchors()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, command3Left);
    QFETCH(double, command3Top);
    Worksheet worksheet;
    Board board(worksheet);
    board.Resize(width, height, false);
    QCOMPARE(board.State({Element::Command3}).left, command3Left);
    QCOMPARE(board.State({Element::Command3}).top, command3Top);
    // These four hang on the right edge by a fixed distance at every width, unscaled: Command2 is
    // at 11040 in the design and at 17445 when the window is 19200 wide.
    QCOMPARE(board.State({Element::Command2}).left, width - 1755);
    QCOMPARE(board.State({Element::Frame1}).left, width - 1875);
    QCOMPARE(board.State({Element::Command4}).left, width - 1515);
    QCOMPARE(board.State({Element::Command5}).left, width - 1875);
    // Only moved: their tops, sizes and fonts stay at design.
    for (const Element e :
         {Element::Command2, Element::Frame1, Element::Command4, Element::Command5, Element::Command3}) {
        const ElementState& state = board.State({e});
        const ElementDesign& design = DesignOf({e});
        // Command3 also follows the bottom edge, so its top is not the design's; it was compared
        // with its own column above.
        if (e != Element::Command3) {
            QCOMPARE(state.top, design.top);
        }
        QCOMPARE(state.width, design.width);
        QCOMPARE(state.height, design.height);
        QCOMPARE(state.fontSize, design.fontSize);
    }
    // A radio button's left is counted from its frame, so it stays the same when the frame moves
    // with the edge.
    QCOMPARE(board.State({Element::Option1, 1}).left, 240.0);
}

void BoardLayoutTest::minimumSize_data()
{
    QTest::addColumn<Size>("start");
    // The sizes the board asks for, flattened into one list in the order it asks. An empty list
    // means that the starting size is accepted at once.
    QTest::addColumn<std::vector<double>>("requests"); // width, height, width, height...
    // clang-format off
    constexpr double W = layout::kMinimumWidth;
    constexpr double H = layout::kMinimumHeight;
    QTest::newRow("one twip narrow") << Size{W - 1, 7995} << std::vector<double>{W, 7995};
    QTest::newRow("one twip low") << Size{12795, H - 1} << std::vector<double>{12795, H};
    // One call corrects one dimension: 9000 x 4000 is first answered with the minimum width and
    // the height as it was, and only the next call raises the height.
    QTest::newRow("too small both ways, width first")
        << Size{9000, 4000} << std::vector<double>{W, 4000, W, H};
    // 683 x 328 pixels of client area, where "クリア" would cover "次へ".
    QTest::newRow("half a laptop's screen") << Size{10485, 5490} << std::vector<double>{W, 5490};
    QTest::newRow("at the minimum") << Size{W, H} << std::vector<double>{};
    // clang-format on
}

// Plays the part of the window: it grants each size the board asks for and reports it back, until
// the board asks for nothing more.
void BoardLayoutTest::minimumSize()
{
    QFETCH(Size, start);
    QFETCH(std::vector<double>, requests);
    Worksheet worksheet;
    Board board(worksheet);
    // Starts from a scaled layout, so that a pass which wrongly lays out the board at the small
    // size would show up as a change from 1.5.
    board.Resize(19200, 12000, false);
    // A copy, because the comparison in the loop needs the state from before the resizes.
    const ElementState before = board.State({Element::Command3});

    // Each correction is a size change that runs the rule again.
    std::vector<double> made;
    Size size = start;
    while (const auto request = board.Resize(size.width, size.height, false)) {
        made.push_back(request->width);
        made.push_back(request->height);
        // A corrected pass leaves the layout alone.
        QCOMPARE(board.ScaleX(), 1.5F);
        QVERIFY(board.State({Element::Command3}) == before);
        size = {request->width, request->height};
        // Four numbers are two corrections, one for each dimension. A board that kept asking would
        // otherwise hold the loop for ever.
        QVERIFY(made.size() <= 4);
    }
    QCOMPARE(made, requests);
    QVERIFY(size.width >= layout::kMinimumWidth && size.height >= layout::kMinimumHeight);
    // The board works its minimum out from its tables; the tests have it by hand.
    QCOMPARE(window::kMinimumWidth, layout::kMinimumWidth);
    QCOMPARE(window::kMinimumHeight, layout::kMinimumHeight);
    // The accepted pass did lay the board out: none of the final widths is beyond the design, so
    // the 1.5 from the start has to be gone.
    QCOMPARE(board.ScaleX(), 1.0F);
}

void BoardLayoutTest::noControlCoversAnother_data()
{
    // Heights from the board's minimum up, each at every width in whole
    // pixels from its minimum to the design width, where the edges move the
    // right-hand buttons and "クリア" over the still board, and at widths
    // beyond it up to four times the design, where the board scales.
    QTest::addColumn<double>("height");
    // The last height, 31980, is four times the design's 7995, to match the widest width in the
    // test.
    for (const double height : {window::kMinimumHeight, 5490.0, 6900.0, 7995.0, 12000.0, 16770.0, 31980.0}) {
        QTest::addRow("%g high", height) << height;
    }
}

void BoardLayoutTest::noControlCoversAnother()
{
    QFETCH(double, height);
    // Hides the table type of the same name inside this function. It holds edges in the form's
    // coordinates instead of sizes, which makes the overlap test four comparisons.
    struct Box {
        ElementId id;
        double left, top, right, bottom;
    };
    // What a pupil presses, a radio button where it stands in its frame, and
    // the product.
    std::vector<ElementId> pressed(std::begin(kPressed), std::end(kPressed));
    pressed.push_back(role::kProduct);
    std::vector<double> widths;
    for (int pixels = 0; window::kMinimumWidth + 15 * pixels <= window::kDesignWidth; ++pixels) {
        widths.push_back(window::kMinimumWidth + 15 * pixels);
    }
    // Starts one twip beyond the design width, the first that scales, and goes on in steps of ten
    // pixels. The list as a whole stays in ascending order, which the record of meetings below
    // relies on.
    for (int steps = 0; window::kDesignWidth + 1 + 150 * steps <= 4 * window::kDesignWidth; ++steps) {
        widths.push_back(window::kDesignWidth + 1 + 150 * steps);
    }
    Worksheet worksheet;
    Board board(worksheet);
    // Each pair that meets, with the least and the greatest width it meets at.
    QMap<QString, std::pair<double, double>> met;
    for (const double width : widths) {
        QVERIFY(!board.Resize(width, height, false));
        std::vector<Box> boxes;
        for (const ElementId id : pressed) {
            const ElementState& state = board.State(id);
            // An element whose parent is not the form has its position counted from that parent,
            // so the parent's own position is added. This resolves one level: a parent is taken to
            // stand directly on the form.
            const ElementId parent{DesignOf(id).parent};
            const double left = state.left + (parent.element == Element::Form1 ? 0 : board.State(parent).left);
            const double top = state.top + (parent.element == Element::Form1 ? 0 : board.State(parent).top);
            boxes.push_back({id, left, top, left + state.width, top + state.height});
        }
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const Box& x = boxes[a];
                const Box& y = boxes[b];
                // An element lies within the one that holds it, which is no overlap. Only the
                // earlier of the two is tried as the holder, so in the list a holder has to come
                // before what it holds.
                const bool holds = DesignOf(y.id).parent == x.id.element;
                // The comparisons are strict, so boxes that only share an edge do not meet: one
                // ending at 8280 and another starting at 8280 pass.
                if (!holds && x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom) {
                    const QString pair = QString::fromStdString(ElementName(x.id) + " and " + ElementName(y.id));
                    // Inserting replaces the old entry but keeps its first width. A pair that
                    // meets at 12000 and 12015 is stored as 12000 to 12000 and then as 12000 to
                    // 12015.
                    met.insert(pair, {met.value(pair, {width, width}).first, width});
                }
            }
        }
    }
    // The pairs are gathered over all widths and reported in one message, because the range of
    // widths says more about the cause than the first failure would.
    QStringList wrong;
    for (auto at = met.cbegin(); at != met.cend(); ++at) {
        wrong << at.key() + QStringLiteral(" from %1 to %2 wide").arg(at->first).arg(at->second);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("overlap: ") + wrong.join(QStringLiteral(", "))));
}

void BoardLayoutTest::minimisedKeepsLayout()
{
    Worksheet worksheet;
    Board board(worksheet);
    board.Resize(19200, 12000, false);
    // A minimised window reports whatever its icon measures.
    QVERIFY(!board.Resize(3000, 500, true));
    QCOMPARE(board.ScaleY(), 1.5F);
    QCOMPARE(board.State({Element::Command3}).left, 14685.0);
    QCOMPARE(board.State({Element::Label11, 0}).left, 9900.0);
}

// Two boards reach 14000 x 9000, one directly and one by way of a wide and low layout and an
// unscaled one. Equal states show that each resize starts from the tables and not from the
// geometry before it, so rounding cannot build up. Both share a worksheet, so its contents cannot
// make them differ.
void BoardLayoutTest::layoutDependsOnlyOnSize()
{
    Worksheet worksheet;
    Board fresh(worksheet);
    fresh.Resize(14000, 9000, false);
    Board resized(worksheet);
    resized.Resize(25600, 4400, false);
    resized.Resize(layout::kMinimumWidth, 16000, false);
    resized.Resize(14000, 9000, false);
    for (const ElementId id : kAllMembers) {
        QVERIFY2(fresh.State(id) == resized.State(id), ElementName(id).c_str());
    }
}

void BoardLayoutTest::everyMemberHasADesign()
{
    for (const ElementId id : kAllMembers) {
        const ElementDesign& design = DesignOf(id);
        QVERIFY2(design.element == id.element, ElementName(id).c_str());
        const bool hasBox = design.width > 0 && design.height > 0;
        const bool hasSegment = design.x1 != design.x2 || design.y1 != design.y2;
        // Exactly one of the two has to hold: an element is either a box with an area or a line
        // with two different ends, and an entry with both or neither fails.
        QVERIFY2(hasBox != hasSegment, ElementName(id).c_str());
    }
    // No member is covered twice.
    for (std::size_t a = 0; a < kElementDesigns.size(); ++a) {
        for (std::size_t b = a + 1; b < kElementDesigns.size(); ++b) {
            const ElementDesign& x = kElementDesigns[a];
            const ElementDesign& y = kElementDesigns[b];
            // Each entry covers members first up to, but not including, first + count: with first
            // 0 and count 6 the next entry for that element may start at 6. Overlapping ranges
            // would give a member two designs.
            QVERIFY(x.element != y.element || x.first + x.count <= y.first || y.first + y.count <= x.first);
        }
    }
}

void BoardLayoutTest::handTablesNameEveryMember()
{
    // Where the hand-written tables name each member: at design, and in the
    // layout at any size (the lines in both).
    std::vector<ElementId> atDesign;
    std::vector<ElementId> resized;
    for (const Box& box : kDesignBoxes) {
        for (int i = 0; i < box.count; ++i) {
            atDesign.push_back({box.element, i});
        }
    }
    for (const Expected& member : kFrameMembers) {
        atDesign.push_back(member.id);
    }
    for (const Expected& member : HandLayoutAt(window::kDesignWidth, window::kDesignHeight)) {
        resized.push_back(member.id);
    }
    for (const Segment& line : kLines) {
        for (int i = 0; i < line.count; ++i) {
            atDesign.push_back({line.element, i});
            resized.push_back({line.element, i});
        }
    }
    QStringList missing;
    for (const ElementId id : kAllMembers) {
        // The window itself has a design but no row in the hand-written tables.
        if (DesignOf(id).kind == ElementKind::Window) {
            continue;
        }
        const auto named = [&](const std::vector<ElementId>& ids) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        if (!named(atDesign)) {
            missing << QString::fromStdString(ElementName(id) + " at design");
        }
        if (!named(resized)) {
            missing << QString::fromStdString(ElementName(id) + " resized");
        }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable("not in the hand-written layout tables (testsupport/LayoutTables.h): " + missing.join(", ")));
}

void BoardLayoutTest::computedLayoutIsTheHandLayout_data()
{
    QTest::addColumn<Size>("outer");
    // The sizes the geometry tests of the window and of the page use, and
    // the edges of the rule.
    QTest::newRow("design") << Size{12795, 7995};
    QTest::newRow("one twip wider") << Size{12796, 7995};
    QTest::newRow("enlarged") << Size{19200, 12000};
    // At 15 twips a pixel 1280 x 800 is 19200 x 12000; the outer size is 240 wider and 570 higher
    // than that.
    QTest::newRow("page at 1280 x 800") << Size{19440, 12570};
    QTest::newRow("wide and low") << Size{25600, 4400};
    QTest::newRow("narrow and tall") << Size{16000, 16000};
    QTest::newRow("minimum") << Size{layout::kMinimumWidth, layout::kMinimumHeight};
}

// Compares in both directions: each computed member has to be in the hand-written layout with the
// same numbers, and each hand-written one has to be among the computed. Either loop alone would
// miss members that only one side has.
void BoardLayoutTest::computedLayoutIsTheHandLayout()
{
    QFETCH(Size, outer);
    const std::vector<Expected> hand = HandLayoutAt(outer.width, outer.height);
    const std::vector<Expected> computed = LayoutAt(outer.width, outer.height);
    for (const Expected& member : computed) {
        const std::string name = ElementName(member.id);
        const Expected* written = Find(hand, member.id);
        QVERIFY2(written != nullptr, (name + " is in no hand-written layout table").c_str());
        // Each number travels with its name, so that a failure says which of the five differs and
        // gives both values.
        for (const auto& [what, a, b] :
             {std::tuple{"left", member.left, written->left}, std::tuple{"top", member.top, written->top},
              std::tuple{"width", member.width, written->width}, std::tuple{"height", member.height, written->height},
              std::tuple{"font", member.font, written->font}}) {
            QVERIFY2(Close(a, b),
                     (name + " " + what + ": " + std::to_string(a) + ", by hand " + std::to_string(b)).c_str());
        }
    }
    for (const Expected& written : hand) {
        QVERIFY2(Find(computed, written.id) != nullptr, ElementName(written.id).c_str());
    }
    // Unscaled, the lines are the design's, exactly.
    const std::vector<ExpectedLine> lines = LinesAt(outer.width, outer.height);
    // Counts the members of the hand-written lines while the loop finds each of them.
    std::size_t written = 0;
    for (const Segment& segment : kLines) {
        for (int i = 0; i < segment.count; ++i, ++written) {
            const ElementId id{segment.element, i};
            const ExpectedLine* line = Find(lines, id);
            QVERIFY2(line != nullptr, ElementName(id).c_str());
            // Up to the design width the factors are exactly 1, so no tolerance for single
            // precision is needed. Beyond it this test asks only that the line exists; the numbers
            // are compared in lines().
            if (outer.width <= window::kDesignWidth) {
                const double shift = segment.step * i;
                QCOMPARE(line->x1, segment.x1 + shift);
                QCOMPARE(line->y1, segment.y1);
                QCOMPARE(line->x2, segment.x2 + shift);
                QCOMPARE(line->y2, segment.y2);
                QCOMPARE(line->width, segment.width);
            }
        }
    }
    // Each hand-written line has been found, so an equal count leaves no room for a computed line
    // that the hand-written table lacks.
    QCOMPARE(lines.size(), written);
}

QTEST_GUILESS_MAIN(BoardLayoutTest)
#include "BoardLayoutTest.moc"
