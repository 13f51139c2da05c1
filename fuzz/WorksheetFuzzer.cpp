// libFuzzer target: random pairs of entry texts through the whole worksheet
// run (the entry and every stage, CompleteRun), once on a fresh worksheet and
// once on a worksheet kept across all inputs.
//
// Input: the multiplicand text, a NUL byte, the multiplier text (everything
// after the first NUL). Without a NUL the multiplier text is empty.
//
// The oracle works the pair out on its own, from the rules of the entry and
// the written multiplication, with exact integer arithmetic: full-width digits and points count as digits and points; a
// factor is digits with at most one point and at least one digit; a
// multiplier typed from its point gets a 0 in front; the length rules; more
// than six decimal places in the product is refused. Any difference, and any
// crash or sanitizer report, aborts.

#include "worksheet/OperandEntry.h"
#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetObserver.h"
#include "worksheet/tests/ExactDecimal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace fomiru;
using fomiru::test::Decimal;
using fomiru::test::SameValue;

namespace {

std::int64_t Power10(int exponent)
{
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// value < 10^-exponent
bool Below(Decimal d, int exponent) { return d.mantissa * Power10(exponent) < Power10(d.scale); }

// The pair being checked, for the report.
std::string_view g_text1;
std::string_view g_text2;
const char* g_worksheet = "";

void PrintEscaped(std::string_view text)
{
    std::fputc('"', stderr);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputc('"', stderr);
}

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

// Full-width digits U+FF10..U+FF19 (EF BC 90..99) and the full-width point
// U+FF0E (EF BC 8E) as their ASCII forms.
std::string Narrow(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 2) == "\xEF\xBC" && i + 2 < text.size()) {
            const auto third = static_cast<unsigned char>(text[i + 2]);
            if (third >= 0x90 && third <= 0x99) {
                out += static_cast<char>('0' + (third - 0x90));
                i += 3;
                continue;
            }
            if (third == 0x8E) {
                out += '.';
                i += 3;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

// A factor: digits with at most one point and at least one digit.
bool Usable(const std::string& text)
{
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

struct Factor {
    std::string digits; // the text without its point
    int decimals = 0;
    bool point = false;
    Decimal value;
};

// Only for usable texts.
Factor Read(const std::string& text)
{
    Factor factor;
    for (const char c : text) {
        if (c == '.') {
            factor.point = true;
            continue;
        }
        factor.digits += c;
        factor.value.mantissa = factor.value.mantissa * 10 + (c - '0');
        if (factor.point) {
            ++factor.decimals;
        }
    }
    factor.value.scale = factor.decimals;
    return factor;
}

struct Expected {
    EntryOutcome outcome = EntryOutcome::Refused;
    Factor a;
    Factor b;
    int decimals = 0; // D
    int partialRows = 0;
    Decimal product;
};

Expected Classify(std::string_view text1, std::string_view text2)
{
    Expected e;
    if (text1.empty()) {
        e.outcome = EntryOutcome::MultiplicandMissing;
        return e;
    }
    if (text2.empty()) {
        e.outcome = EntryOutcome::MultiplierMissing;
        return e;
    }
    e.outcome = EntryOutcome::Refused;
    const std::string a = Narrow(text1);
    if (!Usable(a) || a.size() > (a.find('.') == std::string::npos ? 4U : 5U)) {
        return e;
    }
    std::string b = Narrow(text2);
    if (!Usable(b)) {
        return e;
    }
    if (b.front() == '.') {
        b.insert(b.begin(), '0');
    }
    const std::size_t point = b.find('.');
    const bool belowOne = point != std::string::npos && b.find_first_not_of('0') == point;
    if (point == std::string::npos ? b.size() > 3 : b.size() > 5 || (b.size() == 5 && !belowOne)) {
        return e;
    }
    e.a = Read(a);
    e.b = Read(b);
    e.decimals = e.a.decimals + e.b.decimals;
    if (e.decimals > 6) {
        return e;
    }
    e.outcome = EntryOutcome::Accepted;

    // The number of partial rows, on the exact value of the multiplier.
    const std::size_t m = e.b.digits.size();
    const Decimal v = e.b.value;
    if (m == 1 || (m == 2 && Below(v, 0)) || (m == 3 && Below(v, 1)) || (m == 4 && Below(v, 2))) {
        e.partialRows = 1;
    } else if (m == 2 || (m == 3 && Below(v, 0))) {
        e.partialRows = 2;
    } else {
        e.partialRows = 3;
    }
    e.product = {e.a.value.mantissa * e.b.value.mantissa, e.decimals};
    return e;
}

// Everything a worksheet holds that the board shows.
struct Snapshot {
    std::vector<std::string> cells;
    std::vector<bool> markers;
    std::string productText;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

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
    Fail("the observer was told of a marker that does not exist");
}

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
    Snapshot shown = Cleared();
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

void CheckFinished(const Worksheet& ws, const MirrorObserver& mirror, const Expected& e)
{
    const int d = e.decimals;
    const Row row = e.partialRows == 1 ? Row::PartialRow1 : Row::SumRow;
    Require(ws.DecimalsA() == e.a.decimals && ws.DecimalsB() == e.b.decimals, "wrong decimal counts");
    CheckFactorRow(ws, Row::MultiplicandRow, e.a.digits);
    CheckFactorRow(ws, Row::MultiplierRow, e.b.digits);
    Require(ws.MarkerVisible({MarkerKind::MultiplicandDot}) == e.a.point, "multiplicand dot shown or not");
    Require(!e.a.point || mirror.PlacedAt({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, e.a.decimals),
            "multiplicand dot placed wrong");
    Require(ws.MarkerVisible({MarkerKind::MultiplierDot}) == e.b.point, "multiplier dot shown or not");
    Require(!e.b.point || mirror.PlacedAt({MarkerKind::MultiplierDot}, Row::MultiplierRow, e.b.decimals),
            "multiplier dot placed wrong");
    Require(ws.MarkerVisible({MarkerKind::SumRule}) == (e.partialRows > 1), "the rule shows the wrong row count");
    Require(ws.SingleRowResult() == ((e.partialRows == 1 && d > 0) ? 1 : 0), "SingleRowResult");
    Require(ws.MarkerVisible({MarkerKind::ResultDot}) == (d > 0), "result dot shown or not");
    Require(d == 0 || mirror.PlacedAt({MarkerKind::ResultDot}, row, d), "result dot placed wrong");

    // The product as the result row shows it: its digits, the point after D
    // places, the struck cells dropped.
    int highest = -1;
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
    Require(highest >= d, "the result row has no ones place");

    int struck = 0;
    bool trailing = true;
    for (int i = 0; i < MarkerCount(MarkerKind::ZeroSlash); ++i) {
        trailing = trailing && i < d && ws.Cell(row, i) == "0";
        const bool visible = ws.MarkerVisible({MarkerKind::ZeroSlash, i});
        Require(!visible || trailing, "a struck cell that is not a trailing zero of the decimal part");
        Require(visible || !trailing, "a trailing zero of the decimal part that is not struck");
        Require(!visible || mirror.PlacedAt({MarkerKind::ZeroSlash, i}, row, 0), "a slash placed on a wrong row");
        struck += visible ? 1 : 0;
    }
    Decimal shown{0, d - struck};
    for (int i = highest; i >= struck; --i) {
        shown.mantissa = shown.mantissa * 10 + (ws.Cell(row, i)[0] - '0');
    }
    Require(SameValue(shown, e.product), "the worksheet shows a wrong product");

    // The product text says the same.
    const std::string& text = ws.ProductText();
    Require(!text.empty() && text.size() <= 16 && text.front() != '.', "product text form");
    Require(text.find_first_not_of("0123456789.") == std::string::npos, "product text characters");
    Require(text.find('.') == text.rfind('.'), "product text with two points");
    Require(SameValue(Read(text).value, e.product), "the product text is not the exact product");
}

void CheckRun(Worksheet& ws, const MirrorObserver& mirror, std::string_view text1, std::string_view text2)
{
    const Snapshot before = Take(ws);
    const int decimalsA = ws.DecimalsA();
    const int decimalsB = ws.DecimalsB();
    const int singleRow = ws.SingleRowResult();
    const Expected e = Classify(text1, text2);

    const EntryOutcome outcome = CompleteRun(ws, text1, text2);
    Require(outcome == e.outcome, "the entry's outcome differs from the rules");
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
    Require(mirror.shown == Take(ws), "the observer was not told of every change");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    g_text1 = input.substr(0, nul);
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
