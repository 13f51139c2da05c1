// SPDX-License-Identifier: MIT
// Prints, for the browser tests, what a press of "=" must show for each pair
// of entry texts, worked out by the tests' one exact oracle: each argument
// is TEXT1:TEXT2 with each text's UTF-8 bytes in lower-case hex (an empty text empty);
// the output is a JSON array with one object per pair.

#include "testsupport/EntryOracle.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

using fomiru::EntryOutcome;
using fomiru::test::EntryOracle;

int Nibble(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool FromHex(std::string_view hex, std::string& text)
{
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = Nibble(hex[i]);
        const int low = Nibble(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        text += static_cast<char>(high * 16 + low);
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

int Print(int argc, char** argv)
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

} // namespace

int main(int argc, char** argv)
{
    try {
        return Print(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "entry_cells: %s\n", error.what());
        return 1;
    }
}
