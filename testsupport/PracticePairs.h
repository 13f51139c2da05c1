// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace fomiru::test {

// A pair of entry texts a pupil practises, by a name for the failure
// messages.
struct PracticePair {
    const char* name;
    const char* text1;
    const char* text2;
};

// Every accepted pair of the worksheet's run tests, and the cases a pupil
// meets: the point inside the digits, zeros before the digits, struck
// zeros, no decimal part, one, two and three partial rows.
// clang-format off
inline constexpr auto kPracticePairs = std::to_array<PracticePair>({
    {"88.88 x 0.888",  "88.88", "0.888"},
    {"8888 x 888",     "8888",  "888"},
    {"2 x 0.03",       "2",     "0.03"},
    {"1.25 x 4",       "1.25",  "4"},
    {"80 x 0.25",      "80",    "0.25"},
    {"25 x 4",         "25",    "4"},
    {".1234 x 2",      ".1234", "2"},
    {"0.001 x 3",      "0.001", "3"},
    {"12. x 3",        "12.",   "3"},
    {"0.001 x 0.002",  "0.001", "0.002"},
    {"0.1 x 0.2",      "0.1",   "0.2"},
    {"2 x 8.88",       "2",     "8.88"},
    {"2 x 0.88",       "2",     "0.88"},
    {"2 x 0.80",       "2",     "0.80"},
    {"2 x 80",         "2",     "80"},
    {"2 x 0.088",      "2",     "0.088"},
    {"2 x 0.008",      "2",     "0.008"},
    {"2 x .888",       "2",     ".888"},
    {"2 x .25",        "2",     ".25"},
    {"full-width 88.88 x 0.888", "８８．８８", "０．８８８"},
    {"full-width 2 x .25",       "2",          "．２５"},
    {"0.125 x 0.008",  "0.125", "0.008"},
    {"999 x 999",      "999",   "999"},
    {"9.9 x 9.9",      "9.9",   "9.9"},
    {"12 x 34",        "12",    "34"},
    {"1.25 x 0.64",    "1.25",  "0.64"},
    {"0.25 x 1.23",    "0.25",  "1.23"},
    {"9999 x 999",     "9999",  "999"},
    {"123 x 405",      "123",   "405"},
    {"0.25 x 0.32",    "0.25",  "0.32"},
    {".5000 x 2.00",   ".5000", "2.00"},
    {"12.5 x 0.8",     "12.5",  "0.8"},
    {"0.5 x 4",        "0.5",   "4"},
    {"0.25 x 0.4",     "0.25",  "0.4"},
    {"1 x 0.003",      "1",     "0.003"},
    {"9999 x 9",       "9999",  "9"},
    {"12 x 3",         "12",    "3"},
    {"99 x 99",        "99",    "99"},
    {".5 x 0.001",     ".5",    "0.001"},
    {"0.5 x 0.5",      "0.5",   "0.5"},
    {"zero product",   "0",     "0.00"},
});
// clang-format on

} // namespace fomiru::test
