// SPDX-License-Identifier: MIT
#include "SteppedScript.h"
#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace fomiru;
using fomiru::test::SteppedScript;
using fomiru::test::WindowFixture;
using fomiru::test::WindowTest;

// The user's close box reaches a window as a spontaneous close event; only
// the application may send one.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    // The function called is private to QCoreApplication, which grants access to a global function
    // of exactly this name and signature, so neither may change. Delivery is immediate, and the
    // caller can read the event's accepted flag right afterwards.
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {

// Null when no widget of the application has the focus, so a caller that reads the name must test
// for it.
QWidget* Focused() { return QApplication::focusWidget(); }

} // namespace

// A stepped run follows one pattern: the script is started first, then "=" is pressed. That press
// returns only when the run is over, and the script's steps act from inside its pauses. They may
// therefore capture locals by reference, and Done() afterwards proves that no step was left
// waiting.
class LessonWindowTest : public WindowTest {
    Q_OBJECT
private slots:
    void startsEmptyWithTheFocusInTheMultiplicand()
    {
        WindowFixture& p = Fixture();
        QCOMPARE(Focused(), p.Widget(role::kMultiplicand));
        QCOMPARE(p.Text(role::kMultiplicand), QString());
        QCOMPARE(p.Text(role::kProduct), QString());
        QCOMPARE(p.RowText(Element::Label7), QString());
        QVERIFY(!p.Shown({Element::Shape4}));
        QVERIFY(!p.Shown({Element::Label19, 0}));
        QVERIFY(!p.Widget(role::kDecimalPoint)->isEnabled());
    }

    // Type, Enter, type, Enter, Enter starts the run; each further Enter on
    // "次へ" (or a click on it) shows the next stage.
    void orderedRunByKeyboardAndClicks()
    {
        WindowFixture& p = Fixture();
        QWidget* next = p.Widget(role::kNext);
        p.Type(role::kMultiplicand, QStringLiteral("88.88"));
        QTest::keyClick(p.Widget(role::kMultiplicand), Qt::Key_Return);
        QCOMPARE(Focused(), p.Widget(role::kMultiplier));
        p.Type(role::kMultiplier, QStringLiteral("0.888"));
        QTest::keyClick(p.Widget(role::kMultiplier), Qt::Key_Return);
        QCOMPARE(Focused(), p.Widget(role::kEquals));

        QStringList seen;
        // Joins the three partial rows, the rule and the sum row into one text, so a single
        // comparison shows which stages are drawn and that no later one came early.
        const auto stage = [&] {
            return p.RowText(Element::Label7) + "|" + p.RowText(Element::Label9) + "|" + p.RowText(Element::Label13) +
                   "|" + (p.Shown({Element::Line3}) ? "rule" : "") + "|" + p.RowText(Element::Label11);
        };
        SteppedScript script;
        // 0.888 has three digits that count, each giving 8888 x 8 = 71104. With one gate before
        // each partial product and one before the sum, that makes four.
        for (int gate = 1; gate <= 4; ++gate) {
            // The gate number is captured by value because the loop has ended by the time the step
            // runs.
            script.Then([&, gate] {
                seen << stage();
                QCOMPARE(Focused(), next);
                // Odd gates go on by Enter and even ones by the mouse, so both ways are tried
                // within one run.
                if (gate % 2 == 0) {
                    QTest::mouseClick(next, Qt::LeftButton);
                } else {
                    QTest::keyClick(Focused(), Qt::Key_Return);
                }
            });
        }
        script.Start();
        QTest::keyClick(Focused(), Qt::Key_Return);

        QVERIFY(script.Done());
        // Each entry is taken before its gate opens, so the first is empty and the last has the
        // rule but no sum yet. The sum is checked after the run has returned.
        QCOMPARE(seen, (QStringList{"||||", "71104||||", "71104|71104|||", "71104|71104|71104|rule|"}));
        QCOMPARE(stage(), QStringLiteral("71104|71104|71104|rule|7892544"));
        // 2 and 3 decimal places add up to 5, which puts the point of 7892544 after 78.
        QCOMPARE(p.Text(role::kProduct), QStringLiteral("78.92544"));
        QVERIFY(p.Shown({Element::Shape10}));
        QVERIFY(p.Widget(role::kDecimalPoint)->isEnabled());
        QCOMPARE(Focused(), p.Widget(role::kClear));
        // The product and the entries fit their boxes, though the stand-in
        // face is wider than the one the board was drawn for.
        for (const Element element : {Element::Label3, Element::Text1, Element::Text2}) {
            const QWidget* widget = p.Widget({element});
            const QString text = p.Text({element});
            QVERIFY2(QFontMetricsF(widget->font()).horizontalAdvance(text) <= widget->width(),
                     qPrintable(widget->objectName()));
        }
        // The result dot stands in the gap after five places of the sum row.
        const QWidget* cell5 = p.Widget({Element::Label11, 5});
        // Cells count from the right, so cell 5 holds the ones digit, the 8 of 78, and the dot
        // begins at that cell's right edge with the five digits 92544 after it.
        QCOMPARE(p.Widget({Element::Shape10})->x(), cell5->x() + cell5->width());
    }

    // At a gate, a press on what takes no focus leaves it on "次へ", and
    // Enter goes on: the page is held to the same.
    void aPressOnWhatTakesNoFocusLeavesItOnNext()
    {
        WindowFixture& p = Fixture();
        QWidget* next = p.Widget(role::kNext);
        const QWidget* title = p.Widget({Element::Label1});
        QWidget* frame = p.Widget({Element::Frame1});
        struct Press {
            const char* what;
            QWidget* widget;
            QPoint at; // the widget's middle where null
        };
        // The points are relative to the widget being pressed. The first is worked out from the
        // title's geometry, which is in the coordinates of its parent, the window.
        const std::vector<Press> presses = {
            {"the board's background", &p.Window(), title->geometry().bottomLeft() + QPoint(4, 40)},
            {"the frame's background", frame, frame->rect().bottomRight() - QPoint(4, 4)},
            {"a digit of the worksheet", p.Widget({Element::Label4, 1}), {}},
            {"the title", p.Widget({Element::Label1}), {}},
            {"the product", p.Widget(role::kProduct), {}},
            {"the switched-off 小数点", p.Widget(role::kDecimalPoint), {}},
        };
        for (const Press& press : presses) {
            // Proves that each given point hits bare background. If a child lay there, the press
            // would no longer stand for the background and the test would say nothing about it.
            QVERIFY2(press.at.isNull() || press.widget->childAt(press.at) == nullptr, press.what);
        }
        p.Type(role::kMultiplicand, QStringLiteral("88.88"));
        p.Type(role::kMultiplier, QStringLiteral("0.888"));

        // Where the focus went instead, put back on "次へ" so that each press
        // is judged on its own.
        QStringList lost;
        SteppedScript script;
        for (int gate = 1; gate <= 4; ++gate) {
            script.Then([&, gate] {
                QVERIFY(!p.Widget(role::kDecimalPoint)->isEnabled());
                for (const Press& press : presses) {
                    QTest::mouseClick(press.widget, Qt::LeftButton, {}, press.at);
                    // Misses are collected instead of ending the test, so one failure lists every
                    // gate and widget concerned. Focus may be nowhere at all, which is reported as
                    // "none".
                    if (Focused() != next) {
                        lost << QStringLiteral("gate %1, %2: %3")
                                    .arg(gate)
                                    .arg(QString::fromUtf8(press.what),
                                         Focused() != nullptr ? Focused()->objectName() : QStringLiteral("none"));
                        next->setFocus();
                    }
                }
                // The focus is on "次へ" again by now, whether it stayed there or was put back, so
                // Enter opens the gate even after a miss.
                QTest::keyClick(Focused(), Qt::Key_Return);
            });
        }
        script.Start();
        p.Click(role::kEquals);

        QVERIFY(script.Done());
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
        // The finished sum shows that none of the presses disturbed the run itself.
        QCOMPARE(p.RowText(Element::Label11), QStringLiteral("7892544"));
        QCOMPARE(Focused(), p.Widget(role::kClear));
    }

    void closeBoxRefusedDuringAGate()
    {
        WindowFixture& p = Fixture();
        p.Elements().SetText(role::kMultiplicand, "12");
        p.Elements().SetText(role::kMultiplier, "3");
        SteppedScript script;
        // This step leaves the gate closed, so the next one still finds the run waiting there and
        // can check that the window outlived the refusal.
        script.Then([&] {
            // A new event starts out as accepted, so finding it not accepted below means that the
            // window turned it down.
            QCloseEvent close;
            qt_sendSpontaneousEvent(&p.Window(), &close);
            QVERIFY(!close.isAccepted());
        });
        script.Then([&] {
            QVERIFY(p.Window().isVisible());
            // A multiplier of one digit has a single gate, so this one click lets the run finish
            // and 36 stands in the first partial row without a sum.
            p.Click(role::kNext);
        });
        script.Start();
        p.Click(role::kEquals);
        QVERIFY(script.Done());
        QCOMPARE(p.RowText(Element::Label7), QStringLiteral("36"));
        QVERIFY(p.Window().isVisible());
    }

    void clearEmptiesTheWindow()
    {
        WindowFixture& p = Fixture();
        // In this mode the run waits at no gate, so the press on "=" below returns with the
        // worksheet complete and no script is needed.
        p.Click(role::kAllAtOnce);
        QVERIFY(!p.Shown(role::kNext));
        p.Elements().SetText(role::kMultiplicand, "12.5");
        p.Elements().SetText(role::kMultiplier, "0.8");
        p.Click(role::kEquals);
        QCOMPARE(p.RowText(Element::Label7), QStringLiteral("1000"));
        // 125 x 8 = 1000 with 1 + 1 = 2 decimal places, so the two rightmost zeros are struck
        // through and slash 1 is the second of them.
        QVERIFY(p.Shown({Element::Line2, 1}));
        p.Click(role::kClear);
        for (const Element row :
             {Element::Label4, Element::Label5, Element::Label6, Element::Label7, Element::Label11}) {
            QCOMPARE(p.RowText(row), QString());
        }
        QVERIFY(!p.Shown({Element::Line2, 1}));
        QVERIFY(!p.Shown({Element::Shape10}));
        QCOMPARE(p.Text(role::kMultiplicand), QString());
        QCOMPARE(p.Text(role::kProduct), QString());
        QVERIFY(!p.Widget(role::kDecimalPoint)->isEnabled());
        QCOMPARE(Focused(), p.Widget(role::kMultiplicand));
        // Clearing empties the board but keeps the chosen way of running.
        QVERIFY(p.Elements().Checked(role::kAllAtOnce));
    }

    // The arrows of the lesson in the order they appear, and the row the
    // product's arrows stand over.
    void decimalPointLesson_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        // The arrows of the factors count down to index 0, towards the right, while those of the
        // product count up from 0, towards the left.
        QTest::addColumn<QStringList>("order");
        // A multiplier with one digit that counts, such as 0.8 or 4, has no sum row, and its
        // product stays in Label7.
        QTest::addColumn<Element>("productRow");
        // Each value is 800 plus 300 for every arrow: 4 arrows give 2000, 8 give 3200 and 10 give
        // 3800. A new row has to follow the same sum.
        QTest::addColumn<int>("leastMs");
        // clang-format off
        QTest::newRow("88.88 x 0.888") << "88.88" << "0.888"
                                       << QStringList{"Label17(1)", "Label17(0)", "Label18(2)", "Label18(1)",
                                                      "Label18(0)", "Label19(0)", "Label19(1)", "Label19(2)",
                                                      "Label19(3)", "Label19(4)"}
                                       << Element::Label11 << 3800;
        QTest::newRow("12.5 x 0.8") << "12.5" << "0.8"
                                    << QStringList{"Label17(0)", "Label18(0)", "Label19(0)", "Label19(1)"}
                                    << Element::Label7 << 2000;
        // A whole multiplier has no places to count, so no Label18 arrow appears and the product
        // takes its 2 places from 1.25 alone.
        QTest::newRow("1.25 x 4") << "1.25" << "4"
                                  << QStringList{"Label17(1)", "Label17(0)", "Label19(0)", "Label19(1)"}
                                  << Element::Label7 << 2000;
        // No digit stands before the point here, yet all 4 places still get an arrow in both the
        // factor and the product.
        QTest::newRow(".1234 x 2") << ".1234" << "2"
                                   << QStringList{"Label17(3)", "Label17(2)", "Label17(1)", "Label17(0)",
                                                  "Label19(0)", "Label19(1)", "Label19(2)", "Label19(3)"}
                                   << Element::Label7 << 3200;
        // clang-format on
    }
    void decimalPointLesson()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QStringList, order);
        QFETCH(Element, productRow);
        QFETCH(int, leastMs);
        WindowFixture& p = Fixture();
        // The lesson needs a finished product with decimals, because otherwise its button is
        // disabled.
        p.RunAtOnce(text1, text2);

        QStringList seen;
        QTimer poll;
        // Fires while the lesson waits in its pauses and notes each arrow the first time it is
        // seen, which gives the order of appearance. Two arrows appearing within one tick would be
        // listed in scan order, so the interval must stay well below the lesson's pauses.
        connect(&poll, &QTimer::timeout, [&] {
            for (const Element arrows : {Element::Label17, Element::Label18, Element::Label19}) {
                for (int i = 0; i < ElementCount(arrows); ++i) {
                    const QString name = QString::fromStdString(ElementName({arrows, i}));
                    if (p.Shown({arrows, i}) && !seen.contains(name)) {
                        seen << name;
                    }
                }
            }
        });
        poll.start(10);
        QElapsedTimer clock;
        clock.start();
        // Returns only when the lesson is over, so the clock started just before covers all of its
        // pauses.
        p.Click(role::kDecimalPoint);
        // A pause counts whole milliseconds of the toolkit's tick: one that
        // starts late in a millisecond ends up to a millisecond short of
        // this clock's reckoning. The lesson pauses before the arrows,
        // after each, and before the product's.
        const qint64 waits = order.size() + 2;
        // For 88.88 x 0.888 the allowance is 10 + 2 = 12 ms, so anything from 3788 ms on passes.
        // There is no upper limit, since a busy machine may take longer.
        QVERIFY2(clock.elapsed() >= leastMs - waits, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(seen, order);
        for (int i = 0; i < order.filter("Label19").size(); ++i) {
            // 600 / 15 is 40, so each arrow's top edge lies 40 pixels further down than that of
            // the digit with the same index, at the same x.
            QCOMPARE(p.Widget({Element::Label19, i})->y(), p.Widget({productRow, i})->y() + 600 / 15);
            QCOMPARE(p.Widget({Element::Label19, i})->x(), p.Widget({productRow, i})->x());
        }
    }
};

QTEST_MAIN(LessonWindowTest)
#include "LessonWindowTest.moc"
