// SPDX-License-Identifier: MIT
#include "practice/PracticeSheet.h"
#include "testsupport/Describe.h"
#include "testsupport/PracticePairs.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WorksheetText.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetObserver.h"

#include <QStringList>
#include <QTest>

#include <array>
#include <map>
#include <string>
#include <vector>

using namespace fomiru;
using fomiru::test::Describe;
using fomiru::test::RowString;

namespace fomiru {

// So that a failed QCOMPARE names the verdict and the mark.
char* toString(Verdict verdict)
{
    constexpr std::array<const char*, 4> kNames = {"Right", "Wrong", "Hinted", "Ignored"};
    return qstrdup(kNames.at(static_cast<std::size_t>(verdict)));
}

char* toString(Mark mark)
{
    constexpr std::array<const char*, 5> kNames = {"Empty", "Given", "Written", "Hinted", "Wrong"};
    return qstrdup(kNames.at(static_cast<std::size_t>(mark)));
}

} // namespace fomiru

namespace {

// Where each shown marker stands, as the worksheet tells its observer: the
// worksheet itself keeps only whether a marker shows.
class MarkerPlaces : public WorksheetObserver {
public:
    std::map<std::string, std::string> shown;
    void CellChanged(Row, int, const std::string&) override {}
    void MarkerShown(Marker marker, Row row, int places) override
    {
        shown[Describe(marker)] = Describe(row) + " " + std::to_string(places);
    }
    void MarkerHidden(Marker marker) override { shown.erase(Describe(marker)); }
    void ProductTextChanged(const std::string&) override {}
};

// A worksheet as the board is told of it, with where its markers stand.
struct ObservedSheet {
    Worksheet ws;
    MarkerPlaces places;
    ObservedSheet() { ws.SetObserver(&places); }
    ObservedSheet(const ObservedSheet&) = delete;
    ObservedSheet& operator=(const ObservedSheet&) = delete;
    ~ObservedSheet() { ws.SetObserver(nullptr); }

    // Everything a view shows and a later handler reads, a line for each
    // row, each kind of marker and each value, so that a failed comparison
    // names the line that differs.
    QStringList Dump() const
    {
        QStringList lines;
        for (const Row row : kAllRows) {
            lines << QString::fromStdString(Describe(row) + ": " + RowString(ws, row));
        }
        for (const MarkerKind kind : kAllMarkerKinds) {
            QString line = QString::fromStdString(Describe(kind)) + QLatin1Char(':');
            for (int i = 0; i < MarkerCount(kind); ++i) {
                const Marker marker{kind, i};
                if (ws.MarkerVisible(marker)) {
                    const auto place = places.shown.find(Describe(marker));
                    const std::string at = place == places.shown.end() ? "?" : place->second;
                    line += QStringLiteral(" %1 at %2").arg(i).arg(QString::fromStdString(at));
                }
            }
            lines << line;
        }
        lines << QString::fromStdString("product: " + ws.ProductText());
        lines << QStringLiteral("single row result: %1").arg(ws.SingleRowResult());
        lines << QStringLiteral("decimals: %1 + %2").arg(ws.DecimalsA()).arg(ws.DecimalsB());
        return lines;
    }
};

// What the demonstration leaves for the pair.
QStringList DemonstrationDump(const std::string& text1, const std::string& text2)
{
    ObservedSheet demonstration;
    CompleteRun(demonstration.ws, text1, text2);
    return demonstration.Dump();
}

char OtherDigit(char digit) { return digit == '9' ? '0' : static_cast<char>(digit + 1); }
int OtherPlace(int place) { return place == 0 ? 1 : place - 1; }

// The scripted pupil's answer to an ask, right or wrong.
Verdict AnswerOnce(PracticeSheet& sheet, const PracticeAsk& ask, bool right)
{
    if (ask.kind == AskKind::Digit) {
        const char digit = ask.text.at(0);
        return sheet.AnswerDigit(right ? digit : OtherDigit(digit));
    }
    return sheet.AnswerPlace(right ? ask.index : OtherPlace(ask.index));
}

// The mark the view reads where the ask writes.
Mark MarkWhere(const PracticeSheet& sheet, const PracticeAsk& ask)
{
    switch (ask.kind) {
    case AskKind::Digit:
        break;
    case AskKind::Point:
        return sheet.MarkerMark({MarkerKind::ResultDot});
    case AskKind::Strike:
        return sheet.MarkerMark({MarkerKind::ZeroSlash, ask.index});
    }
    return sheet.CellMark(ask.row, ask.index);
}

// A pupil on a worksheet the board would observe.
struct Pupil {
    ObservedSheet observed;
    PracticeSheet sheet{observed.ws};

    // Answers the current ask, wrong `wrongTries` times first (0, 1 or 2).
    Verdict Answer(int wrongTries)
    {
        const PracticeAsk ask = *sheet.CurrentAsk();
        Verdict verdict = Verdict::Ignored;
        for (int i = 0; i < wrongTries; ++i) {
            verdict = AnswerOnce(sheet, ask, false);
        }
        return wrongTries >= 2 ? verdict : AnswerOnce(sheet, ask, true);
    }

    // Right answers up to the first ask of the kind.
    void AnswerUntil(AskKind kind)
    {
        while (sheet.CurrentAsk() != nullptr && sheet.CurrentAsk()->kind != kind) {
            Answer(0);
        }
    }
};

void AddPairs()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    for (const test::PracticePair& pair : test::kPracticePairs) {
        QTest::addRow("%s", pair.name) << QString::fromUtf8(pair.text1) << QString::fromUtf8(pair.text2);
    }
}

} // namespace

class PracticeSheetTest : public QObject {
    Q_OBJECT
private slots:
    // A pupil right at every ask, wrong once at every ask, or wrong twice
    // (and so shown every answer) ends with the demonstration's worksheet.
    void pupilEndsWithTheDemonstrationsWorksheet_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("wrongTries");
        constexpr std::array<const char*, 3> kPupils = {"right first", "wrong once", "wrong twice"};
        for (const test::PracticePair& pair : test::kPracticePairs) {
            for (int wrong = 0; wrong < 3; ++wrong) {
                QTest::addRow("%s, %s", pair.name, kPupils.at(static_cast<std::size_t>(wrong)))
                    << QString::fromUtf8(pair.text1) << QString::fromUtf8(pair.text2) << wrong;
            }
        }
    }
    void pupilEndsWithTheDemonstrationsWorksheet()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, wrongTries);
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        QCOMPARE(sheet.Start(text1.toStdString(), text2.toStdString()), EntryOutcome::Accepted);
        QVERIFY(sheet.AskCount() > 0);
        // The demonstration's entry, its product not shown.
        ObservedSheet entry;
        EnterOperands(entry.ws, text1.toStdString(), text2.toStdString());
        entry.ws.SetProductText(std::string());
        QCOMPARE(pupil.observed.Dump(), entry.Dump());

        int stage = 1;
        for (int a = 0; a < sheet.AskCount(); ++a) {
            QVERIFY(!sheet.Finished());
            QVERIFY(sheet.CurrentAsk() != nullptr);
            QCOMPARE(sheet.WrittenCount(), a);
            const PracticeAsk ask = *sheet.CurrentAsk();
            // The pupil writes stage by stage as the demonstration shows them.
            QVERIFY2(ask.stage >= stage,
                     qPrintable(QStringLiteral("ask %1 of stage %2 after stage %3").arg(a).arg(ask.stage).arg(stage)));
            stage = ask.stage;
            // A cell takes one key.
            QVERIFY(ask.kind != AskKind::Digit || ask.text.size() == 1);
            // The product is the pupil's to find.
            QVERIFY(pupil.observed.ws.ProductText().empty());

            if (wrongTries >= 1) {
                const QStringList before = pupil.observed.Dump();
                QCOMPARE(AnswerOnce(sheet, ask, false), Verdict::Wrong);
                QCOMPARE(pupil.observed.Dump(), before);
                QCOMPARE(sheet.WrittenCount(), a);
                QCOMPARE(MarkWhere(sheet, ask) == Mark::Wrong, ask.kind != AskKind::Strike);
            }
            const Verdict last = AnswerOnce(sheet, ask, wrongTries < 2);
            QCOMPARE(last, wrongTries < 2 ? Verdict::Right : Verdict::Hinted);
            QCOMPARE(sheet.WrittenCount(), a + 1);
        }

        QVERIFY(sheet.Finished());
        QVERIFY(sheet.CurrentAsk() == nullptr);
        QCOMPARE(pupil.observed.Dump(), DemonstrationDump(text1.toStdString(), text2.toStdString()));
        QCOMPARE(sheet.RightAtFirstTryCount(), wrongTries == 0 ? sheet.AskCount() : 0);
        const Mark mark = wrongTries == 2 ? Mark::Hinted : Mark::Written;
        for (int a = 0; a < sheet.AskCount(); ++a) {
            QCOMPARE(sheet.AskMark(a), mark);
            QCOMPARE(MarkWhere(sheet, sheet.Asks()[static_cast<std::size_t>(a)]), mark);
        }
        QCOMPARE(sheet.AnswerDigit('0'), Verdict::Ignored);
        QCOMPARE(sheet.AnswerPlace(0), Verdict::Ignored);
    }

    // Taking back every ask walks the worksheet back through each state it
    // had, and answering again finishes it; the first tries stay as they
    // were answered the first time.
    void takingBackRestoresEachState_data() { AddPairs(); }
    void takingBackRestoresEachState()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start(text1.toStdString(), text2.toStdString());
        // Right at the first try, wrong once, hinted, in turn.
        const auto tries = [](int a) { return a % 3; };

        std::vector<QStringList> before;
        while (sheet.CurrentAsk() != nullptr) {
            before.push_back(pupil.observed.Dump());
            pupil.Answer(tries(sheet.WrittenCount()));
        }
        const QStringList finished = pupil.observed.Dump();
        const int rightFirst = sheet.RightAtFirstTryCount();
        QCOMPARE(rightFirst, (sheet.AskCount() + 2) / 3);

        for (int a = sheet.AskCount() - 1; a >= 0; --a) {
            QVERIFY(sheet.TakeBack());
            QCOMPARE(sheet.WrittenCount(), a);
            QVERIFY(!sheet.Finished());
            QCOMPARE(pupil.observed.Dump(), before[static_cast<std::size_t>(a)]);
            QCOMPARE(sheet.AskMark(a), Mark::Empty);
            QCOMPARE(sheet.RightAtFirstTryCount(), rightFirst);
        }
        QVERIFY(!sheet.TakeBack());
        QCOMPARE(pupil.observed.Dump(), before.front());

        // The other way round now: a right first try answered wrong stays
        // right, a wrong one answered right stays wrong.
        while (sheet.CurrentAsk() != nullptr) {
            pupil.Answer(tries(sheet.WrittenCount()) == 0 ? 1 : 0);
        }
        QVERIFY(sheet.Finished());
        QCOMPARE(pupil.observed.Dump(), finished);
        QCOMPARE(sheet.RightAtFirstTryCount(), rightFirst);
        for (int a = 0; a < sheet.AskCount(); ++a) {
            QCOMPARE(sheet.AskMark(a), Mark::Written);
        }
    }

    // Backspace at the first ask has nothing to take back, not even the
    // wrong digit shown there.
    void takingBackAtTheStartDoesNothing()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        QVERIFY(!sheet.TakeBack());
        sheet.Start("1.25", "0.64");
        const QStringList started = pupil.observed.Dump();
        QVERIFY(!sheet.TakeBack());
        QCOMPARE(pupil.observed.Dump(), started);
        QCOMPARE(sheet.AnswerDigit('7'), Verdict::Wrong);
        QVERIFY(!sheet.TakeBack());
        QCOMPARE(sheet.WrongDigit(), std::optional<char>('7'));
        QCOMPARE(sheet.AskMark(0), Mark::Wrong);
        QCOMPARE(pupil.observed.Dump(), started);
    }

    // Going back leaves the wrong answer of the ask left behind, and each
    // ask made current again has both its tries.
    void takingBackFromAWrongAnswer()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("25", "4");
        QCOMPARE(sheet.AnswerDigit('0'), Verdict::Right); // 5 x 4 = 20
        QCOMPARE(sheet.AnswerDigit('3'), Verdict::Wrong); // its carry, 2
        QVERIFY(sheet.TakeBack());
        QCOMPARE(sheet.WrongDigit(), std::nullopt);
        QCOMPARE(sheet.CellMark(Row::CarryRow1, 0), Mark::Empty);
        QCOMPARE(sheet.CellMark(Row::PartialRow1, 0), Mark::Empty);
        QCOMPARE(sheet.AnswerDigit('1'), Verdict::Wrong);
        QCOMPARE(sheet.AnswerDigit('0'), Verdict::Right);
        QCOMPARE(sheet.AnswerDigit('3'), Verdict::Wrong);
        QCOMPARE(sheet.AnswerDigit('2'), Verdict::Right);
        QCOMPARE(pupil.observed.ws.Cell(Row::CarryRow1, 0), std::string("2"));
        QCOMPARE(sheet.RightAtFirstTryCount(), 1);
    }

    // What the view shows of each cell and marker as the pupil goes.
    void marks()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("80", "0.25");
        QCOMPARE(sheet.CellMark(Row::MultiplicandRow, 1), Mark::Given);
        QCOMPARE(sheet.CellMark(Row::MultiplierRow, 2), Mark::Given);
        QCOMPARE(sheet.MarkerMark({MarkerKind::MultiplierDot}), Mark::Given);
        QCOMPARE(sheet.MarkerMark({MarkerKind::MultiplicandDot}), Mark::Empty);
        QCOMPARE(sheet.CellMark(Row::PartialRow1, 0), Mark::Empty);
        QCOMPARE(sheet.CellMark(Row::SumRow, 3), Mark::Empty);

        QCOMPARE(sheet.AnswerDigit('5'), Verdict::Wrong);
        QCOMPARE(sheet.CellMark(Row::PartialRow1, 0), Mark::Wrong);
        QCOMPARE(sheet.WrongDigit(), std::optional<char>('5'));
        QCOMPARE(sheet.AnswerDigit('5'), Verdict::Hinted);
        QCOMPARE(sheet.CellMark(Row::PartialRow1, 0), Mark::Hinted);
        QCOMPARE(sheet.WrongDigit(), std::nullopt);
        QCOMPARE(pupil.observed.ws.Cell(Row::PartialRow1, 0), std::string("0"));
        QCOMPARE(sheet.AnswerDigit('0'), Verdict::Right);
        QCOMPARE(sheet.CellMark(Row::PartialRow1, 1), Mark::Written);

        // The rule is the program's, once the partial rows are done.
        pupil.AnswerUntil(AskKind::Point);
        QCOMPARE(sheet.MarkerMark({MarkerKind::SumRule}), Mark::Given);

        QCOMPARE(sheet.AnswerPlace(3), Verdict::Wrong);
        QCOMPARE(sheet.MarkerMark({MarkerKind::ResultDot}), Mark::Wrong);
        QCOMPARE(sheet.WrongPlace(), std::optional<int>(3));
        QVERIFY(!pupil.observed.ws.MarkerVisible({MarkerKind::ResultDot}));
        QCOMPARE(sheet.AnswerPlace(2), Verdict::Right);
        QCOMPARE(sheet.MarkerMark({MarkerKind::ResultDot}), Mark::Written);
        QCOMPARE(sheet.WrongPlace(), std::nullopt);

        // A wrong strike shows where the pupil struck, not where the ask is.
        QCOMPARE(sheet.CurrentAsk()->kind, AskKind::Strike);
        QCOMPARE(sheet.AnswerPlace(3), Verdict::Wrong);
        QCOMPARE(sheet.MarkerMark({MarkerKind::ZeroSlash, 3}), Mark::Wrong);
        QCOMPARE(sheet.MarkerMark({MarkerKind::ZeroSlash, 0}), Mark::Empty);
        QCOMPARE(sheet.AnswerPlace(0), Verdict::Right);
        QCOMPARE(sheet.MarkerMark({MarkerKind::ZeroSlash, 3}), Mark::Empty);
        QCOMPARE(sheet.MarkerMark({MarkerKind::ZeroSlash, 0}), Mark::Written);
    }

    // An answer of the wrong kind, or a choice the board has not, is no
    // try: it neither writes nor spends the first try.
    void answersThatAreNoTry()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("2", "0.03");
        const QStringList started = pupil.observed.Dump();
        QCOMPARE(sheet.AnswerPlace(0), Verdict::Ignored);
        QCOMPARE(sheet.AnswerDigit('x'), Verdict::Ignored);
        QCOMPARE(sheet.AnswerDigit('\0'), Verdict::Ignored);
        QCOMPARE(pupil.observed.Dump(), started);
        QCOMPARE(sheet.AnswerDigit('6'), Verdict::Right);
        QCOMPARE(sheet.CurrentAsk()->kind, AskKind::Point);
        QCOMPARE(sheet.AnswerDigit('2'), Verdict::Ignored);
        QCOMPARE(sheet.AnswerPlace(-1), Verdict::Ignored);
        QCOMPARE(sheet.AnswerPlace(CellCount(Row::PartialRow1)), Verdict::Ignored);
        QCOMPARE(sheet.AnswerPlace(2), Verdict::Right);
        QCOMPARE(sheet.RightAtFirstTryCount(), 2);
    }

    // For one row the product's point and its zeros stand in partial row 1,
    // which the worksheet names as the product's row once the point is
    // there, and no longer once it is taken back.
    void singleRowProduct()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        const Worksheet& ws = pupil.observed.ws;
        sheet.Start("12.5", "0.8");
        pupil.AnswerUntil(AskKind::Point);
        QCOMPARE(ws.SingleRowResult(), 0);
        QCOMPARE(sheet.CurrentAsk()->row, Row::PartialRow1);
        QCOMPARE(sheet.AnswerPlace(2), Verdict::Right);
        QCOMPARE(ws.SingleRowResult(), 1);
        QCOMPARE(ws.ResultRow(), Row::PartialRow1);
        QVERIFY(!ws.MarkerVisible({MarkerKind::SumRule}));
        QVERIFY(sheet.TakeBack());
        QCOMPARE(ws.SingleRowResult(), 0);
    }

    // A refused pair ends the practice under way and leaves the worksheet
    // as the demonstration's clearing does.
    void refusedPairLeavesNoAsks_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        // clang-format off
        QTest::newRow("five digits")         << "88888" << "2";
        QTest::newRow("letters")             << "abc"   << "2";
        QTest::newRow("multiplier too long") << "1.25"  << "1.234";
        QTest::newRow("lone point")          << "2"     << ".";
        QTest::newRow("seven places")        << ".1234" << "0.888";
        // clang-format on
    }
    void refusedPairLeavesNoAsks()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("88.88", "0.888");
        pupil.Answer(0);
        pupil.Answer(1);
        QCOMPARE(sheet.Start(text1.toStdString(), text2.toStdString()), EntryOutcome::Refused);
        QCOMPARE(sheet.AskCount(), 0);
        QVERIFY(sheet.CurrentAsk() == nullptr);
        QVERIFY(!sheet.Finished());
        QCOMPARE(sheet.AnswerDigit('4'), Verdict::Ignored);
        QVERIFY(!sheet.TakeBack());
        QCOMPARE(sheet.CellMark(Row::MultiplicandRow, 0), Mark::Empty);

        ObservedSheet demonstration;
        CompleteRun(demonstration.ws, "88.88", "0.888");
        CompleteRun(demonstration.ws, text1.toStdString(), text2.toStdString());
        QCOMPARE(pupil.observed.Dump(), demonstration.Dump());
    }

    void clearLeavesNoAsks()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("1.25", "0.64");
        pupil.AnswerUntil(AskKind::Point);
        sheet.Clear();
        QCOMPARE(sheet.AskCount(), 0);
        QVERIFY(sheet.CurrentAsk() == nullptr);
        QVERIFY(!sheet.Finished());
        QCOMPARE(sheet.RightAtFirstTryCount(), 0);

        ObservedSheet demonstration;
        CompleteRun(demonstration.ws, "1.25", "0.64");
        demonstration.ws.Clear();
        QCOMPARE(pupil.observed.Dump(), demonstration.Dump());
    }

    // As in the demonstration, an empty field changes nothing: the
    // practice under way goes on.
    void missingFieldChangesNothing()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("9.9", "9.9");
        pupil.Answer(0);
        const QStringList before = pupil.observed.Dump();
        const int asks = sheet.AskCount();
        QCOMPARE(sheet.Start("", "2"), EntryOutcome::MultiplicandMissing);
        QCOMPARE(sheet.Start("3", ""), EntryOutcome::MultiplierMissing);
        QCOMPARE(pupil.observed.Dump(), before);
        QCOMPARE(sheet.AskCount(), asks);
        QCOMPARE(sheet.WrittenCount(), 1);
        QCOMPARE(sheet.RightAtFirstTryCount(), 1);
    }

    // A new pair replaces the practice under way, first tries and all.
    void newPairStartsAfresh()
    {
        Pupil pupil;
        PracticeSheet& sheet = pupil.sheet;
        sheet.Start("99", "99");
        pupil.Answer(0);
        pupil.Answer(0);
        QCOMPARE(sheet.Start("12", "3"), EntryOutcome::Accepted);
        QCOMPARE(sheet.WrittenCount(), 0);
        QCOMPARE(sheet.RightAtFirstTryCount(), 0);
        while (sheet.CurrentAsk() != nullptr) {
            pupil.Answer(0);
        }
        QCOMPARE(pupil.observed.Dump(), DemonstrationDump("12", "3"));
    }
};

QTEST_GUILESS_MAIN(PracticeSheetTest)
#include "PracticeSheetTest.moc"
