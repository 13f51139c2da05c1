// SPDX-License-Identifier: MIT
#include "board/Board.h"
#include "board/Roles.h"
#include "lesson/Lesson.h"
#include "lesson/ProgramCore.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/ScriptedToolkit.h"
#include "testsupport/WorksheetText.h"
#include "worksheet/Worksheet.h"

#include <QTest>

#include <string>

using namespace fomiru;
using fomiru::test::RowString;
using fomiru::test::ScriptedToolkit;

namespace {

constexpr ElementId kText1 = role::kMultiplicand;
constexpr ElementId kText2 = role::kMultiplier;
constexpr ElementId kEquals = role::kEquals;
constexpr ElementId kExit = role::kEnd;
constexpr ElementId kClear = role::kClear;
constexpr ElementId kNext = role::kNext;
constexpr ElementId kDecimalPoint = role::kDecimalPoint;
constexpr ElementId kOrdered = role::kOrdered;
constexpr ElementId kAllAtOnce = role::kAllAtOnce;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The program as the window sees it, with a scripted event pump.
struct Rig {
    // Declared before core, which takes a reference to it while it is constructed. The references
    // below reach into core and so must follow it in turn.
    ScriptedToolkit tk;
    ProgramCore core{tk};
    Worksheet& ws = core.Sheet();
    Board& board = core.Elements();
    Lesson& lesson = core.Flow();

    // Writes the fields straight to the board, without any KeyPress, so the focus stays where it
    // was.
    void Type(const std::string& text1, const std::string& text2)
    {
        board.SetText(kText1, text1);
        board.SetText(kText2, text2);
    }
    void Press(ElementId id) { lesson.Click(id); }
    void Run(const std::string& text1, const std::string& text2)
    {
        Type(text1, text2);
        Press(kEquals);
    }
    // The stage the board shows: the three partial rows, the rule, the sum.
    QString Stage() const
    {
        // After two stages of 9.9 x 9.9 this reads "891|891|||": two rows filled, then an empty
        // third row, no rule and no sum.
        return Q(RowString(ws, Row::PartialRow1) + "|" + RowString(ws, Row::PartialRow2) + "|" +
                 RowString(ws, Row::PartialRow3) + "|" + (ws.MarkerVisible({MarkerKind::SumRule}) ? "rule" : "") + "|" +
                 RowString(ws, Row::SumRow));
    }
    // Covers what ClearBoard takes away: rows, markers, product text, both fields and the
    // decimal-point button. The timing mode and the decimal counts outlive a clearing and are left
    // out on purpose of the comparison.
    bool BoardEmpty() const
    {
        for (const Row row : kAllRows) {
            if (!RowString(ws, row).empty()) {
                return false;
            }
        }
        for (const MarkerKind kind : kAllMarkerKinds) {
            for (int i = 0; i < MarkerCount(kind); ++i) {
                if (ws.MarkerVisible({kind, i})) {
                    return false;
                }
            }
        }
        return ws.ProductText().empty() && board.Text(kText1).empty() && board.Text(kText2).empty() &&
               !board.Enabled(kDecimalPoint);
    }
    // The arrows shown, "17(1) 18(0) ...".
    QString Arrows() const
    {
        QString text;
        // The list goes by kind and index, not by the order of appearance: a finished 88.88 reads
        // "17(0) 17(1)" although arrow 1 came first.
        for (const auto& [kind, name] :
             {std::pair{MarkerKind::MultiplicandArrow, "17"}, std::pair{MarkerKind::MultiplierArrow, "18"},
              std::pair{MarkerKind::ProductArrow, "19"}}) {
            for (int i = 0; i < MarkerCount(kind); ++i) {
                if (ws.MarkerVisible({kind, i})) {
                    text += QStringLiteral("%1(%2) ").arg(QLatin1String(name)).arg(i);
                }
            }
        }
        return text.trimmed();
    }
};

} // namespace

// Each test builds its own Rig, so no state passes between tests. Sequences pause inside Click,
// which means that a press during a pause has to be queued with Then before the call that starts
// the sequence; the pump runs it from inside that pause. By the time Run or Press returns, the
// whole sequence has finished or been cut short, and the checks after it see the final board.
class LessonFlowTest : public QObject {
    Q_OBJECT
private slots:
    void startUp()
    {
        // Nothing is pressed here: the constructor of ProgramCore has already called Load, and the
        // checks look at what that leaves behind.
        Rig rig;
        QVERIFY(rig.BoardEmpty());
        QVERIFY(rig.board.Checked(kOrdered));
        QVERIFY(rig.board.Visible(kNext));
        QCOMPARE(rig.lesson.Pauses().NextStep(), 0);
        QCOMPARE(rig.board.Text({Element::Label7, 0}), std::string());
        QVERIFY(!rig.board.Visible({Element::Shape10}));
        QVERIFY(!rig.board.Visible({Element::Line2, 3}));
        QVERIFY(!rig.board.Visible({Element::Label17, 3}));
    }

    // Ordered mode: one gate before each stage; at every gate the focus is on
    // "次へ" and the board shows exactly the stages before it.
    void orderedRun_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QStringList>("atGates");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<bool>("decimalPoint");
        // clang-format off
        QTest::newRow("88.88 x 0.888") << "88.88" << "0.888"
                                       << QStringList{"||||", "71104||||", "71104|71104|||",
                                                      "71104|71104|71104|rule|"}
                                       << "71104|71104|71104|rule|7892544" << true;
        // Both rows are 99 x 9 = 891, and 891 + 8910 = 9801. The third gate releases the rule and
        // the sum together, so there are three gates for two rows.
        QTest::newRow("9.9 x 9.9") << "9.9" << "9.9" << QStringList{"||||", "891||||", "891|891|||"}
                                   << "891|891||rule|9801" << true;
        // A one-digit multiplier needs no sum: 36 in the first row is already the result, after a
        // single gate. Without decimal places the button stays disabled.
        QTest::newRow("12 x 3") << "12" << "3" << QStringList{"||||"} << "36||||" << false;
        // clang-format on
    }
    void orderedRun()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QStringList, atGates);
        QFETCH(QString, finished);
        QFETCH(bool, decimalPoint);
        Rig rig;
        QStringList seen;
        // One queued action for each expected gate. It records the board before it presses Next,
        // so seen holds what the pupil looks at while the run waits.
        for (int gate = 0; gate < atGates.size(); ++gate) {
            rig.tk.Then([&] {
                seen << rig.Stage();
                // A failing QCOMPARE returns from this lambda alone, not from the test. The press
                // below is then skipped and the gate stays shut.
                QCOMPARE(rig.tk.Focus(), kNext);
                rig.Press(kNext);
            });
        }
        rig.Run(text1.toStdString(), text2.toStdString());
        QCOMPARE(rig.tk.beeps, 1);
        QCOMPARE(seen, atGates);
        // One pump a gate: the press made in that pump was enough to open it, and no stage ran the
        // pump without a gate.
        QCOMPARE(rig.tk.pumps, int(atGates.size()));
        QVERIFY(!rig.tk.stuck);
        QCOMPARE(rig.Stage(), finished);
        QCOMPARE(rig.board.Enabled(kDecimalPoint), decimalPoint);
        QCOMPARE(rig.tk.Focus(), kClear);
    }

    void gateWaitsWhileTheWindowStaysLive()
    {
        // Neither the resize nor the refused close touches nextStep_, so the gate loop goes round
        // again after both. With no press of Next in the script, the run does not get past its
        // first gate.
        Rig rig;
        rig.tk.Then([&] { rig.board.Resize(19200, 12000, false); });
        rig.tk.Then([&] { QVERIFY(rig.lesson.QueryUnload(kClosedByUser)); });
        rig.Run("12", "3");
        QVERIFY(rig.tk.stuck);
        QCOMPARE(rig.Stage(), QStringLiteral("||||"));
        // The entry writes the operands before the first gate, so they are there although no stage
        // has been drawn.
        QCOMPARE(RowString(rig.ws, Row::MultiplicandRow), std::string("12"));
    }

    void allAtOnce()
    {
        // Choosing all-at-once leaves nextStep_ at 1 and no gate resets it in that mode, so the
        // four gates of this run pass without a single pump.
        Rig rig;
        rig.Press(kAllAtOnce);
        QVERIFY(!rig.board.Visible(kNext));
        QCOMPARE(rig.tk.Focus(), kClear);
        rig.Run("88.88", "0.888");
        QCOMPARE(rig.tk.pumps, 0);
        QCOMPARE(rig.Stage(), QStringLiteral("71104|71104|71104|rule|7892544"));
        QCOMPARE(rig.tk.Focus(), kClear);
        // Back to ordered mode between runs: the next run stops again.
        rig.Press(kOrdered);
        // Queued after the switch back to ordered mode; the next gate closes itself again and
        // needs this press. The pump count of 1 below is the total of both runs.
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.Run("12", "3");
        QCOMPARE(rig.tk.pumps, 1);
        QVERIFY(rig.board.Visible(kNext));
    }

    void allAtOnceChosenAtGateTwo()
    {
        // The mode click at the second gate sets nextStep_ to 1, which opens that gate. The third
        // and fourth find ordered mode off and pass without pumping, so the count stays at 2.
        Rig rig;
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kAllAtOnce); });
        rig.Run("88.88", "0.888");
        QCOMPARE(rig.tk.pumps, 2);
        QCOMPARE(rig.Stage(), QStringLiteral("71104|71104|71104|rule|7892544"));
        QVERIFY(!rig.board.Visible(kNext));
        QCOMPARE(rig.tk.Focus(), kClear);
    }

    void orderedChosenDuringAGateKeepsWaiting()
    {
        // Pressing the mode that is already on sets nextStep_ to 0 again and moves the focus to
        // the clear button. The gate gives Next the focus on entry, not on each turn of its loop,
        // so the focus stays there.
        Rig rig;
        rig.tk.Then([&] {
            rig.Press(kOrdered);
            QCOMPARE(rig.tk.Focus(), kClear);
        });
        rig.tk.Then([&] {
            QCOMPARE(rig.Stage(), QStringLiteral("||||"));
            rig.Press(kNext);
        });
        rig.Run("12", "3");
        QCOMPARE(rig.tk.pumps, 2);
        QCOMPARE(rig.Stage(), QStringLiteral("36||||"));
    }

    void nextPressedWhileNoGateWaits()
    {
        // The early press sets nextStep_ to 1, but the first gate in ordered mode puts it back to
        // 0. A press therefore cannot be saved up for a later run.
        Rig rig;
        rig.Press(kNext);
        rig.Run("12", "3");
        QVERIFY(rig.tk.stuck);
        QCOMPARE(rig.Stage(), QStringLiteral("||||"));
    }

    void emptyFieldsAndRefusal_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("cleared");
        // clang-format off
        QTest::newRow("both empty") << "" << "" << int(Element::Text1) << false;
        // With both fields empty the focus goes to the multiplicand; it reaches the multiplier
        // when that is the one field missing.
        QTest::newRow("multiplier empty") << "3" << "" << int(Element::Text2) << false;
        QTest::newRow("12345 x 3 refused") << "12345" << "3" << int(Element::Text1) << true;
        // Four places and three make seven, one more than the six arrows the product has.
        QTest::newRow("seven places refused") << ".1234" << "0.888" << int(Element::Text1) << true;
        // clang-format on
    }
    void emptyFieldsAndRefusal()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, focus);
        QFETCH(bool, cleared);
        Rig rig;
        rig.Press(kAllAtOnce);
        // A finished run, 12.5 x 0.8 = 10, comes first so that there is something to lose. It
        // shows which entries leave the earlier board alone and which clear it.
        rig.Run("12.5", "0.8");
        QVERIFY(rig.board.Enabled(kDecimalPoint));
        rig.Run(text1.toStdString(), text2.toStdString());
        // The beep comes before the entry is looked at, so an entry that is not taken beeps as
        // well.
        QCOMPARE(rig.tk.beeps, 2);
        QCOMPARE(int(rig.tk.Focus().element), focus);
        QCOMPARE(rig.BoardEmpty(), cleared);
        // A missing operand leaves the earlier product in place, beside the fields as they were
        // typed for the second try.
        if (!cleared) {
            QCOMPARE(Q(rig.ws.ProductText()), QStringLiteral("10"));
            QCOMPARE(Q(rig.board.Text(kText1)), text1);
        }
    }

    void clearAfterARun()
    {
        Rig rig;
        rig.Press(kAllAtOnce);
        rig.Run("88.88", "0.888");
        rig.Press(kClear);
        QVERIFY(rig.BoardEmpty());
        QCOMPARE(rig.tk.Focus(), kText1);
        QVERIFY(rig.board.Checked(kAllAtOnce));
        // The two places of 88.88 are still counted after the clearing. It is the disabled button,
        // not a zero count, that keeps the lesson from playing.
        QCOMPARE(rig.ws.DecimalsA(), 2);
    }

    // A second run without clearing reads nothing of the first.
    void secondRunStartsFromAnEmptyWorksheet()
    {
        // The earlier runs differ from the last in kind: 12.5 x 0.8 has decimal places and 9999 x
        // 9 ends in a single row. Anything they left behind would show in the checks below, where
        // 1111 + 11110 = 12221 stands as a sum without decimals.
        Rig rig;
        rig.Press(kAllAtOnce);
        rig.Run("12.5", "0.8");
        rig.Run("9999", "9");
        rig.Run("1111", "11");
        QCOMPARE(rig.Stage(), QStringLiteral("1111|1111||rule|12221"));
        QVERIFY(!rig.board.Enabled(kDecimalPoint));
        QCOMPARE(rig.ws.SingleRowResult(), 0);
        QVERIFY(!rig.ws.MarkerVisible({MarkerKind::ZeroSlash, 0}));
    }

    // The multiplier's row count is the one its entry took.
    void editingTheMultiplierDuringAPause()
    {
        // With the multiplier edited to 8 at the first gate, a run that read the field again would
        // stop after one row. The operands are taken once, at the entry, so all four gates and
        // three rows still come.
        Rig rig;
        rig.tk.Then([&] {
            rig.board.SetText(kText2, "8");
            rig.Press(kNext);
        });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.Run("88.88", "0.888");
        QCOMPARE(rig.Stage(), QStringLiteral("71104|71104|71104|rule|7892544"));
    }

    void clearDuringAGateEndsTheRun()
    {
        // Clearing does not open the gate, so the run goes on waiting at its second gate after the
        // clear. The third action opens it; the run then finds that the clear count has changed
        // and returns without drawing.
        Rig rig;
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kClear); });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.Run("9.9", "9.9");
        QCOMPARE(rig.tk.pumps, 3);
        QVERIFY(rig.BoardEmpty());
        // The gate does not take the focus again and the ended run does not reach its own focus
        // move, so the one made by the clear button stands.
        QCOMPARE(rig.tk.Focus(), kText1);
    }

    void equalsDuringAGateHandsTheBoardToTheNewRun()
    {
        // The new run plays whole inside the first gate of the old one. Its last press leaves
        // nextStep_ at 1, so the old gate opens without a pump of its own, which gives 1 + 3 = 4.
        // The changed clear count then ends the old run.
        Rig rig;
        rig.tk.Then([&] { rig.Run("1111", "11"); });
        // The three gates of the new run.
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.Run("9999", "9");
        QCOMPARE(rig.tk.pumps, 4);
        QVERIFY(!rig.tk.stuck);
        QCOMPARE(rig.Stage(), QStringLiteral("1111|1111||rule|12221"));
        QCOMPARE(rig.tk.beeps, 2);
    }

    void runEndingEarlyInsideAGateChangesNothing()
    {
        // An "=" with an empty multiplier returns before the worksheet is emptied. The clear count
        // is unchanged, so the waiting run still owns the board and finishes with 9999 x 9 =
        // 89991.
        Rig rig;
        rig.tk.Then([&] {
            rig.board.SetText(kText2, "");
            rig.Press(kEquals);
            QCOMPARE(rig.tk.Focus(), kText2);
            rig.board.SetText(kText2, "9");
        });
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.Run("9999", "9");
        QCOMPARE(rig.Stage(), QStringLiteral("89991||||"));
    }

    void nestingIsBounded()
    {
        // The first run waits at depth 1, and presses 1 to 31 each open one gate more. From press
        // 32 on, the depth is 32 and the remaining nine presses are refused inside the innermost
        // gate. All 40 beep, as does the first run, which makes 41.
        Rig rig;
        int deepest = 0;
        const int presses = Pacing::kMaxNestedPauses + 8;
        for (int i = 0; i < presses; ++i) {
            rig.tk.Then([&] {
                deepest = std::max(deepest, rig.lesson.Pauses().Depth());
                rig.Press(kEquals);
            });
        }
        // Exit is pressed at full depth. Quitting makes the 32 gates return false one after
        // another, so none of the runs draws a stage on the way out.
        rig.tk.Then([&] { rig.Press(kExit); });
        rig.Run("12", "3");
        QCOMPARE(deepest, Pacing::kMaxNestedPauses);
        QCOMPARE(rig.tk.beeps, presses + 1);
        QVERIFY(rig.tk.quit);
        QVERIFY(!rig.tk.stuck);
        QCOMPARE(rig.Stage(), QStringLiteral("||||"));
    }

    void exitDuringAGateDrawsNothingMore()
    {
        // The first press lets one stage through, and exit at the second gate ends the run there.
        // Its row stays on the board.
        Rig rig;
        rig.tk.Then([&] { rig.Press(kNext); });
        rig.tk.Then([&] { rig.Press(kExit); });
        rig.Run("88.88", "0.888");
        QVERIFY(rig.tk.quit);
        QCOMPARE(rig.Stage(), QStringLiteral("71104||||"));
        // Later pauses return at once.
        rig.Press(kAllAtOnce);
        rig.Press(kOrdered);
        // Quitting outlasts the mode clicks. The new run gets as far as its first gate, which
        // returns false before it pumps, so the count must not move.
        const int pumps = rig.tk.pumps;
        rig.Run("12", "3");
        QCOMPARE(rig.tk.pumps, pumps);
    }

    void closeRequests()
    {
        // The refused close leaves the run alive, as the press after it shows by drawing 891. The
        // close let through opens no gate but sets quitting, which the gate sees as soon as the
        // pump returns.
        Rig rig;
        rig.tk.Then([&] {
            QVERIFY(rig.lesson.QueryUnload(kClosedByUser));
            rig.Press(kNext);
        });
        rig.tk.Then([&] {
            // The session ending: let through, and the run stops drawing.
            QVERIFY(!rig.lesson.QueryUnload(kClosedOtherwise));
        });
        rig.Run("9.9", "9.9");
        QCOMPARE(rig.Stage(), QStringLiteral("891||||"));
        QVERIFY(rig.lesson.Pauses().Quitting());
    }

    void enterKey_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("focus");
        // Form1 is the focus expected when KeyPress moves nothing: these tests set no focus
        // beforehand.
        const int none = int(Element::Form1);
        // clang-format off
        QTest::newRow("empty Text1 keeps the focus") << int(Element::Text1) << "" << "" << kEnterKey << none;
        QTest::newRow("1.25 then Enter") << int(Element::Text1) << "1.25" << "" << kEnterKey << int(Element::Text2);
        QTest::newRow("3 then Enter") << int(Element::Text2) << "" << "3" << kEnterKey << int(Element::Command1);
        // The 5 in the other field makes no difference; KeyPress looks at the text of the field
        // the key was typed in.
        QTest::newRow("empty Text2 keeps the focus") << int(Element::Text2) << "5" << "" << kEnterKey << none;
        QTest::newRow("other key") << int(Element::Text1) << "5" << "" << int('a') << none;
        // clang-format on
    }
    void enterKey()
    {
        QFETCH(int, field);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, code);
        QFETCH(int, focus);
        Rig rig;
        rig.Type(text1.toStdString(), text2.toStdString());
        rig.lesson.KeyPress({static_cast<Element>(field)}, code);
        QCOMPARE(int(rig.tk.Focus().element), focus);
    }

    void waitTimes_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("pumps");
        // clang-format off
        QTest::newRow("zero returns at once") << 0u << 0 << 0;
        // Wait has to catch this before it converts to unsigned, where -5 would turn into a pause
        // of 4294967291 ms.
        QTest::newRow("negative returns at once") << 0u << -5 << 0;
        QTest::newRow("300") << 1000u << 300 << 6;
        // The start lies 100 ms below 2^32. At the end the counter reads 200, and 200 - 0xFFFFFF9C
        // is 300 in 32-bit unsigned arithmetic.
        QTest::newRow("across the wrap") << 0xFFFFFF9Cu << 300 << 6;
        // Starts 100 ms below 2^31, where a signed comparison of the two times would go wrong.
        QTest::newRow("across 2^31") << 0x7FFFFF9Cu << 300 << 6;
        // clang-format on
    }
    void waitTimes()
    {
        QFETCH(quint32, start);
        QFETCH(int, ms);
        QFETCH(int, pumps);
        Rig rig;
        rig.tk.clock = start;
        // The clock moves 50 ms a pump, so a pause of 300 ms takes exactly six.
        rig.tk.tickStep = 50;
        // A Pacing of the test's own, apart from the one inside the lesson, lets Wait be called
        // directly.
        Pacing pacing(rig.board, rig.tk);
        QVERIFY(pacing.Wait(ms));
        QCOMPARE(rig.tk.pumps, pumps);
        QCOMPARE(static_cast<quint32>(rig.tk.clock - start), quint32(pumps * 50));
    }

    // The arrows of the lesson, in the order they appear and with the time
    // since the press, and the row the product's arrows stand on.
    void decimalPointLesson_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QStringList>("order");
        // Where the first product arrow stands. The arrows follow the row that holds the result:
        // 6960 with a sum row, 3960 when a one-digit multiplier leaves the result in the first
        // row.
        QTest::addColumn<double>("productTop");
        // clang-format off
        QTest::newRow("88.88 x 0.888")
            << "88.88" << "0.888"
            << QStringList{"300 17(1)", "600 17(0)", "900 18(2)", "1200 18(1)", "1500 18(0)", "2300 19(0)",
                           "2600 19(1)", "2900 19(2)", "3200 19(3)", "3500 19(4)", "3800 end"}
            << 6960.0;
        // One place each: 300 x (1 + 2) + 500 + 300 x 2 = 2000. The last factor arrow comes at 600
        // and keeps its own 300 ms; the longer pause of 500 then puts the first product arrow at
        // 1400.
        QTest::newRow("12.5 x 0.8") << "12.5" << "0.8"
                                    << QStringList{"300 17(0)", "600 18(0)", "1400 19(0)", "1700 19(1)", "2000 end"}
                                    << 3960.0;
        // The whole multiplier has no places, so its arrows are skipped without a pause, and the
        // pause before the product follows the multiplicand's last arrow.
        QTest::newRow("1.25 x 4") << "1.25" << "4"
                                  << QStringList{"300 17(1)", "600 17(0)", "1400 19(0)", "1700 19(1)", "2000 end"}
                                  << 3960.0;
        // A factor without a digit before the point: all four of its places get an arrow,
        // beginning with index 3 on the left.
        QTest::newRow(".1234 x 2") << ".1234" << "2"
                                   << QStringList{"300 17(3)", "600 17(2)", "900 17(1)", "1200 17(0)", "2000 19(0)",
                                                  "2300 19(1)", "2600 19(2)", "2900 19(3)", "3200 end"}
                                   << 3960.0;
        // Three places each use all six product arrows: 300 x (1 + 6) + 500 + 300 x 6 = 4400.
        QTest::newRow("8.888 x 0.888, the longest")
            << "8.888" << "0.888"
            << QStringList{"300 17(2)", "600 17(1)", "900 17(0)", "1200 18(2)", "1500 18(1)", "1800 18(0)",
                           "2600 19(0)", "2900 19(1)", "3200 19(2)", "3500 19(3)", "3800 19(4)", "4100 19(5)",
                           "4400 end"}
            << 6960.0;
        // clang-format on
    }
    void decimalPointLesson()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QStringList, order);
        QFETCH(double, productTop);
        Rig rig;
        rig.Press(kAllAtOnce);
        rig.Run(text1.toStdString(), text2.toStdString());
        QVERIFY(rig.board.Enabled(kDecimalPoint));
        const std::uint32_t pressed = rig.tk.clock;
        QStringList seen;
        QString before;
        // Arrows() lists all that are visible, so the arrows of the previous pump are taken out
        // and the new ones are stamped with the time since the press. Repeated pumps within one
        // pause add nothing.
        rig.tk.onPump = [&] {
            const QString now = rig.Arrows();
            const QStringList earlier = before.split(' ', Qt::SkipEmptyParts);
            for (const QString& arrow : now.split(' ', Qt::SkipEmptyParts)) {
                if (!earlier.contains(arrow)) {
                    seen << QStringLiteral("%1 %2").arg(rig.tk.clock - pressed).arg(arrow);
                }
            }
            before = now;
        };
        rig.Press(kDecimalPoint);
        const std::uint32_t lasted = rig.tk.clock - pressed;
        seen << QStringLiteral("%1 end").arg(lasted);
        QCOMPARE(seen, order);
        // What the tests that wait for a whole lesson take its length from.
        QCOMPARE(lasted, std::uint32_t(Lesson::LessonMs(rig.ws.DecimalsA(), rig.ws.DecimalsB())));
        QVERIFY(lasted <= std::uint32_t(Lesson::LongestLessonMs()));
        QCOMPARE(rig.board.State({Element::Label19, 0}).top, productTop);
        // Replaying hides the arrows first, then plays the same again.
        seen.clear();
        before.clear();
        // The recorder is taken off so that the replay does not write into seen. The queued check
        // runs in the replay's first pause, after the old arrows were hidden and before the first
        // new one.
        rig.tk.onPump = nullptr;
        rig.tk.Then([&] { QCOMPARE(rig.Arrows(), QString()); });
        rig.Press(kDecimalPoint);
        QVERIFY(rig.board.Enabled(kDecimalPoint));
    }

    void lessonPressedDuringALessonReplacesIt()
    {
        // The inner press raises the lesson number and plays to its end inside a pause of the
        // outer lesson. Back outside, that pause is long over and the number differs, so the outer
        // lesson returns without adding an arrow or any time.
        Rig rig;
        rig.Press(kAllAtOnce);
        rig.Run("88.88", "0.888");
        std::uint32_t innerStart = 0;
        // Lets one pump go by, so that the press comes on the second and not at the very start of
        // the lesson.
        rig.tk.Then([] {});
        rig.tk.Then([&] {
            innerStart = rig.tk.clock;
            rig.Press(kDecimalPoint);
        });
        rig.Press(kDecimalPoint);
        // The inner lesson plays whole (3800 ms); the outer one ends with it.
        QCOMPARE(rig.tk.clock - innerStart, 3800u);
        QCOMPARE(rig.Arrows(), QStringLiteral("17(0) 17(1) 18(0) 18(1) 18(2) 19(0) 19(1) 19(2) 19(3) 19(4)"));
    }

    void clearDuringALessonEndsIt()
    {
        // The clear changes the clear count, which the lesson compares after its pause, so no
        // further arrow is put on the emptied board. The clearing also disables the button, and
        // that is what turns away the later press.
        Rig rig;
        rig.Press(kAllAtOnce);
        rig.Run("88.88", "0.888");
        rig.tk.Then([] {});
        rig.tk.Then([&] { rig.Press(kClear); });
        rig.Press(kDecimalPoint);
        QVERIFY(rig.BoardEmpty());
        QCOMPARE(rig.Arrows(), QString());
        // A cleared board has no lesson to play.
        rig.Press(kDecimalPoint);
        QCOMPARE(rig.Arrows(), QString());
    }

    void resizeDuringALessonMovesLaterArrows()
    {
        // Arrow 1 of the product is the last to appear, well after the resize, so its place shows
        // that a marker drawn later takes the new scale of 1.5 and not the one the lesson began
        // with.
        Rig rig;
        rig.Press(kAllAtOnce);
        rig.Run("12.5", "0.8");
        rig.tk.Then([] {});
        rig.tk.Then([&] { rig.board.Resize(19200, 12000, false); });
        rig.Press(kDecimalPoint);
        QCOMPARE(rig.board.State({Element::Label19, 1}).top, 3960.0 * 1.5);
    }
};

// The guiless main sets up a core application without a display; the scripted toolkit takes the
// place of the window.
QTEST_GUILESS_MAIN(LessonFlowTest)
#include "LessonFlowTest.moc"
