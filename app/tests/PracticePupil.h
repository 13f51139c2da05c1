// SPDX-License-Identifier: MIT
#pragma once

#include "RandomTexts.h"
#include "app/PracticeProgram.h"
#include "board/Element.h"
#include "worksheet/Worksheet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

class QWidget;

namespace fomiru::test {

// Handles fomiru れんしゅう's window the way a restless pupil might, at random
// from a seed, one action at a time: pairs of every shape typed and "="
// pressed, right and wrong answers, Backspace, taps anywhere on the board,
// resizes and "クリア". Beside the window it keeps its own account of the
// practice: the pair's finished worksheet from the demonstration's run, the
// asks written so far, whether a wrong try stands, and each ask's first try.
// Every action is checked against that account as it lands; the whole
// board is checked every few dozen actions and at the end of each practice.
class PracticePupil {
public:
    PracticePupil(PracticeProgram& program, std::uint32_t seed);

    // One action and its checks; false once a check has failed.
    bool Act();
    // The whole board against the account.
    bool Check();
    // "終了", which must ask the program to quit.
    bool End();

    // Empty while every check has held: else the first failure, with the
    // seed and the last actions.
    const QString& Failure() const { return failure_; }
    int ActionsDone() const { return done_; }
    int PracticesFinished() const { return finished_; }
    int PracticesStarted() const { return started_; }

private:
    // The practice under way, as the pupil knows it.
    struct Account {
        std::string text1;
        std::string text2;
        Worksheet sheet;
        int asks = 0;
        int written = 0;
        bool wrongShown = false;
        // The wrong digit the asked cell shows while wrongShown.
        char wrongDigit = '0';
        std::vector<std::optional<bool>> firstTries;
    };

    struct Action {
        int weight;
        std::function<void()> act;
    };

    void Log(const QString& what);
    bool Fail(const QString& what);
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    QWidget* Widget(ElementId id) const { return program_.Widget(id); }
    QWidget* Asked() const;
    std::optional<ElementId> ElementOf(QWidget* widget) const;

    // The pair's texts, of every shape the entry takes and some it refuses.
    std::pair<QString, QString> AnyPair();
    void TypePair();
    void TypeInto(ElementId field, const QString& text);
    void PressEquals(QWidget* target, QPoint at);
    void AnswerRight();
    void AnswerWrong();
    void Backspace();
    void TakeBackKey();
    // A tap on a key of the pad: its digit, or -1 for the take-back key.
    void TapKey(int key, QPoint at);
    void TapCell();
    void TapBoard();
    void Resize();
    void Clear(QWidget* target, QPoint at);

    void FocusOnAsk();
    void MoveChoiceTo(int place);
    void TapCellAt(ElementId cell, QWidget* target, QPoint at);
    // An answer given; `right` as the pupil means it.
    void Answered(bool right, const QString& how);
    void Ignored(const QString& how);
    bool CheckWritten();
    bool CheckUnderWay();
    bool CheckFinished();
    bool CheckEmpty();

    PracticeProgram& program_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    RandomTexts texts_{rng_};
    std::vector<Action> actions_;
    std::discrete_distribution<std::size_t> pick_;
    std::unordered_map<const QWidget*, ElementId> elements_;
    // The pad's keys: a digit key to its digit, the take-back key to -1.
    std::unordered_map<const QWidget*, int> keys_;
    std::optional<Account> account_;
    // The pupil has last acted in the asked cell: the focus must be there.
    bool focusOnAsk_ = false;
    QStringList log_;
    QString failure_;
    int done_ = 0;
    int started_ = 0;
    int finished_ = 0;
};

} // namespace fomiru::test
