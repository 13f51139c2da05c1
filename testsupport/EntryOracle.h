// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/ExactDecimal.h"
#include "worksheet/OperandEntry.h"

#include <string>
#include <string_view>

namespace fomiru::test {

// What a press of "=" must do with the two entry texts (UTF-8, as the board
// holds them), worked out apart from the program with exact decimals: the
// narrowing of full-width digits and points, the texts a factor may be, the
// length rules, the empty fields, the places of each factor, the number of
// partial rows and the exact product.
//
// The rules are the program's own: this copy cannot find a rule the design
// got wrong, and the partial-row count in particular is the design's table
// restated knowingly. What the copy guards against is the program deciding
// on doubles where an exact decimal decides otherwise.
class EntryOracle {
public:
    struct Factor {
        std::string digits; // the text without its point, as its row holds it
        int decimals = 0;
        bool point = false;
        Decimal value;
    };

    EntryOracle(std::string_view text1, std::string_view text2);

    EntryOutcome Expected() const { return outcome_; }
    // The factors as the entry reads them, for an accepted pair and for one
    // refused only for its places; the rest for an accepted pair.
    const Factor& Multiplicand() const { return a_; }
    // As the worksheet takes it: typed from its point, it has a 0 in front.
    const Factor& Multiplier() const { return b_; }
    // The places after the product's point, trailing zeros included.
    int Decimals() const { return a_.decimals + b_.decimals; }
    int PartialRows() const { return partialRows_; }
    Decimal Product() const { return {a_.value.mantissa * b_.value.mantissa, Decimals()}; }

    // Full-width digits (U+FF10 to U+FF19) and the full-width point (U+FF0E)
    // as their ASCII forms; every other byte kept.
    static std::string Narrow(std::string_view text);

private:
    EntryOutcome outcome_ = EntryOutcome::Refused;
    Factor a_;
    Factor b_;
    int partialRows_ = 0;
};

} // namespace fomiru::test
