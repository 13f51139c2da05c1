// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <random>

namespace fomiru::test {

// Texts a pupil might get into an entry field: factors of every shape the
// entry accepts, texts just past its rules, stray characters, and pasted
// texts of any characters, control characters included. Any character of a
// factor may come full-width, as a Japanese input method types it.
class RandomTexts {
public:
    explicit RandomTexts(std::mt19937& rng) : rng_(rng) {}

    // One of the kinds below, mostly usable factors.
    QString Any();
    // One to four digits, the point anywhere or nowhere.
    QString Multiplicand();
    // Up to three digits, five characters below 1, or typed from the point.
    QString Multiplier();
    // Texts on the edge of the rules: one digit or one point too many, a
    // lone point, a blank or a sign around a factor, places beyond six.
    QString NearMiss();
    // Letters, blanks, signs, exponents, other scripts' digits, emoji.
    QString Junk();
    // `length` characters of any kind.
    QString Pasted(int length);

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    QString Digits(int count);
    QString Widened(QString text);

    std::mt19937& rng_;
};

} // namespace fomiru::test
