// SPDX-License-Identifier: MIT
#include "practice/AskOrder.h"
#include "practice/FinishedRun.h"
#include "testsupport/Describe.h"
#include "testsupport/QTestPrinting.h"

#include <QStringList>
#include <QTest>

#include <array>
#include <string>

using namespace fomiru;
using fomiru::test::Describe;

Q_DECLARE_METATYPE(fomiru::Row)
Q_DECLARE_METATYPE(fomiru::EntryOutcome)

namespace {

struct HandOrder {
    const char* text1;
    const char* text2;
    const char* order; // as Order writes it, the asks joined by ", "
};

// Worked by hand, as a pupil writes them on paper.
// clang-format off
constexpr HandOrder kHandOrders[] = {
    // 5 x 4 = 20, 2 x 4 + 2 = 10: the last carry is the top digit.
    {"25", "4",
     "PartialRow1[0]=0 Ones, CarryRow1[0]=2 Carry, PartialRow1[1]=0 Ones, PartialRow1[2]=1 LastCarry"},
    // One row: its point and the zeros it needs are in partial row 1.
    {"2", "0.03",
     "PartialRow1[0]=6 Ones, Point PartialRow1 2, PartialRow1[1]=0 PaddingZero, PartialRow1[2]=0 PaddingZero"},
    // Two rows with carries, a carry in the sum, a zero the point needs and
    // three struck.
    {"1.25", "0.64",
     "PartialRow1[0]=0 Ones, CarryRow1[0]=2 Carry, PartialRow1[1]=0 Ones, CarryRow1[1]=1 Carry, PartialRow1[2]=5 Ones, "
     "PartialRow2[0]=0 Ones, CarryRow2[0]=3 Carry, PartialRow2[1]=5 Ones, CarryRow2[1]=1 Carry, PartialRow2[2]=7 Ones, "
     "Rule, "
     "SumRow[0]=0 Ones, SumRow[1]=0 Ones, SumRow[2]=0 Ones, SumCarryRow[2]=1 Carry, SumRow[3]=8 Ones, "
     "Point SumRow 4, SumRow[4]=0 PaddingZero, Strike SumRow 0, Strike SumRow 1, Strike SumRow 2"},
    // Two rows each ending in a carry; the sum's top digit is its carry and
    // the second row's top digit.
    {"80", "0.25",
     "PartialRow1[0]=0 Ones, PartialRow1[1]=0 Ones, PartialRow1[2]=4 LastCarry, "
     "PartialRow2[0]=0 Ones, PartialRow2[1]=6 Ones, PartialRow2[2]=1 LastCarry, "
     "Rule, "
     "SumRow[0]=0 Ones, SumRow[1]=0 Ones, SumRow[2]=0 Ones, SumCarryRow[2]=1 Carry, SumRow[3]=2 Ones, "
     "Point SumRow 2, Strike SumRow 0, Strike SumRow 1"},
    // Three rows: the rule comes with the third, the sum after it.
    {"2", "8.88",
     "PartialRow1[0]=6 Ones, PartialRow1[1]=1 LastCarry, "
     "PartialRow2[0]=6 Ones, PartialRow2[1]=1 LastCarry, "
     "PartialRow3[0]=6 Ones, PartialRow3[1]=1 LastCarry, "
     "Rule, "
     "SumRow[0]=6 Ones, SumRow[1]=7 Ones, SumRow[2]=7 Ones, SumRow[3]=1 Ones, Point SumRow 2"},
    // Row 2 multiplies by 0 and loses its top zero: "00" is asked, not the
    // zero the demonstration writes and takes away.
    {"123", "405",
     "PartialRow1[0]=5 Ones, CarryRow1[0]=1 Carry, PartialRow1[1]=1 Ones, CarryRow1[1]=1 Carry, PartialRow1[2]=6 Ones, "
     "PartialRow2[0]=0 Ones, PartialRow2[1]=0 Ones, "
     "PartialRow3[0]=2 Ones, CarryRow3[0]=1 Carry, PartialRow3[1]=9 Ones, PartialRow3[2]=4 Ones, "
     "Rule, "
     "SumRow[0]=5 Ones, SumRow[1]=1 Ones, SumRow[2]=8 Ones, SumRow[3]=9 Ones, SumRow[4]=4 Ones"},
};
// clang-format on

constexpr std::array<const char*, 4> kPartNames = {"Ones", "Carry", "LastCarry", "PaddingZero"};

std::string PartName(DigitPart part) { return kPartNames.at(static_cast<std::size_t>(part)); }

std::string Cell(Row row, int index, const std::string& text)
{
    return Describe(row) + "[" + std::to_string(index) + "]=" + text;
}

// "PartialRow1[0]=0 Ones", "Point SumRow 4", "Strike SumRow 0"; "Rule"
// where the program draws the rule.
QStringList Order(const OrderedAsks& ordered)
{
    QStringList order;
    for (std::size_t a = 0; a < ordered.asks.size(); ++a) {
        if (static_cast<int>(a) == ordered.ruleAfter) {
            order << QStringLiteral("Rule");
        }
        const PracticeAsk& ask = ordered.asks[a];
        switch (ask.kind) {
        case AskKind::Digit:
            order << QString::fromStdString(Cell(ask.row, ask.index, ask.text) + " " + PartName(ask.part));
            break;
        case AskKind::Point:
            order << QString::fromStdString("Point " + Describe(ask.row) + " " + std::to_string(ask.index));
            break;
        case AskKind::Strike:
            order << QString::fromStdString("Strike " + Describe(ask.row) + " " + std::to_string(ask.index));
            break;
        }
    }
    return order;
}

} // namespace

class AskOrderTest : public QObject {
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("order");
        for (const HandOrder& hand : kHandOrders) {
            QTest::addRow("%s x %s", hand.text1, hand.text2) << hand.text1 << hand.text2 << hand.order;
        }
    }
    void order()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, order);
        const FinishedRun run(text1.toStdString(), text2.toStdString());
        QCOMPARE(run.Outcome(), EntryOutcome::Accepted);
        QCOMPARE(Order(OrderAsks(run)), order.split(QStringLiteral(", ")));
    }

    // What a digit is worked out from: the multiplicand digit, the
    // multiplier digit and the carry coming in for a partial row; the
    // digits of the column and its carry for the sum.
    void operands_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<Row>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("operands");

        // clang-format off
        QTest::newRow("first digit")       << "25" << "4" << Row::PartialRow1 << 0 << "Ones"      << "MultiplicandRow[0]=5 MultiplierRow[0]=4";
        QTest::newRow("its carry")         << "25" << "4" << Row::CarryRow1   << 0 << "Carry"     << "MultiplicandRow[0]=5 MultiplierRow[0]=4";
        QTest::newRow("carry coming in")   << "25" << "4" << Row::PartialRow1 << 1 << "Ones"      << "MultiplicandRow[1]=2 MultiplierRow[0]=4 CarryRow1[0]=2";
        QTest::newRow("the last carry")    << "25" << "4" << Row::PartialRow1 << 2 << "LastCarry" << "MultiplicandRow[1]=2 MultiplierRow[0]=4 CarryRow1[0]=2";
        QTest::newRow("second row")        << "1.25" << "0.64" << Row::PartialRow2  << 1 << "Ones"  << "MultiplicandRow[1]=2 MultiplierRow[1]=6 CarryRow2[0]=3";
        QTest::newRow("sum copied")        << "1.25" << "0.64" << Row::SumRow      << 0 << "Ones"  << "PartialRow1[0]=0";
        QTest::newRow("sum of two")        << "1.25" << "0.64" << Row::SumRow      << 2 << "Ones"  << "PartialRow1[2]=5 PartialRow2[1]=5";
        QTest::newRow("sum's carry")       << "1.25" << "0.64" << Row::SumCarryRow << 2 << "Carry" << "PartialRow1[2]=5 PartialRow2[1]=5";
        QTest::newRow("sum carry in")      << "1.25" << "0.64" << Row::SumRow      << 3 << "Ones"  << "PartialRow2[2]=7 SumCarryRow[2]=1";
        QTest::newRow("sum of three")      << "88.88" << "0.888" << Row::SumRow    << 3 << "Ones"  << "PartialRow1[3]=1 PartialRow2[2]=1 PartialRow3[1]=0";
        QTest::newRow("third row")         << "88.88" << "0.888" << Row::PartialRow3 << 2 << "Ones" << "MultiplicandRow[2]=8 MultiplierRow[2]=8 CarryRow3[1]=7";
        QTest::newRow("zero for the point") << "1.25" << "0.64" << Row::SumRow     << 4 << "PaddingZero" << "";
        QTest::newRow("zero before the digit") << "2" << "0.03" << Row::PartialRow1 << 2 << "PaddingZero" << "";
        // clang-format on
    }
    void operands()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(Row, row);
        QFETCH(int, index);
        const FinishedRun run(text1.toStdString(), text2.toStdString());
        const OrderedAsks ordered = OrderAsks(run);
        const PracticeAsk* found = nullptr;
        for (const PracticeAsk& ask : ordered.asks) {
            if (ask.kind == AskKind::Digit && ask.row == row && ask.index == index) {
                QVERIFY(found == nullptr);
                found = &ask;
            }
        }
        QVERIFY(found != nullptr);
        QTEST(QString::fromStdString(PartName(found->part)), "part");
        QStringList operands;
        for (const CellOperand& operand : found->operands) {
            operands << QString::fromStdString(Cell(operand.row, operand.index, operand.text));
        }
        QTEST(operands.join(' '), "operands");
    }

    // A refused pair, or one with a field missing, has nothing to ask.
    void noAsksWithoutAnEntry_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<EntryOutcome>("outcome");
        // clang-format off
        QTest::newRow("refused")            << "88888" << "2"     << EntryOutcome::Refused;
        QTest::newRow("refused multiplier") << "1.25"  << "1.234" << EntryOutcome::Refused;
        QTest::newRow("multiplier missing") << "3"     << ""      << EntryOutcome::MultiplierMissing;
        // clang-format on
    }
    void noAsksWithoutAnEntry()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        const FinishedRun run(text1.toStdString(), text2.toStdString());
        QTEST(run.Outcome(), "outcome");
        const OrderedAsks ordered = OrderAsks(run);
        QVERIFY(ordered.asks.empty());
        QCOMPARE(ordered.ruleAfter, -1);
    }
};

QTEST_GUILESS_MAIN(AskOrderTest)
#include "AskOrderTest.moc"
