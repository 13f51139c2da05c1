// SPDX-License-Identifier: MIT
#include "TextNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace fomiru {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads the plain form [digits][.digits][e[-]digits] with at least one
// significant digit, rounded to the nearest double; false when the value is
// out of the range of doubles (a subnormal is in range).
bool ReadPlainNumber(const std::string& number, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc::result_out_of_range;
#else
    // Without a floating-point from_chars (the WebAssembly build's library),
    // strtod reads the same form, correctly rounded; in the C locale the
    // program never leaves, the point is '.'.
    value = std::strtod(number.c_str(), nullptr);
    return value != 0.0 && !std::isinf(value);
#endif
}

} // namespace

// U+FF10..U+FF19 are EF BC 90..99 in UTF-8, U+FF0E is EF BC 8E: the bytes
// NarrowDigits looks for are those of the named characters.
static_assert(kWideDigits.size() == 30 && kWidePoint == "\xEF\xBC\x8E" && [] {
    for (std::size_t d = 0; d < 10; ++d) {
        if (static_cast<unsigned char>(kWideDigits[3 * d]) != 0xEF ||
            static_cast<unsigned char>(kWideDigits[3 * d + 1]) != 0xBC ||
            static_cast<unsigned char>(kWideDigits[3 * d + 2]) != 0x90 + d) {
            return false;
        }
    }
    return true;
}());

std::string NarrowDigits(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const auto third = static_cast<unsigned char>(text[i + 2]);
            if (third >= 0x90 && third <= 0x99) {
                out += static_cast<char>('0' + (third - 0x90));
                i += 2;
                continue;
            }
            if (third == 0x8E) {
                out += '.';
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

double TextValue(std::string_view input)
{
    std::string text;
    for (const char c : NarrowDigits(input)) {
        if (!IsBlank(c)) {
            text += c;
        }
    }

    // Copy the part that matches the pattern into a plain form that
    // from_chars reads exactly: [-]digits[.digits][e[-]digits].
    std::string number;
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    bool anyDigit = false;
    bool point = false;
    // Decimal exponent of the first significant digit, to tell overflow from
    // underflow when the value is out of range.
    long long magnitude = 0;
    bool significant = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            anyDigit = true;
            number += c;
            if (c != '0' && !significant) {
                significant = true;
            }
            if (significant && !point) {
                ++magnitude;
            } else if (!significant && point) {
                --magnitude;
            }
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (!anyDigit || !significant) {
        return 0.0;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
        std::size_t e = pos + 1;
        bool expNegative = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            expNegative = text[e] == '-';
            ++e;
        }
        std::string expDigits;
        for (; e < text.size() && IsDigit(text[e]); ++e) {
            expDigits += text[e];
        }
        if (!expDigits.empty()) {
            number += 'e';
            if (expNegative) {
                number += '-';
            }
            number += expDigits;
            // The exponent only matters for telling overflow from underflow
            // here; saturate long ones.
            long long exponent = 0;
            for (const char d : expDigits) {
                exponent = exponent * 10 + (d - '0');
                if (exponent > 100000) {
                    break;
                }
            }
            magnitude += expNegative ? -exponent : exponent;
        }
    }

    double value = 0.0;
    if (!ReadPlainNumber(number, value)) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string NumberText(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        std::string text = value < 0 ? "-" : "";
        text += kInfinityText;
        return text;
    }
    if (value == 0.0) {
        return "0";
    }

    // 15 significant digits, correctly rounded: d.dddddddddddddde±x.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string scientific(buffer, static_cast<std::size_t>(length));
    const std::size_t ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string text = value < 0 ? "-" : "";
    const auto count = static_cast<int>(digits.size());
    if (exponent < 0) {
        text += '.';
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (exponent + 1 >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

std::string WithOnesDigit(std::string text)
{
    if (!text.empty() && text.front() == '.') {
        text.insert(text.begin(), '0');
    }
    return text;
}

} // namespace fomiru
