// SPDX-License-Identifier: MIT
// Checks of the core that run without Qt, so that the WebAssembly build is
// held to what the desktop build computes: reading texts as numbers (where
// the web build's library reads them with its own code) and a lesson run.

#include "board/Board.h"
#include "board/Roles.h"
#include "lesson/Lesson.h"
#include "lesson/ProgramCore.h"
#include "testsupport/ScriptedToolkit.h"
#include "testsupport/WorksheetText.h"
#include "worksheet/TextNumber.h"
#include "worksheet/Worksheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

std::string Hex(double value)
{
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%a", value);
    return buffer.data();
}

// The bits of a double (std::bit_cast is not in every library the program
// is built with).
std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void CheckValue(std::string_view text, double expected)
{
    const double value = fomiru::TextValue(text);
    // Compared bit for bit: the sign of a zero and a subnormal's last bit count.
    const bool same = Bits(value) == Bits(expected);
    Check(same, "TextValue(\"" + std::string(text) + "\") = " + Hex(value) + ", expected " + Hex(expected));
}

// Every decimal of up to five digits (leading zeros included), with the
// point before, between and after them: their values are digits / 10^k with
// both parts exact doubles, so one IEEE division gives the nearest double, the
// result a correct reader must give. One failure stands for all.
void ShortDecimals()
{
    const int before = failed;
    constexpr std::array<double, 6> kPowers = {1, 10, 100, 1000, 10000, 100000};
    int checked = 0;
    for (int length = 1; length <= 5 && failed == before; ++length) {
        const int limit = static_cast<int>(kPowers[static_cast<std::size_t>(length)]);
        for (int n = 0; n < limit && failed == before; ++n) {
            std::array<char, 16> digits{};
            std::snprintf(digits.data(), digits.size(), "%0*d", length, n);
            for (int places = 0; places <= length; ++places) {
                std::string text(digits.data(), static_cast<std::size_t>(length - places));
                text += '.';
                text.append(digits.data() + (length - places), static_cast<std::size_t>(places));
                const double expected = n / kPowers[static_cast<std::size_t>(places)];
                if (fomiru::TextValue(text) != expected) {
                    CheckValue(text, expected);
                    break;
                }
                ++checked;
            }
        }
    }
    Check(failed == before && checked == 654320, "short decimals, " + std::to_string(checked) + " checked");
}

// Texts whose reading is not plain digits over a power of ten: exponents,
// the edges of the range, subnormals, long digit strings, full-width forms.
// The expected values are what the desktop build's from_chars reads.
struct TextCase {
    std::string_view text;
    double value;
};

// Hand-laid table: text and value side by side.
// clang-format off
constexpr std::array kTextCases = std::to_array<TextCase>({
    {"0.1", 0x1.999999999999ap-4},
    {"88.88", 0x1.63851eb851eb8p+6},
    {"0.888", 0x1.c6a7ef9db22d1p-1},
    {"78.92544", 0x1.3bb3a68b19a41p+6},
    {"9.9", 0x1.3cccccccccccdp+3},
    {"９．９", 0x1.3cccccccccccdp+3},
    {"1e2", 0x1.9p+6},
    {"25E-1", 0x1.4p+1},
    {"1D-3", 0x1.0624dd2f1a9fcp-10},
    {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
    {"0.30000000000000004", 0x1.3333333333334p-2},
    {"9007199254740993", 0x1p+53},
    {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
    {"1.8e308", std::numeric_limits<double>::infinity()},
    {"-1.8e308", -std::numeric_limits<double>::infinity()},
    {"2.2250738585072014e-308", 0x1p-1022},
    {"1e-310", 0x0.012688b70e62bp-1022},
    {"4e-324", 0x0.0000000000001p-1022},
    {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
    {"2e-324", 0.0},
    {"1e-400", 0.0},
    {"-1e-400", -0.0},
    {"1e999999999999999999", std::numeric_limits<double>::infinity()},
    {".000000000000000000000000000000000000001", 0x1.5c72fb1552d83p-130},
    {"-.5", -0.5},
    {"12.5.3", 12.5},
    {"", 0.0},
});
// clang-format on

void TextCases()
{
    for (const TextCase& c : kTextCases) {
        CheckValue(c.text, c.value);
    }
}

// A whole run of 88.88 x 0.888 in all-at-once mode, and the nesting bound:
// a 33rd "=" inside 32 open gates is refused.
void LessonRun()
{
    using namespace fomiru;
    test::ScriptedToolkit toolkit;
    ProgramCore core(toolkit);
    Worksheet& worksheet = core.Sheet();
    Board& board = core.Elements();
    Lesson& lesson = core.Flow();
    lesson.Click(role::kAllAtOnce);
    board.SetText(role::kMultiplicand, "88.88");
    board.SetText(role::kMultiplier, "0.888");
    lesson.Click(role::kEquals);
    Check(test::RowString(worksheet, Row::SumRow) == "7892544", "sum row " + test::RowString(worksheet, Row::SumRow));
    Check(board.Text(role::kProduct) == "78.92544", "product " + board.Text(role::kProduct));
    Check(board.Enabled(role::kDecimalPoint), "decimal point lesson enabled");

    lesson.Click(role::kOrdered);
    int deepest = 0;
    toolkit.onPump = [&] { deepest = std::max(deepest, lesson.Pauses().Depth()); };
    for (int i = 0; i < Pacing::kMaxNestedPauses + 1; ++i) {
        toolkit.Then([&] { lesson.Click(role::kEquals); });
    }
    lesson.Click(role::kEquals);
    Check(deepest == Pacing::kMaxNestedPauses, "deepest nesting " + std::to_string(deepest));
}

} // namespace

int main()
{
    ShortDecimals();
    TextCases();
    LessonRun();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
