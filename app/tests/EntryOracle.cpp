#include "EntryOracle.h"

namespace fomiru::test {

namespace {

std::int64_t PowerOfTen(int exponent)
{
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// More digits would not fit the mantissa; no usable factor comes near.
constexpr int kMostDigits = 18;

} // namespace

QString ToString(Decimal value)
{
    QString digits = QString::number(value.mantissa).rightJustified(value.scale + 1, QLatin1Char('0'));
    if (value.scale > 0) {
        digits.insert(digits.size() - value.scale, QLatin1Char('.'));
    }
    return digits;
}

std::optional<Decimal> ReadDecimal(const QString& text)
{
    Decimal value;
    bool point = false;
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (++digits > kMostDigits) {
                return std::nullopt;
            }
            value.mantissa = value.mantissa * 10 + (c.unicode() - '0');
            value.scale += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

QString EntryOracle::Narrow(const QString& text)
{
    QString narrow = text;
    for (QChar& c : narrow) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) {
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        } else if (c.unicode() == 0xFF0E) {
            c = QLatin1Char('.');
        }
    }
    return narrow;
}

EntryOracle::EntryOracle(const QString& text1, const QString& text2)
{
    if (text1.isEmpty()) {
        outcome_ = Outcome::MultiplicandMissing;
        return;
    }
    if (text2.isEmpty()) {
        outcome_ = Outcome::MultiplierMissing;
        return;
    }
    const QString a = Narrow(text1);
    QString b = Narrow(text2);
    const std::optional<Decimal> multiplicand = ReadDecimal(a);
    std::optional<Decimal> multiplier = ReadDecimal(b);
    if (!multiplicand || !multiplier) {
        return;
    }
    // Four digits, five characters with a point.
    if (a.size() > (a.contains(QLatin1Char('.')) ? 5 : 4)) {
        return;
    }
    // A multiplier typed from its point is measured with the 0 a teacher
    // writes in front of it. Three digits; with a point four characters, or
    // five when it is below 1.
    if (b.startsWith(QLatin1Char('.'))) {
        b.prepend(QLatin1Char('0'));
    }
    if (!b.contains(QLatin1Char('.'))) {
        if (b.size() > 3) {
            return;
        }
    } else if (b.size() > 5 || (b.size() == 5 && multiplier->mantissa >= PowerOfTen(multiplier->scale))) {
        return;
    }
    // The result rows hold six places after the point.
    if (multiplicand->scale + multiplier->scale > 6) {
        return;
    }
    outcome_ = Outcome::Accepted;
    decimalsA_ = multiplicand->scale;
    decimalsB_ = multiplier->scale;
    product_ = {multiplicand->mantissa * multiplier->mantissa, multiplicand->scale + multiplier->scale};
}

} // namespace fomiru::test
