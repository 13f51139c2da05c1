// SPDX-License-Identifier: MIT
#pragma once

#include "app/Program.h"
#include "lesson/Handlers.h"
#include "testsupport/EntryOracle.h"

#include <QStringList>

namespace fomiru::test {

// Stands between the window and the lesson flow and checks each sequence
// when its handler returns, against what the pupil saw when pressing:
// after a run that nothing interrupted the window teaches the exact product
// of the two entry texts; a refused pair leaves the board empty; a lesson
// that nothing interrupted shows one arrow per decimal place; and every
// handler returns with as many pauses open as before it. Between runs,
// nothing but a new run or clearing changes the worksheet.
class LessonChecker : public Handlers {
public:
    struct Tally {
        int completedRuns = 0;   // checked against the exact product
        int interruptedRuns = 0; // the board was emptied or rewritten meanwhile
        int refusedRuns = 0;     // checked for an empty board
        int missingRuns = 0;     // an empty field
        int completedLessons = 0;
        int interruptedLessons = 0;
        int deepestPause = 0;
    };

    // `log` is the recent history a failure report quotes.
    LessonChecker(Program& program, const QStringList& log);
    ~LessonChecker() override;

    LessonChecker(const LessonChecker&) = delete;
    LessonChecker& operator=(const LessonChecker&) = delete;

    void Click(ElementId id) override;
    void KeyPress(ElementId id, int characterCode) override;
    bool QueryUnload(int origin) override;

    // A text for a report: control characters escaped, long texts cut.
    static QString Printable(const QString& text);

    // Records a failure with the recent history; the first few are kept.
    void Fail(const QString& what);
    const QStringList& Failures() const { return failures_; }
    // Runs and lessons whose handler has not returned yet.
    int OpenSequences() const { return openSequences_; }
    const Tally& Counts() const { return tally_; }

    // The board holds exactly what each entry field shows.
    void CheckFieldsMirrored(const QString& after);
    // The window's empty state: entries, product text, cells, markers and
    // arrows empty or hidden, "小数点" disabled.
    void CheckBoardEmpty(const QString& after);
    // The finished worksheet of an accepted pair, as the window shows it.
    void CheckProduct(const EntryOracle& oracle, const QString& pair);

private:
    // What the pupil sees of the worksheet: cells, dots, slashes, rule,
    // product text, "小数点", and last the lesson's arrows.
    QStringList SeenWorksheet() const;
    // Marks the worksheet as it stands as the one every later handler must
    // leave alone, until a run's entry empties it.
    void Settle();
    // Only a run from its own entry on writes the worksheet, and only a
    // lesson started since shows arrows: a sequence ended early must not
    // write over the board it lost.
    void CheckSettled(const QString& after);
    void CheckedRun();
    void CheckedLesson();
    QString FieldText(Element field) const;
    QString LabelText(ElementId id) const;
    bool Shown(ElementId id) const;

    Program& program_;
    const QStringList& log_;
    QStringList failures_;
    int openSequences_ = 0;
    unsigned long lessonStarts_ = 0;
    unsigned long handlerCalls_ = 0;
    unsigned long settledClears_ = 0;
    unsigned long settledLessons_ = 0;
    QStringList settled_;
    Tally tally_;
};

} // namespace fomiru::test
