// SPDX-License-Identifier: MIT
// The practice's checks that run without Qt, so that the module of the
// practice page is held to what the desktop build computes: scripted pupils
// write a pair's whole worksheet and must end with the demonstration's.

#include "practice/PracticeAsk.h"
#include "practice/PracticeSheet.h"
#include "testsupport/WorksheetText.h"
#include "worksheet/Marker.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Row.h"
#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace fomiru;

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Everything the board shows of a worksheet, a line each, so that a
// difference names its row or its markers. Appended piece by piece: GCC 12
// warns falsely (-Wrestrict) of a literal added to a temporary string.
std::vector<std::string> Shown(const Worksheet& ws)
{
    std::vector<std::string> lines;
    for (const Row row : kAllRows) {
        std::string line = "row ";
        line += std::to_string(RowIndex(row));
        line += ": ";
        line += test::RowString(ws, row);
        lines.push_back(line);
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        std::string line = "markers ";
        line += std::to_string(static_cast<int>(kind));
        line += ':';
        for (int i = 0; i < MarkerCount(kind); ++i) {
            if (ws.MarkerVisible({kind, i})) {
                line += ' ';
                line += std::to_string(i);
            }
        }
        lines.push_back(line);
    }
    lines.push_back("product: " + ws.ProductText());
    return lines;
}

char OtherDigit(char digit) { return digit == '9' ? '0' : static_cast<char>(digit + 1); }
int OtherPlace(int place) { return place == 0 ? 1 : place - 1; }

Verdict AnswerOnce(PracticeSheet& sheet, const PracticeAsk& ask, bool right)
{
    if (ask.kind == AskKind::Digit) {
        return sheet.AnswerDigit(right ? ask.text.at(0) : OtherDigit(ask.text.at(0)));
    }
    return sheet.AnswerPlace(right ? ask.index : OtherPlace(ask.index));
}

struct Pupil {
    const char* name;
    int wrongTries; // before the right answer; two wrong tries are hinted
};

constexpr std::array kPupils = {Pupil{"right first", 0}, Pupil{"wrong once", 1}, Pupil{"wrong twice", 2}};

struct Pair {
    const char* text1;
    const char* text2;
};

// The point inside the digits with three partial rows; zeros the point
// needs before a single row's digits, and a strike.
constexpr std::array kPairs = {Pair{"88.88", "0.888"}, Pair{"2", "0.03"}};

void PupilWritesTheDemonstrationsWorksheet(const Pair& pair, const Pupil& pupil)
{
    const std::string what = std::string(pair.text1) + " x " + pair.text2 + ", " + pupil.name + ": ";
    Worksheet demonstration;
    CompleteRun(demonstration, pair.text1, pair.text2);

    Worksheet ws;
    PracticeSheet sheet(ws);
    Check(sheet.Start(pair.text1, pair.text2) == EntryOutcome::Accepted, what + "accepted");
    Check(sheet.AskCount() > 0, what + "asks");
    Check(ws.ProductText().empty(), what + "product hidden until the last ask");
    for (int a = 0; a < sheet.AskCount() && sheet.CurrentAsk() != nullptr; ++a) {
        const PracticeAsk ask = *sheet.CurrentAsk();
        for (int i = 0; i < pupil.wrongTries; ++i) {
            AnswerOnce(sheet, ask, false);
        }
        if (pupil.wrongTries < 2) {
            Check(AnswerOnce(sheet, ask, true) == Verdict::Right, what + "ask " + std::to_string(a) + " right");
        }
        Check(sheet.WrittenCount() == a + 1, what + "ask " + std::to_string(a) + " written");
    }
    Check(sheet.Finished(), what + "finished");
    const std::vector<std::string> expected = Shown(demonstration);
    const std::vector<std::string> got = Shown(ws);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Check(got.at(i) == expected.at(i), what + "\"" + got.at(i) + "\", expected \"" + expected.at(i) + "\"");
    }
    const int firstTries = pupil.wrongTries == 0 ? sheet.AskCount() : 0;
    Check(sheet.RightAtFirstTryCount() == firstTries,
          what + std::to_string(sheet.RightAtFirstTryCount()) + " right at the first try");
}

} // namespace

int main()
{
    for (const Pair& pair : kPairs) {
        for (const Pupil& pupil : kPupils) {
            PupilWritesTheDemonstrationsWorksheet(pair, pupil);
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
