// SPDX-License-Identifier: MIT
// Every key of the practice answered within a frame: the right answer keyed
// on the asked cell of a shown window, timed from the press until the
// window has repainted what it changed, key after key over whole practices
// of 88.88 × 0.888.

#include "app/PracticeProgram.h"
#include "board/Roles.h"
#include "practice/PracticeAsk.h"
#include "practice/PracticeFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using fomiru::AskKind;
using fomiru::PracticeAsk;
using fomiru::PracticeFlow;

// Counts the paints of every widget: what a key changes is drawn by the
// cells and marks it touches, not by the window.
class Paints : public QObject {
public:
    Paints() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

struct Key {
    int code = 0;
    QString text;
};

// The key that brings the current ask nearer its right answer: the digit,
// for a point or a strike an arrow towards the place, Enter once there.
Key RightKey(const PracticeFlow& flow)
{
    const PracticeAsk& ask = *flow.Sheet().CurrentAsk();
    if (ask.kind == AskKind::Digit) {
        const char digit = ask.text.at(0);
        return {Qt::Key_0 + (digit - '0'), QString(QChar::fromLatin1(digit))};
    }
    const int choice = *flow.Choice();
    if (choice == ask.index) {
        return {Qt::Key_Return, QStringLiteral("\r")};
    }
    // Places are counted leftwards.
    return {ask.index > choice ? Qt::Key_Left : Qt::Key_Right, {}};
}

// What a key has moved on: a figure written or the candidate moved.
struct Progress {
    int written = 0;
    int choice = -1;
    bool operator==(const Progress&) const = default;
};

Progress ProgressOf(const PracticeFlow& flow) { return {flow.Sheet().WrittenCount(), flow.Choice().value_or(-1)}; }

void StartPractice(fomiru::PracticeProgram& program)
{
    // As the pupil starts one: "クリア", the factors, "=".
    static_cast<QAbstractButton*>(program.Widget(fomiru::role::kClear))->click();
    program.Elements().SetText(fomiru::role::kMultiplicand, "88.88");
    program.Elements().SetText(fomiru::role::kMultiplier, "0.888");
    static_cast<QAbstractButton*>(program.Widget(fomiru::role::kEquals))->click();
    QApplication::processEvents();
}

void BM_PracticeKey(benchmark::State& state)
{
    fomiru::PracticeProgram program;
    program.Show();
    QApplication::processEvents();
    StartPractice(program);
    Paints paints;
    double longest = 0;
    int keys = 0;
    int practices = 0;
    int keysPerPractice = 0;
    for (auto _ : state) {
        const Key key = RightKey(program.Flow());
        QWidget* cell = program.Widget(*program.Flow().AskElement());
        const Progress before = ProgressOf(program.Flow());
        paints.count = 0;
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, key.code, Qt::NoModifier, key.text);
        QApplication::sendEvent(cell, &press);
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        if (paints.count == 0) {
            state.SkipWithError("a key was not painted");
            break;
        }
        if (!program.Flow().Sheet().Finished() && ProgressOf(program.Flow()) == before) {
            state.SkipWithError("a key did not answer");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
        ++keys;
        if (program.Flow().Sheet().Finished()) {
            ++practices;
            keysPerPractice = keys;
            keys = 0;
            StartPractice(program);
        }
    }
    // Every key must fit in a frame, not only the mean; perf.py reads a run
    // that keyed no whole practice as no figure.
    state.counters["longest_ms"] = longest * 1000.0;
    state.counters["keys_per_practice"] = keysPerPractice;
    state.counters["practices"] = practices;
}
BENCHMARK(BM_PracticeKey)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
