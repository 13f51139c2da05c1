// SPDX-License-Identifier: MIT
// libFuzzer target: random pairs of entry texts through the whole worksheet
// run (the entry and every stage, CompleteRun), once on a fresh worksheet and
// once on a worksheet kept across all inputs.
//
// Input: the multiplicand text, a NUL byte, the multiplier text (everything
// after the first NUL). Without a NUL the multiplier text is empty.
//
// The shared entry oracle (testsupport/EntryOracle.h) works the pair out on
// its own with exact decimals; the checks here work the written
// multiplication back from what the worksheet shows. Any difference, and any
// crash or sanitizer report, aborts.

#include "testsupport/EntryOracle.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetObserver.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace fomiru;
using fomiru::test::Decimal;
using fomiru::test::EntryOracle;
using fomiru::test::ReadDecimal;
using fomiru::test::SameValue;

namespace {

// The pair being checked, for the report.
std::string_view g_text1;
std::string_view g_text2;
const char* g_worksheet = "";

// Bytes outside printable ASCII, and the quote and the backslash themselves, come out as \xNN, so
// the report shows the exact input bytes on one line. A quote prints as \x22 and a line feed as
// \x0A.
void PrintEscaped(std::string_view text)
{
    std::fputc('"', stderr);
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE3 would be negative and print as \xFFFFFFE3; the
        // cast keeps it at two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputc('"', stderr);
}

// Ends the process with abort(), which libFuzzer reports as a crash and keeps the input for. Each
// text is cut to its first 200 bytes in the report.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "\nworksheet invariant broken (%s worksheet): %s\n  Text1 = ", g_worksheet, what);
    PrintEscaped(g_text1.substr(0, 200));
    std::fprintf(stderr, "\n  Text2 = ");
    PrintEscaped(g_text2.substr(0, 200));
    std::fprintf(stderr, "\n");
    std::abort();
}

void Require(bool condition, const char* what)
{
    if (!condition) {
        Fail(what);
    }
}

// Everything a worksheet holds that the board shows.
struct Snapshot {
    // Cells lie row by row in the order of kAllRows, cell 0 of each row first; markers lie in the
    // order of AllMarkers(). CellSlot and MarkerSlot compute positions in these same orders, so
    // the three must change together.
    std::vector<std::string> cells;
    std::vector<bool> markers;
    std::string productText;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Built once, on first use. A marker's position in this list is its slot in Snapshot::markers and
// in the mirror's placement vectors.
const std::vector<Marker>& AllMarkers()
{
    static const std::vector<Marker> markers = [] {
        std::vector<Marker> all;
        for (const MarkerKind kind : kAllMarkerKinds) {
            for (int i = 0; i < MarkerCount(kind); ++i) {
                all.push_back({kind, i});
            }
        }
        return all;
    }();
    return markers;
}

// The cells of the rows listed before `row`, plus the index. If the rows before it had 4 and 9
// cells, cell 2 would be slot 15. The index is not checked here; CellChanged checks it before
// calling.
std::size_t CellSlot(Row row, int index)
{
    std::size_t slot = 0;
    for (const Row r : kAllRows) {
        if (r == row) {
            break;
        }
        slot += static_cast<std::size_t>(CellCount(r));
    }
    return slot + static_cast<std::size_t>(index);
}

std::size_t MarkerSlot(Marker marker)
{
    const std::vector<Marker>& markers = AllMarkers();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (markers[i] == marker) {
            return i;
        }
    }
    // Fail does not return, so this path needs no return value.
    Fail("the observer was told of a marker that does not exist");
}

// What Take gives for an empty worksheet: empty cells, hidden markers, no product text. The cell
// count is the slot of the sum row's last cell plus one, which relies on SumRow being the last row
// in kAllRows.
Snapshot Cleared()
{
    Snapshot s;
    s.cells.resize(CellSlot(Row::SumRow, CellCount(Row::SumRow) - 1) + 1);
    s.markers.resize(AllMarkers().size());
    return s;
}

Snapshot Take(const Worksheet& ws)
{
    Snapshot s;
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            s.cells.push_back(ws.Cell(row, i));
        }
    }
    for (const Marker marker : AllMarkers()) {
        s.markers.push_back(ws.MarkerVisible(marker));
    }
    s.productText = ws.ProductText();
    return s;
}

// A view as the board is one: it knows the worksheet only from what it is
// told, and must end up showing exactly what the worksheet holds, each
// marker where the worksheet last placed it.
class MirrorObserver : public WorksheetObserver {
public:
    // Starts out cleared, so a mirror has to be attached while its worksheet is still cleared;
    // otherwise the two differ from the start.
    Snapshot shown = Cleared();
    // The starting row and places carry no meaning: PlacedAt looks at them only for a shown
    // marker, and MarkerShown sets them whenever it shows one.
    std::vector<Row> markerRow = std::vector<Row>(AllMarkers().size(), Row::SumRow);
    std::vector<int> markerPlaces = std::vector<int>(AllMarkers().size(), 0);

    void CellChanged(Row row, int index, const std::string& text) override
    {
        Require(index >= 0 && index < CellCount(row), "the observer was told of a cell outside its row");
        shown.cells[CellSlot(row, index)] = text;
    }
    void MarkerShown(Marker marker, Row row, int places) override
    {
        const std::size_t slot = MarkerSlot(marker);
        shown.markers[slot] = true;
        markerRow[slot] = row;
        markerPlaces[slot] = places;
    }
    void MarkerHidden(Marker marker) override { shown.markers[MarkerSlot(marker)] = false; }
    void ProductTextChanged(const std::string& text) override { shown.productText = text; }

    bool PlacedAt(Marker marker, Row row, int places) const
    {
        const std::size_t slot = MarkerSlot(marker);
        return shown.markers[slot] && markerRow[slot] == row && markerPlaces[slot] == places;
    }
};

// The factor row holds the digit string, its last character in cell 0, and
// nothing above it.
void CheckFactorRow(const Worksheet& ws, Row row, const std::string& digits)
{
    const auto length = static_cast<int>(digits.size());
    for (int i = 0; i < CellCount(row); ++i) {
        const std::string expected =
            i < length ? std::string(1, digits[static_cast<std::size_t>(length - 1 - i)]) : std::string();
        Require(ws.Cell(row, i) == expected, "a factor row does not hold the factor's digits");
    }
}

// Checks an accepted pair against the oracle: first the factors and their dots, then the result
// row, then the product text. Visibility is asked of the worksheet, but a marker's row and places
// are taken from the mirror, which recorded them when the marker was shown.
void CheckFinished(const Worksheet& ws, const MirrorObserver& mirror, const EntryOracle& e)
{
    const int d = e.Decimals();
    const EntryOracle::Factor& a = e.Multiplicand();
    const EntryOracle::Factor& b = e.Multiplier();
    // With one partial row that row is itself the product, and its dot and slashes stand there;
    // otherwise the product is in the sum row.
    const Row row = e.PartialRows() == 1 ? Row::PartialRow1 : Row::SumRow;
    Require(ws.DecimalsA() == a.decimals && ws.DecimalsB() == b.decimals, "wrong decimal counts");
    CheckFactorRow(ws, Row::MultiplicandRow, a.digits);
    CheckFactorRow(ws, Row::MultiplierRow, b.digits);
    Require(ws.MarkerVisible({MarkerKind::MultiplicandDot}) == a.point, "multiplicand dot shown or not");
    // The placement is required only if the factor has a point; without one, there is nothing to
    // place.
    Require(!a.point || mirror.PlacedAt({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, a.decimals),
            "multiplicand dot placed wrong");
    Require(ws.MarkerVisible({MarkerKind::MultiplierDot}) == b.point, "multiplier dot shown or not");
    Require(!b.point || mirror.PlacedAt({MarkerKind::MultiplierDot}, Row::MultiplierRow, b.decimals),
            "multiplier dot placed wrong");
    Require(ws.MarkerVisible({MarkerKind::SumRule}) == (e.PartialRows() > 1), "the rule shows the wrong row count");
    Require(ws.SingleRowResult() == ((e.PartialRows() == 1 && d > 0) ? 1 : 0), "SingleRowResult");
    Require(ws.MarkerVisible({MarkerKind::ResultDot}) == (d > 0), "result dot shown or not");
    Require(d == 0 || mirror.PlacedAt({MarkerKind::ResultDot}, row, d), "result dot placed wrong");

    // The product as the result row shows it: its digits, the point after D
    // places, the struck cells dropped.
    int highest = -1;
    // Goes from the highest cell down. Empty cells may come only before the first digit found;
    // after it, each cell down to cell 0 must hold one digit. The sums below index into these
    // cells and depend on that.
    for (int i = CellCount(row) - 1; i >= 0; --i) {
        const std::string& cell = ws.Cell(row, i);
        if (cell.empty()) {
            Require(highest < 0, "an empty cell between the highest digit and cell 0");
            continue;
        }
        Require(cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9', "a result cell that is not one digit");
        if (highest < 0) {
            highest = i;
        }
    }
    // With d decimals the ones digit is in cell d, so 0.888 needs digits up to cell 3. An entirely
    // empty row leaves highest at -1 and fails here even when d is 0.
    Require(highest >= d, "the result row has no ones place");

    int struck = 0;
    bool trailing = true;
    for (int i = 0; i < MarkerCount(MarkerKind::ZeroSlash); ++i) {
        // Stays true from cell 0 upwards until the first nonzero digit or the ones place, and
        // never turns true again. For 12.5 x 0.8 the row holds 1000 with d = 2: cells 0 and 1 must
        // be struck, while the zero in cell 2 is the ones digit and must not be.
        trailing = trailing && i < d && ws.Cell(row, i) == "0";
        const bool visible = ws.MarkerVisible({MarkerKind::ZeroSlash, i});
        Require(!visible || trailing, "a struck cell that is not a trailing zero of the decimal part");
        Require(visible || !trailing, "a trailing zero of the decimal part that is not struck");
        Require(!visible || mirror.PlacedAt({MarkerKind::ZeroSlash, i}, row, 0), "a slash placed on a wrong row");
        struck += visible ? 1 : 0;
    }
    // The struck cells are an unbroken run from cell 0, so leaving them out takes the same number
    // of decimals away and keeps the value. In the example above, two of two decimals go and the
    // mantissa is 10.
    Decimal shown{0, d - struck};
    for (int i = highest; i >= struck; --i) {
        shown.mantissa = shown.mantissa * 10 + (ws.Cell(row, i)[0] - '0');
    }
    Require(SameValue(shown, e.Product()), "the worksheet shows a wrong product");

    // The product text says the same.
    const std::string& text = ws.ProductText();
    Require(!text.empty() && text.size() <= 16 && text.front() != '.', "product text form");
    Require(text.find_first_not_of("0123456789.") == std::string::npos, "product text characters");
    // Also holds for a text with no point, where both searches return npos.
    Require(text.find('.') == text.rfind('.'), "product text with two points");
    const std::optional<Decimal> read = ReadDecimal(text);
    Require(read && SameValue(*read, e.Product()), "the product text is not the exact product");
}

void CheckRun(Worksheet& ws, const MirrorObserver& mirror, std::string_view text1, std::string_view text2)
{
    // Taken before the run, because an empty field must leave the worksheet as it was; on the
    // reused worksheet that is the result of an earlier input. The decimal counts and
    // SingleRowResult are not part of a Snapshot and are kept separately.
    const Snapshot before = Take(ws);
    const int decimalsA = ws.DecimalsA();
    const int decimalsB = ws.DecimalsB();
    const int singleRow = ws.SingleRowResult();
    const EntryOracle e(text1, text2);

    const EntryOutcome outcome = CompleteRun(ws, text1, text2);
    Require(outcome == e.Expected(), "the entry's outcome differs from the rules");
    switch (outcome) {
    case EntryOutcome::MultiplicandMissing:
    case EntryOutcome::MultiplierMissing:
        Require(Take(ws) == before && ws.DecimalsA() == decimalsA && ws.DecimalsB() == decimalsB &&
                    ws.SingleRowResult() == singleRow,
                "an empty field changed the worksheet");
        break;
    case EntryOutcome::Refused:
        Require(Take(ws) == Cleared() && ws.SingleRowResult() == 0, "a refused pair left the worksheet not cleared");
        break;
    case EntryOutcome::Accepted:
        CheckFinished(ws, mirror, e);
        break;
    }
    // Checked after every outcome, so a change that reached the worksheet without a matching
    // notification fails even where the worksheet itself is right.
    Require(mirror.shown == Take(ws), "the observer was not told of every change");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    // Without a NUL, nul is npos and substr takes the whole input. Both views point into data and
    // are valid only during this call.
    g_text1 = input.substr(0, nul);
    // The test for npos is needed: npos + 1 wraps to 0, and the second text would be the whole
    // input again. Later NUL bytes stay inside the second text.
    g_text2 = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

    {
        g_worksheet = "fresh";
        Worksheet ws;
        MirrorObserver mirror;
        ws.SetObserver(&mirror);
        Require(Take(ws) == Cleared() && ws.SingleRowResult() == 0, "a new worksheet is not cleared");
        CheckRun(ws, mirror, g_text1, g_text2);
    }
    {
        // Kept across inputs, as the window keeps its one worksheet.
        g_worksheet = "reused";
        // Declared before the worksheet, so it exists when the worksheet's initializer takes its
        // address and is destroyed after it. Both have to be static: a new mirror beside the kept
        // worksheet would start cleared and not match what an earlier input left.
        static MirrorObserver mirror;
        static Worksheet ws = [] {
            Worksheet w;
            w.SetObserver(&mirror);
            return w;
        }();
        CheckRun(ws, mirror, g_text1, g_text2);
    }
    return 0;
}
