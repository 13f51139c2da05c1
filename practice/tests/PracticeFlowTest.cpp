// SPDX-License-Identifier: MIT
#include "practice/PracticeFlow.h"
#include "board/Board.h"
#include "board/Roles.h"
#include "board/WorksheetElements.h"
#include "lesson/ProgramCore.h"
#include "practice/PracticeCore.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/ScriptedToolkit.h"
#include "worksheet/Worksheet.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

using namespace fomiru;
using fomiru::test::ScriptedToolkit;

namespace {

constexpr ElementId kText1 = role::kMultiplicand;
constexpr ElementId kText2 = role::kMultiplier;
constexpr ElementId kEquals = role::kEquals;
constexpr ElementId kExit = role::kEnd;
constexpr ElementId kClear = role::kClear;
constexpr ElementId kDecimalPoint = role::kDecimalPoint;

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Name(ElementId id) { return Q(ElementName(id)); }

char OtherDigit(char digit) { return digit == '9' ? '0' : static_cast<char>(digit + 1); }
int OtherPlace(int place) { return place == 0 ? 1 : place - 1; }

// The practice as its window would drive it, on a scripted toolkit.
struct Rig {
    // Wired as every front-end wires it.
    ScriptedToolkit tk;
    PracticeCore core{tk};
    Worksheet& ws = core.Sheet();
    Board& board = core.Elements();
    PracticeFlow& flow = core.Flow();

    void Run(const std::string& text1, const std::string& text2)
    {
        board.SetText(kText1, text1);
        board.SetText(kText2, text2);
        flow.Click(kEquals);
    }
    QString Focus() const { return Name(tk.Focus()); }
    // Where the pupil must answer: the asked cell, for a point or a strike
    // the cell of the candidate place.
    QString Asked() const
    {
        const PracticeAsk& ask = *flow.Sheet().CurrentAsk();
        return Name(Board::CellElement(ask.row, ask.kind == AskKind::Digit ? ask.index : *flow.Choice()));
    }

    // One answer to the current ask, as the pupil gives it: a digit key
    // (full-width for the odd cells, as an input method commits it), or
    // the candidate moved one place at a time and confirmed.
    Verdict Answer(bool right)
    {
        const PracticeAsk ask = *flow.Sheet().CurrentAsk();
        if (ask.kind == AskKind::Digit) {
            const char digit = right ? ask.text.at(0) : OtherDigit(ask.text.at(0));
            if (ask.index % 2 == 1) {
                const std::string wide = std::string("\xEF\xBC") + static_cast<char>('\x90' + (digit - '0'));
                return flow.TypeOnAsk(wide);
            }
            return flow.TypeOnAsk(std::string(1, digit));
        }
        const int target = right ? ask.index : OtherPlace(ask.index);
        while (*flow.Choice() != target) {
            flow.MoveChoice(target > *flow.Choice() ? 1 : -1);
            if (Focus() != Asked()) {
                return Verdict::Ignored;
            }
        }
        return flow.ConfirmChoice();
    }
};

// The demonstration's board after the pair's whole run.
struct Demonstration {
    ScriptedToolkit tk;
    ProgramCore core{tk};
    Demonstration(const std::string& text1, const std::string& text2)
    {
        core.Flow().Click(role::kAllAtOnce);
        core.Elements().SetText(kText1, text1);
        core.Elements().SetText(kText2, text2);
        core.Flow().Click(kEquals);
    }
};

// What the pupil sees of the worksheet: every cell's text, every marker's
// element where it shows, the product, and whether "小数点" can be pressed.
QStringList Shown(const Board& board)
{
    QStringList lines;
    const auto add = [&](ElementId id) {
        const ElementState& s = board.State(id);
        QString line = Name(id) + QLatin1Char(' ') + Q(s.text) + (s.visible ? QStringLiteral(" shown") : QString());
        if (s.visible) {
            line += QStringLiteral(" at %1 %2 %3 %4").arg(s.left).arg(s.top).arg(s.x1).arg(s.y1);
        }
        lines << line;
    };
    for (const Element element : kCellElements) {
        for (int i = 0; i < ElementCount(element); ++i) {
            add({element, i});
        }
    }
    for (const Element element : kMarkerElements) {
        for (int i = 0; i < ElementCount(element); ++i) {
            add({element, i});
        }
    }
    add(role::kProduct);
    lines << QStringLiteral("小数点 %1").arg(board.Enabled(kDecimalPoint) ? "enabled" : "disabled");
    return lines;
}

struct Pair {
    const char* name;
    const char* text1;
    const char* text2;
};

// clang-format off
constexpr Pair kPairs[] = {
    {"88.88 x 0.888", "88.88", "0.888"},
    {"2 x 0.03",      "2",     "0.03"},
    {"1.25 x 4",      "1.25",  "4"},
    {"80 x 0.25",     "80",    "0.25"},
    {"25 x 4",        "25",    "4"},
    {"one row 12 x 3", "12",   "3"},
    {"two rows 9.9 x 9.9", "9.9", "9.9"},
    // One strike, and the wrong choice beside it a digit that stays.
    {"2 x 0.05",      "2",     "0.05"},
};
// clang-format on

} // namespace

class PracticeFlowTest : public QObject {
    Q_OBJECT
private slots:
    // The timing mode and "次へ" have no job in the practice, nor "小数点"
    // before the product stands: hidden, as the board shows it.
    void startUp()
    {
        Rig rig;
        for (const ElementId id :
             {ElementId{Element::Frame1}, role::kOrdered, role::kAllAtOnce, role::kNext, kDecimalPoint}) {
            QVERIFY2(!rig.board.Visible(id), qPrintable(Name(id)));
        }
        QVERIFY(rig.board.Visible(kEquals));
        QVERIFY(rig.board.Visible(kClear));
        QVERIFY(!rig.flow.AskElement());
    }

    // A pupil answers every ask, right at once, wrong once, or wrong twice
    // and is given the hint; the focus is always where the pupil answers,
    // and the board ends as the demonstration's.
    void wholePractice_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("wrongTries");
        for (const Pair& pair : kPairs) {
            for (const int wrong : {0, 1, 2}) {
                QTest::addRow("%s, %d wrong", pair.name, wrong) << pair.text1 << pair.text2 << wrong;
            }
        }
    }
    void wholePractice()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, wrongTries);
        Rig rig;
        rig.Run(text1.toStdString(), text2.toStdString());
        QCOMPARE(rig.tk.beeps, 1);
        const int asks = rig.flow.Sheet().AskCount();
        QVERIFY(asks > 0);
        for (int a = 0; a < asks; ++a) {
            QCOMPARE(rig.Focus(), rig.Asked());
            QVERIFY(!rig.flow.AskText().empty());
            const int ask = rig.flow.Sheet().WrittenCount();
            for (int w = 0; w < wrongTries; ++w) {
                const int beeps = rig.tk.beeps;
                const Verdict verdict = rig.Answer(false);
                QCOMPARE(verdict, w == 0 ? Verdict::Wrong : Verdict::Hinted);
                if (verdict == Verdict::Wrong) {
                    QCOMPARE(rig.tk.beeps, beeps + 1);
                    QCOMPARE(rig.flow.Sheet().WrittenCount(), ask);
                    QCOMPARE(rig.Focus(), rig.Asked());
                    QCOMPARE(rig.flow.VerdictText(), std::string("ちがいます、もう一度"));
                } else {
                    QCOMPARE(rig.tk.beeps, beeps);
                    QVERIFY(rig.flow.VerdictText().starts_with("ヒント: "));
                }
            }
            if (wrongTries < 2) {
                QCOMPARE(rig.Answer(true), Verdict::Right);
                QCOMPARE(rig.flow.VerdictText(), std::string("正しいです"));
            }
            QCOMPARE(rig.flow.Sheet().WrittenCount(), ask + 1);
            QVERIFY(!rig.board.Visible(kDecimalPoint) || a == asks - 1);
        }
        QVERIFY(rig.flow.Sheet().Finished());
        QCOMPARE(rig.tk.beeps, 1 + (wrongTries > 0 ? asks : 0));
        QCOMPARE(rig.Focus(), Name(kClear));
        QVERIFY(rig.board.Visible(kDecimalPoint));

        Demonstration demonstration(text1.toStdString(), text2.toStdString());
        QCOMPARE(Shown(rig.board), Shown(demonstration.core.Elements()));
        QCOMPARE(rig.tk.Focus(), demonstration.tk.Focus());

        const int right = wrongTries == 0 ? asks : 0;
        QCOMPARE(rig.flow.FirstTriesText(),
                 "1回で正しく書けたのは、" + std::to_string(asks) + " こ中 " + std::to_string(right) + " こです");
    }

    // The digit keys the window hands over as KeyPress in the asked cell.
    void keysOnTheAskedCell()
    {
        Rig rig;
        rig.Run("25", "4");
        const PracticeAsk ask = *rig.flow.Sheet().CurrentAsk();
        const ElementId cell = *rig.flow.AskElement();
        rig.flow.KeyPress(kText1, ask.text.at(0)); // not the asked cell
        QCOMPARE(rig.flow.Sheet().WrittenCount(), 0);
        rig.flow.KeyPress(cell, 'x');
        QCOMPARE(rig.flow.Sheet().WrittenCount(), 0);
        QCOMPARE(rig.tk.beeps, 1);
        rig.flow.KeyPress(cell, 0xFF10 + (ask.text.at(0) - '0')); // full-width
        QCOMPARE(rig.flow.Sheet().WrittenCount(), 1);
        QCOMPARE(rig.board.Text(cell), ask.text);
        rig.flow.KeyPress(*rig.flow.AskElement(), 8); // Backspace
        QCOMPARE(rig.flow.Sheet().WrittenCount(), 0);
        QCOMPARE(rig.tk.Focus(), cell);
        QCOMPARE(rig.board.Text(cell), std::string());
    }

    // Refusals and missing fields as the demonstration answers them: the
    // same beeps and the same focus.
    void refusals_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::newRow("both empty") << ""
                                    << "";
        QTest::newRow("multiplier empty") << "12"
                                          << "";
        QTest::newRow("multiplicand empty") << ""
                                            << "3";
        QTest::newRow("too many digits") << "12345"
                                         << "3";
        QTest::newRow("not a number") << "1.2.3"
                                      << "3";
    }
    void refusals()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Rig rig;
        rig.Run(text1.toStdString(), text2.toStdString());
        Demonstration demonstration(text1.toStdString(), text2.toStdString());
        QCOMPARE(rig.tk.beeps, demonstration.tk.beeps);
        QCOMPARE(rig.tk.Focus(), demonstration.tk.Focus());
        QCOMPARE(rig.board.Text(kText1), demonstration.core.Elements().Text(kText1));
        QVERIFY(!rig.flow.AskElement());
        QCOMPARE(Shown(rig.board), Shown(demonstration.core.Elements()));
    }

    // A field emptied under a practice: "=" says which, and the practice
    // goes on where it stood.
    void missingFieldMidPractice()
    {
        Rig rig;
        rig.Run("25", "4");
        rig.Answer(true);
        const ElementId asked = *rig.flow.AskElement();
        rig.board.SetText(kText2, "");
        rig.flow.Click(kEquals);
        QCOMPARE(rig.tk.Focus(), kText2);
        QCOMPARE(rig.flow.Sheet().WrittenCount(), 1);
        QCOMPARE(*rig.flow.AskElement(), asked);
    }

    // "クリア" in the middle, while the candidate point shows: nothing of the
    // practice stays.
    void clearMidPractice()
    {
        Rig rig;
        rig.Run("1.25", "4");
        while (rig.flow.Sheet().CurrentAsk()->kind != AskKind::Point) {
            rig.Answer(true);
        }
        rig.flow.MoveChoice(1);
        QVERIFY(rig.board.Visible({Element::Shape10}));
        rig.flow.Click(kClear);
        QCOMPARE(rig.tk.Focus(), kText1);
        QVERIFY(!rig.flow.AskElement());
        QCOMPARE(rig.board.Text(kText1), std::string());
        Rig fresh;
        QCOMPARE(Shown(rig.board), Shown(fresh.board));
        QVERIFY(!rig.board.Visible(kDecimalPoint));
        // And it starts again.
        rig.Run("25", "4");
        QCOMPARE(rig.Focus(), rig.Asked());
    }

    // A point is chosen with the arrows: the dot shows at the candidate, the
    // focus on its cell; a wrong choice keeps it there.
    void choosingThePoint()
    {
        Rig rig;
        rig.Run("1.25", "4");
        while (rig.flow.Sheet().CurrentAsk()->kind != AskKind::Point) {
            rig.Answer(true);
        }
        const Row row = rig.flow.Sheet().CurrentAsk()->row;
        const ElementId dot{Element::Shape10};
        QVERIFY(rig.board.Visible(dot));
        const double atZero = rig.board.State(dot).left;
        rig.flow.MoveChoice(1);
        QCOMPARE(*rig.flow.Choice(), 1);
        QCOMPARE(rig.tk.Focus(), Board::CellElement(row, 1));
        QVERIFY(rig.board.State(dot).left < atZero);
        // Said with where it stands, for a pupil who does not see it.
        QCOMPARE(QString::fromStdString(rig.flow.AskText()),
                 QStringLiteral("答えの小数点の位置をえらんでください。いまは右から 1 けたのところです"));
        rig.flow.MoveChoice(-5);
        QCOMPARE(*rig.flow.Choice(), 0);
        QCOMPARE(rig.board.State(dot).left, atZero);
        QCOMPARE(rig.flow.ConfirmChoice(), Verdict::Wrong);
        QVERIFY(rig.board.Visible(dot));
        QCOMPARE(rig.flow.Sheet().MarkerMark({MarkerKind::ResultDot}), Mark::Wrong);
        // The views draw the candidate wrong where it was confirmed, and
        // not once it has moved on.
        const auto dotShown = [&] {
            const std::vector<ShownMark> shown = rig.flow.ShownMarks();
            const auto at = std::find_if(shown.begin(), shown.end(), [&](const ShownMark& m) { return m.id == dot; });
            return at == shown.end() ? Mark::Empty : at->mark;
        };
        QCOMPARE(dotShown(), Mark::Wrong);
        rig.flow.MoveChoice(1);
        QCOMPARE(dotShown(), Mark::Empty);
        rig.flow.MoveChoice(-1);
        // A tap on the right cell answers it.
        rig.flow.Click(Board::CellElement(row, 2));
        QCOMPARE(rig.flow.Sheet().MarkerMark({MarkerKind::ResultDot}), Mark::Written);
    }

    // Taking back moves the focus back to the ask taken back, and takes the
    // candidate away.
    void takeBack()
    {
        Rig rig;
        rig.Run("1.25", "4");
        QVERIFY(!rig.flow.TakeBack());
        std::vector<ElementId> asked;
        while (rig.flow.Sheet().CurrentAsk()->kind != AskKind::Point) {
            asked.push_back(*rig.flow.AskElement());
            rig.Answer(true);
        }
        QVERIFY(rig.board.Visible({Element::Shape10}));
        QVERIFY(rig.flow.TakeBack());
        QCOMPARE(rig.tk.Focus(), asked.back());
        QVERIFY(!rig.board.Visible({Element::Shape10}));
        QVERIFY(rig.flow.TakeBack());
        QCOMPARE(rig.tk.Focus(), asked.at(asked.size() - 2));
        QCOMPARE(rig.board.Text(asked.back()), std::string());
    }

    // "終了" ends the program, the close box is refused, as in fomiru.
    void exitAndCloseBox()
    {
        Rig rig;
        rig.Run("25", "4");
        QVERIFY(rig.flow.QueryUnload(kClosedByUser));
        QVERIFY(!rig.tk.quit);
        rig.flow.Click(kExit);
        QVERIFY(rig.tk.quit);
        Rig other;
        QVERIFY(!other.flow.QueryUnload(kClosedOtherwise));
    }
};

QTEST_GUILESS_MAIN(PracticeFlowTest)
#include "PracticeFlowTest.moc"
