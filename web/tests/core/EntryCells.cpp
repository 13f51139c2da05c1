// SPDX-License-Identifier: MIT
// Prints, for the browser tests, what a press of "=" must show for each pair
// of entry texts, worked out by the tests' one exact oracle: each argument
// is TEXT1:TEXT2 with each text's UTF-8 bytes in hex (an empty text empty);
// the output is a JSON array with one object per pair.

#include "testsupport/EntryOracle.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using fomiru::EntryOutcome;
using fomiru::test::EntryOracle;

bool FromHex(std::string_view hex, std::string& text)
{
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair(hex.substr(i, 2));
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return false;
        }
        text += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    return true;
}

const char* OutcomeName(EntryOutcome outcome)
{
    switch (outcome) {
    case EntryOutcome::Accepted:
        return "accepted";
    case EntryOutcome::MultiplicandMissing:
        return "multiplicand missing";
    case EntryOutcome::MultiplierMissing:
        return "multiplier missing";
    case EntryOutcome::Refused:
        break;
    }
    return "refused";
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("[\n");
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        const std::size_t colon = argument.find(':');
        std::string text1;
        std::string text2;
        if (colon == std::string_view::npos || !FromHex(argument.substr(0, colon), text1) ||
            !FromHex(argument.substr(colon + 1), text2)) {
            std::fprintf(stderr, "usage: entry_cells HEX1:HEX2 ...\n");
            return 2;
        }
        const EntryOracle oracle(text1, text2);
        const bool accepted = oracle.Expected() == EntryOutcome::Accepted;
        std::printf(R"(  {"outcome": "%s")", OutcomeName(oracle.Expected()));
        if (accepted) {
            // Digit strings only: nothing here needs escaping.
            const fomiru::test::Decimal product = oracle.Product();
            std::printf(R"(, "multiplicand": "%s", "multiplier": "%s", "partialRows": %d, "decimals": %d, )"
                        R"("product": "%lld")",
                        oracle.Multiplicand().digits.c_str(), oracle.Multiplier().digits.c_str(), oracle.PartialRows(),
                        oracle.Decimals(), static_cast<long long>(product.mantissa));
        }
        std::printf("}%s\n", i + 1 < argc ? "," : "");
    }
    std::printf("]\n");
    return 0;
}
