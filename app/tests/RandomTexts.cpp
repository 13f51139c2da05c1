// SPDX-License-Identifier: MIT
#include "RandomTexts.h"

#include <array>

namespace fomiru::test {

namespace {

// Characters that are no part of a factor, one QString each (an emoji takes
// two UTF-16 units).
const std::array<QString, 26>& Strays()
{
    // Built once, on the first call. The order matters: NearMiss() draws from indices 2 to 7,
    // which hold the exponent letters, the blank and the two signs, so a new entry belongs after
    // them.
    static const std::array<QString, 26> strays = {
        QStringLiteral("a"),          QStringLiteral("x"),      QStringLiteral("E"),      QStringLiteral("e"),
        QStringLiteral("D"),          QStringLiteral(" "),      QStringLiteral("-"),      QStringLiteral("+"),
        QStringLiteral(","),          QStringLiteral("/"),      QStringLiteral("_"),      QStringLiteral("\u3000"),
        QStringLiteral("あ"),         QStringLiteral("ア"),     QStringLiteral("算"),     QStringLiteral("\u0663"),
        QStringLiteral("\u06F5"),     QStringLiteral("\u3002"), QStringLiteral("・"),     QStringLiteral("\uFF0C"),
        QStringLiteral("\uFF0B"),     QStringLiteral("\u00BD"), QStringLiteral("\u2460"), QStringLiteral("\u0301"),
        QStringLiteral("\U0001F600"), QStringLiteral("\uFF45"),
    };
    return strays;
}

// Control characters and other oddities a paste can carry.
const std::array<QChar, 13>& Controls()
{
    // The last entry is half of a surrogate pair, so a text holding it may not be valid UTF-16.
    static const std::array<QChar, 13> controls = {
        QChar(0x0000), QChar(0x0001), QChar(0x0009), QChar(0x000A), QChar(0x000D), QChar(0x001B), QChar(0x007F),
        QChar(0x0085), QChar(0x200B), QChar(0x2028), QChar(0x200E), QChar(0xFEFF), QChar(0xD800),
    };
    return controls;
}

} // namespace

// A count of 0 gives an empty text, which NearMiss() uses for its runs of bare zeros. The first
// digit may be 0 too.
QString RandomTexts::Digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QChar(u'0' + Uniform(0, 9));
    }
    return text;
}

// Seven texts in ten come back unchanged. In the others each character is tossed for separately,
// so "8.5" can become a mix of both widths. The length stays the same, as each replacement is one
// UTF-16 unit.
QString RandomTexts::Widened(QString text)
{
    if (!Chance(0.3)) {
        return text;
    }
    for (QChar& c : text) {
        // Drawn before the character is looked at, so the number of draws depends on the length
        // alone.
        if (!Chance(0.5)) {
            continue;
        }
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            // The full-width digits run in the same order: '7' becomes 0xFF10 + 7 = 0xFF17.
            c = QChar(0xFF10 + (c.unicode() - '0'));
        } else if (c == QLatin1Char('.')) {
            c = QChar(0xFF0E);
        }
    }
    return text;
}

QString RandomTexts::Any()
{
    // Out of 20: 7 multiplicands, 7 multipliers, 3 near misses, 2 junk texts and 1 short paste.
    const int kind = Uniform(0, 19);
    if (kind < 7) {
        return Multiplicand();
    }
    if (kind < 14) {
        return Multiplier();
    }
    if (kind < 17) {
        return NearMiss();
    }
    if (kind < 19) {
        return Junk();
    }
    return Pasted(Uniform(1, 12));
}

QString RandomTexts::Multiplicand()
{
    const int length = Uniform(1, 4);
    QString text = Digits(length);
    // -1 means no point, 0 puts it before the first digit and `length` after the last: the digits
    // 12 give "12", ".12", "1.2" or "12.", each equally likely.
    if (const int point = Uniform(-1, length); point >= 0) {
        text.insert(point, QLatin1Char('.'));
    }
    return Widened(text);
}

QString RandomTexts::Multiplier()
{
    QString text;
    switch (Uniform(0, 4)) {
    case 0:
        text = Digits(Uniform(1, 3));
        break;
    case 1: {
        const int length = Uniform(1, 3);
        text = Digits(length);
        // From 1 on, so a digit stays before the point: 25 gives "2.5" or "25.".
        text.insert(Uniform(1, length), QLatin1Char('.'));
        break;
    }
    case 2:
        text = QStringLiteral("0.") + Digits(3);
        break;
    case 3:
        text = QLatin1Char('.') + Digits(Uniform(1, 3));
        break;
    default:
        text = QString(Uniform(1, 3), QLatin1Char('0'));
        // The size is read before anything is appended, so it counts the zeros alone. Zeros and
        // places add up to four, five characters with the point: "0.123", "00.12" or "000.1".
        text += QLatin1Char('.') + Digits(4 - static_cast<int>(text.size()));
        break;
    }
    return Widened(text);
}

QString RandomTexts::NearMiss()
{
    QString text;
    switch (Uniform(0, 6)) {
    case 0: // one digit too many, with or without a point
        text = Digits(Uniform(4, 6));
        if (Chance(0.5)) {
            text.insert(Uniform(0, static_cast<int>(text.size())), QLatin1Char('.'));
        }
        break;
    case 1: // two points
        text = Digits(Uniform(1, 3));
        text.insert(Uniform(0, static_cast<int>(text.size())), QLatin1Char('.'));
        // The size now includes the first point, so the second can land anywhere, right beside the
        // first as well: "1..2".
        text.insert(Uniform(0, static_cast<int>(text.size())), QLatin1Char('.'));
        break;
    case 2:
        text = Chance(0.5) ? QStringLiteral(".") : QStringLiteral("..");
        break;
    case 3: // a blank, a sign or an exponent around a factor
        text = Multiplicand();
        text.insert(Chance(0.5) ? 0 : static_cast<int>(text.size()), Strays()[static_cast<std::size_t>(Uniform(2, 7))]);
        break;
    case 4: // four places: with a multiplier of three, seven in all
        text = QLatin1Char('.') + Digits(4);
        break;
    case 5: // five characters at or above 1
        text = Digits(1) + QLatin1Char('.') + Digits(3);
        break;
    default: // leading zeros
        // With no digits drawn, the text is one to four zeros.
        text = QString(Uniform(1, 4), QLatin1Char('0')) + Digits(Uniform(0, 2));
        break;
    }
    return Widened(text);
}

QString RandomTexts::Junk()
{
    QString text;
    const int length = Uniform(1, 6);
    for (int i = 0; i < length; ++i) {
        if (Chance(0.5)) {
            text += Widened(Digits(1));
        } else {
            // The upper bound is inclusive, hence the size less one. An emoji adds two units, so
            // the text can be longer than `length`.
            text += Strays()[static_cast<std::size_t>(Uniform(0, static_cast<int>(Strays().size()) - 1))];
        }
    }
    return text;
}

QString RandomTexts::Pasted(int length)
{
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        // Of six draws, two give a digit, one a point, one a control character and two a stray.
        // Each adds at least one unit, so the loop ends.
        switch (Uniform(0, 5)) {
        case 0:
        case 1:
            text += Widened(Digits(1));
            break;
        case 2:
            text += Chance(0.5) ? QChar(u'.') : QChar(0xFF0E);
            break;
        case 3:
            text += Controls()[static_cast<std::size_t>(Uniform(0, static_cast<int>(Controls().size()) - 1))];
            break;
        default:
            text += Strays()[static_cast<std::size_t>(Uniform(0, static_cast<int>(Strays().size()) - 1))];
            break;
        }
    }
    // An emoji drawn for the last place overshoots by one unit; the cut leaves its first half, a
    // lone surrogate, and the exact length asked for.
    text.truncate(length);
    return text;
}

} // namespace fomiru::test
