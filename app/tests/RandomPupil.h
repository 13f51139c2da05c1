// SPDX-License-Identifier: MIT
#pragma once

#include "LessonChecker.h"
#include "RandomTexts.h"
#include "app/Program.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace fomiru::test {

// Handles the window the way a restless pupil might, at random from a seed:
// presses every button but "終了", types, pastes and edits in the entry
// fields, presses Enter, resizes, minimises and tries the close box. Each
// action is queued on a timer before the one before it returns, so actions
// land inside whatever pause the previous one opened, "=" and "小数点"
// included. When the actions are spent it presses "次へ" until every pause
// has ended; a pause that outlasts that is reported as stuck.
class RandomPupil : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int actions = 3000;
        // Past this no new action starts, however many are left.
        int actionSeconds = 60;
        // Every pause must have ended this long after the last action.
        int drainSeconds = 20;
        int hugePastes = 3;
        // Lessons the pupil watches for a while, touching nothing that would
        // end them early, before acting up again: some to their end, others
        // ended at any arrow. Each costs up to a few seconds of real time.
        int watchedLessons = 6;
    };

    RandomPupil(Program& program, LessonChecker& checker, QStringList& log, std::uint32_t seed, Limits limits);

    void Start();
    bool Finished() const { return finished_; }
    int ActionsDone() const { return done_; }

signals:
    void finished();

private:
    struct Action {
        int weight;
        // Safe while watching a lesson: ends no sequence early.
        bool calm;
        std::function<void()> act;
    };

    void Step();
    void Drain();
    void Act();
    void Log(const QString& what);

    void Press(ElementId id);
    void PressDecimalPoint();
    void Exercise();
    void TypeText(Element field, const QString& text);
    void Replace(Element field);
    void Insert(Element field);
    void EditKey(Element field);
    void Paste(Element field, const QString& text);
    void EnterInField(Element field);
    void KeyOnFocus();
    void CloseBox();
    void Resize();
    void MinimiseAndRestore();

    Element AnyField() { return Chance(0.5) ? Element::Text1 : Element::Text2; }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    QWidget* Widget(ElementId id) const { return program_.Widget(id); }

    Program& program_;
    LessonChecker& checker_;
    QStringList& log_;
    std::mt19937 rng_;
    RandomTexts texts_{rng_};
    Limits limits_;
    std::vector<Action> actions_;
    std::discrete_distribution<std::size_t> pick_;
    std::discrete_distribution<std::size_t> pickCalm_;
    int watched_ = 0;
    // While a lesson is watched, the clock's time it is watched until.
    qint64 watchUntil_ = -1;
    bool Watching() const { return watchUntil_ >= 0 && clock_.elapsed() < watchUntil_; }
    std::set<int> hugeAt_;
    QElapsedTimer clock_;
    qint64 drainStart_ = -1;
    int done_ = 0;
    bool finished_ = false;
};

} // namespace fomiru::test
