// SPDX-License-Identifier: MIT
#include "practice/PracticeSpeech.h"
#include "practice/PracticeSheet.h"
#include "worksheet/Worksheet.h"

#include <QTest>

#include <string>

using namespace fomiru;

// Checks the Japanese sentences spoken during a practice against texts worked out by hand. The
// helpers run a real PracticeSheet over a pair of factors and pick one ask out of it, so the
// speech functions are fed the asks a practice really produces. Qt Test calls each _data() slot
// first and then runs the slot of the same name once per row. Declaring PracticeAsk as a metatype
// lets it be a column type in those tables.
Q_DECLARE_METATYPE(fomiru::PracticeAsk)

namespace {

// The ask of a pair's practice that `pick` finds first.
template <typename Pick> PracticeAsk FirstAsk(const char* text1, const char* text2, Pick pick)
{
    Worksheet ws;
    PracticeSheet sheet(ws);
    sheet.Start(text1, text2);
    for (const PracticeAsk& ask : sheet.Asks()) {
        if (pick(ask)) {
            return ask;
        }
    }
    // A pair without a matching ask gives a default PracticeAsk instead of a failure here, so a
    // mistaken row or index shows only in the sentence made from it.
    return {};
}

// The index counts cells from the right end of the row's own digits, not places of the sum: index
// 0 of PartialRow2 is spoken as the tens, because that row is shifted by one.
PracticeAsk Cell(const char* text1, const char* text2, Row row, int index)
{
    return FirstAsk(text1, text2, [&](const PracticeAsk& ask) {
        return ask.kind == AskKind::Digit && ask.row == row && ask.index == index;
    });
}

// Where a pair has several asks of one kind, the order of Asks() decides. The strike hint below
// relies on the rightmost zero being asked first.
PracticeAsk OfKind(const char* text1, const char* text2, AskKind kind)
{
    return FirstAsk(text1, text2, [&](const PracticeAsk& ask) { return ask.kind == kind; });
}

// fromStdString reads the bytes as UTF-8, so kana compare as text and a failed comparison prints
// them legibly.
QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

class PracticeSpeechTest : public QObject {
    Q_OBJECT
private slots:
    // What is said of an ask, worked by hand from the written
    // multiplication: the row, the place as the rows read as whole
    // numbers, and the column's work.
    void asks_data()
    {
        // Column names and types must match the QFETCH calls in asks(), which look them up by name
        // at run time.
        QTest::addColumn<PracticeAsk>("ask");
        QTest::addColumn<QString>("said");
        // 88.88 x 0.888: 8888 x 8 = 71104, three times, shifted.
        // clang-format off
        QTest::newRow("first digit") << Cell("88.88", "0.888", Row::PartialRow1, 0)
                                     << "1だんめ、一の位。8 かける 8";
        // 8 x 8 = 64 gives two asks with the same work: the 4 in the partial row and this 6 in the
        // carry row.
        QTest::newRow("its carry") << Cell("88.88", "0.888", Row::CarryRow1, 0)
                                   << "1だんめ、一の位のくり上がり。8 かける 8";
        // The 6 carried from the ones joins in: 8 x 8 + 6 = 70, so 0 is written and 7 carried.
        QTest::newRow("with a carry in") << Cell("88.88", "0.888", Row::PartialRow1, 1)
                                         << "1だんめ、十の位。8 かける 8 たす 6";
        // 8888 has no fifth digit to multiply, so the 7 carried out of the thousands (64 + 7 = 71)
        // is simply written down.
        QTest::newRow("the last carry") << Cell("88.88", "0.888", Row::PartialRow1, 4)
                                        << "1だんめ、一万の位。千の位のくり上がりを書きます";
        QTest::newRow("second row, shifted") << Cell("88.88", "0.888", Row::PartialRow2, 0)
                                             << "2だんめ、十の位。8 かける 8";
        QTest::newRow("sum, one addend") << Cell("88.88", "0.888", Row::SumRow, 0) << "たし算、一の位。4";
        // The rows read 71104, 711040 and 7110400, whose hundreds are 1, 0 and 4. The ones above
        // have a digit in the first row alone, hence a single addend there.
        QTest::newRow("sum, three addends") << Cell("88.88", "0.888", Row::SumRow, 2)
                                            << "たし算、百の位。1 たす 0 たす 4";
        // 9.9 x 9.9: 891 and 8910, whose sum carries.
        QTest::newRow("sum's carry") << Cell("9.9", "9.9", Row::SumCarryRow, 1)
                                     << "たし算、十の位のくり上がり。9 たす 1";
        // The tens give 9 + 1 = 10, so a 1 is carried and spoken last, after the two digits of the
        // hundreds.
        QTest::newRow("sum, carry in") << Cell("9.9", "9.9", Row::SumRow, 2) << "たし算、百の位。8 たす 9 たす 1";
        // 2 x 0.03 = 0.06: the zeros the point needs.
        QTest::newRow("padding zero") << Cell("2", "0.03", Row::PartialRow1, 1)
                                      << "答え、十の位。小数点に合わせて 0 をおぎないます";
        QTest::newRow("point") << OfKind("1.25", "4", AskKind::Point) << "答えの小数点の位置をえらんでください";
        QTest::newRow("strike") << OfKind("80", "0.25", AskKind::Strike) << "消す 0 をえらんでください";
        // clang-format on
    }
    void asks()
    {
        QFETCH(PracticeAsk, ask);
        QFETCH(QString, said);
        QCOMPARE(Q(AskSpeech(ask)), said);
    }

    // Where the candidate stands, counted as the hints count: a point by
    // the places right of it, a strike by the cell from the right.
    void choices_data()
    {
        QTest::addColumn<PracticeAsk>("ask");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("said");
        const PracticeAsk point = OfKind("88.88", "0.888", AskKind::Point);
        const PracticeAsk strike = OfKind("80", "0.25", AskKind::Strike);
        QTest::newRow("point, rightmost") << point << 0 << "いまはいちばん右です";
        QTest::newRow("point, five places") << point << 5 << "いまは右から 5 けたのところです";
        // Choices count from 0 but the sentence counts from 1, so choice 2 is spoken as the third
        // cell. A point's choice is already its number of places and is spoken unchanged.
        QTest::newRow("strike, first cell") << strike << 0 << "いまは右から 1 ばんめです";
        QTest::newRow("strike, third cell") << strike << 2 << "いまは右から 3 ばんめです";
        // A digit ask has no candidate position to tell, so the sentence is empty.
        QTest::newRow("digit") << Cell("88.88", "0.888", Row::PartialRow1, 0) << 1 << "";
    }
    void choices()
    {
        QFETCH(PracticeAsk, ask);
        QFETCH(int, choice);
        QFETCH(QString, said);
        QCOMPARE(Q(ChoiceSpeech(ask, choice)), said);
    }

    // The hint names the answer the way the ask was put.
    void verdicts_data()
    {
        QTest::addColumn<PracticeAsk>("ask");
        // The verdict travels as an int, since PracticeAsk is the only type declared as a metatype
        // here; verdicts() casts it back.
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("said");
        const PracticeAsk digit = Cell("88.88", "0.888", Row::PartialRow1, 0);
        QTest::newRow("right") << digit << static_cast<int>(Verdict::Right) << "正しいです";
        QTest::newRow("wrong") << digit << static_cast<int>(Verdict::Wrong) << "ちがいます、もう一度";
        QTest::newRow("ignored") << digit << static_cast<int>(Verdict::Ignored) << "";
        QTest::newRow("digit hint") << digit << static_cast<int>(Verdict::Hinted) << "ヒント: 4 です";
        // Two places in 88.88 and three in 0.888 make five.
        QTest::newRow("point hint") << OfKind("88.88", "0.888", AskKind::Point) << static_cast<int>(Verdict::Hinted)
                                    << "ヒント: 小数点は右から 5 けたのところです";
        // 80 x 0.25 = 20.00: the rightmost zero first, then the next.
        QTest::newRow("strike hint") << OfKind("80", "0.25", AskKind::Strike) << static_cast<int>(Verdict::Hinted)
                                     << "ヒント: 右から 1 ばんめの 0 です";
    }
    void verdicts()
    {
        QFETCH(PracticeAsk, ask);
        QFETCH(int, verdict);
        QFETCH(QString, said);
        QCOMPARE(Q(VerdictSpeech(static_cast<Verdict>(verdict), ask)), said);
    }

    void firstTries()
    {
        // The arguments are the right first tries and then the total, while the sentence names the
        // total first.
        QCOMPARE(Q(FirstTriesSpeech(10, 12)), QStringLiteral("1回で正しく書けたのは、12 こ中 10 こです"));
    }
};

QTEST_GUILESS_MAIN(PracticeSpeechTest)
#include "PracticeSpeechTest.moc"
