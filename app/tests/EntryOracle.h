#pragma once

#include "worksheet/tests/ExactDecimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace fomiru::test {

QString ToString(Decimal value);
// A text of ASCII digits with at most one point and at least one digit, read
// exactly; anything else reads as nothing.
std::optional<Decimal> ReadDecimal(const QString& text);

// What a press of "=" must do with the two texts the pupil sees in the
// entry fields, worked out independently of the program: the accepted
// texts and their rules, and for an accepted pair the exact product.
class EntryOracle {
public:
    enum class Outcome { MultiplicandMissing, MultiplierMissing, Refused, Accepted };

    EntryOracle(const QString& text1, const QString& text2);

    Outcome Expected() const { return outcome_; }
    // For an accepted pair: the product, and the places after its point
    // (the factors' places together, trailing zeros included).
    Decimal Product() const { return product_; }
    int DecimalsA() const { return decimalsA_; }
    int DecimalsB() const { return decimalsB_; }

    // Full-width digits and the full-width point as their ASCII forms.
    static QString Narrow(const QString& text);

private:
    Outcome outcome_ = Outcome::Refused;
    Decimal product_;
    int decimalsA_ = 0;
    int decimalsB_ = 0;
};

} // namespace fomiru::test
