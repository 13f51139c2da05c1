// SPDX-License-Identifier: MIT
#include "testsupport/EntryOracle.h"

#include <algorithm>
#include <optional>

namespace fomiru::test {

namespace {

// The rows hold six places after the point, and a ones place besides.
constexpr int kMostResultDecimals = 6;

// A factor as the worksheet takes it; nothing for a text that is no factor.
std::optional<EntryOracle::Factor> Read(const std::string& text)
{
    const std::optional<Decimal> value = ReadDecimal(text);
    if (!value) {
        return std::nullopt;
    }
    EntryOracle::Factor factor;
    factor.value = *value;
    factor.decimals = value->scale;
    factor.point = text.find('.') != std::string::npos;
    std::remove_copy(text.begin(), text.end(), std::back_inserter(factor.digits), '.');
    return factor;
}

} // namespace

std::string EntryOracle::Narrow(std::string_view text)
{
    // The three UTF-8 bytes of U+FF0E to U+FF19 share their first two.
    constexpr std::string_view kFullWidth = "\xEF\xBC";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned last = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0U;
        if (text.substr(i, 2) == kFullWidth && (last == 0x8E || (last >= 0x90 && last <= 0x99))) {
            out += last == 0x8E ? '.' : static_cast<char>('0' + (last - 0x90));
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

EntryOracle::EntryOracle(std::string_view text1, std::string_view text2)
{
    if (text1.empty()) {
        outcome_ = EntryOutcome::MultiplicandMissing;
        return;
    }
    if (text2.empty()) {
        outcome_ = EntryOutcome::MultiplierMissing;
        return;
    }
    const std::string a = Narrow(text1);
    std::string b = Narrow(text2);
    // Four digits, five characters with a point.
    const std::optional<Factor> multiplicand = Read(a);
    if (!multiplicand || a.size() > (multiplicand->point ? 5U : 4U)) {
        return;
    }
    // A multiplier typed from its point is measured with the 0 a teacher
    // writes in front of it. Three digits; with a point four characters, or
    // five when it is below 1.
    if (!ReadDecimal(b)) {
        return;
    }
    if (b.front() == '.') {
        b.insert(b.begin(), '0');
    }
    // The 0 put in front may take a text past the digits a mantissa holds.
    const std::optional<Factor> multiplier = Read(b);
    if (!multiplier) {
        return;
    }
    if (!multiplier->point ? b.size() > 3 : b.size() > 5 || (b.size() == 5 && !Below(multiplier->value, 0))) {
        return;
    }
    a_ = *multiplicand;
    b_ = *multiplier;
    if (Decimals() > kMostResultDecimals) {
        return;
    }
    outcome_ = EntryOutcome::Accepted;

    // The design's table of partial rows, on the exact value: a multiplier
    // of m digits takes fewer rows the more of its leading digits are zeros.
    const std::size_t m = b_.digits.size();
    const Decimal v = b_.value;
    if (m == 1 || (m == 2 && Below(v, 0)) || (m == 3 && Below(v, 1)) || (m == 4 && Below(v, 2))) {
        partialRows_ = 1;
    } else if (m == 2 || (m == 3 && Below(v, 0))) {
        partialRows_ = 2;
    } else {
        partialRows_ = 3;
    }
}

} // namespace fomiru::test
