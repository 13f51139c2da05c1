// SPDX-License-Identifier: MIT
// fomiru れんしゅう's window driven as a pupil drives it: keys on the
// focused widget, read from where the flow asks, against fomiru's window
// after "一度に" for the same pair.
#include "app/LineWidget.h"
#include "app/PracticeProgram.h"
#include "board/Roles.h"
#include "board/WorksheetElements.h"
#include "practice/PracticeSpeech.h"
#include "testsupport/PracticePairs.h"
#include "testsupport/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <vector>

using namespace fomiru;
using fomiru::test::WindowFixture;

// The user's close box reaches a window as a spontaneous close event; only
// the application may send one.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

QString Name(ElementId id) { return QString::fromStdString(ElementName(id)); }

// What the pupil sees of the worksheet: each cell's text, each marker
// shown or not, and the product.
QStringList WorksheetShown(const std::function<QWidget*(ElementId)>& widget)
{
    QStringList lines;
    for (const Element element : kCellElements) {
        for (int i = 0; i < ElementCount(element); ++i) {
            lines << Name({element, i}) + QLatin1Char(' ') + static_cast<QLabel*>(widget({element, i}))->text();
        }
    }
    for (const Element element : kMarkerElements) {
        for (int i = 0; i < ElementCount(element); ++i) {
            lines << Name({element, i}) + (widget({element, i})->isHidden() ? QString() : QStringLiteral(" shown"));
        }
    }
    lines << QStringLiteral("product ") + static_cast<QLabel*>(widget(role::kProduct))->text();
    return lines;
}

QStringList DemonstrationAtOnce(const QString& text1, const QString& text2)
{
    WindowFixture demonstration;
    if (!demonstration.ShowExposed()) {
        return {QStringLiteral("the demonstration's window did not show")};
    }
    demonstration.RunAtOnce(text1, text2);
    return WorksheetShown([&](ElementId id) { return demonstration.Widget(id); });
}

// What the window has told a listening screen reader, in the order told.
QStringList Told(QWidget* window)
{
    QStringList texts;
    for (QObject* anchor : window->findChildren<QObject*>(QStringLiteral("told"), Qt::FindDirectChildrenOnly)) {
        texts << QAccessible::queryAccessibleInterface(anchor)->text(QAccessible::Name);
    }
    return texts;
}

QColor TextColour(QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

// The colour a dot or a strike is drawn in, read from its pixels at its
// middle, where the smoothing leaves the pen's own colour.
QColor DrawnColour(QWidget* marker)
{
    const QImage image = marker->grab().toImage();
    QPoint middle = marker->rect().center();
    if (const auto* line = qobject_cast<LineWidget*>(marker)) {
        middle = (line->From() + line->To()) / 2 - line->pos();
    }
    return image.pixelColor(middle * image.devicePixelRatio());
}

QWidget* MarkerWidget(PracticeProgram& program, Marker marker)
{
    return program.Widget({kMarkerElements[static_cast<std::size_t>(marker.kind)], marker.index});
}

char OtherDigit(char digit) { return digit == '9' ? '0' : static_cast<char>(digit + 1); }

// Typed key by key, a full-width character as the key event an input
// method's keyboard sends it with (Qt Test types ASCII only).
void Type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(field, QString(c));
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The practice's program shown and active, the factors typed and "=" pressed
// as the pupil does it.
struct Practice {
    PracticeProgram program;

    bool Start(const QString& text1, const QString& text2)
    {
        program.Show();
        if (!QTest::qWaitForWindowActive(&program.Window())) {
            return false;
        }
        Type(program.Widget(role::kMultiplicand), text1);
        Type(program.Widget(role::kMultiplier), text2);
        QTest::mouseClick(program.Widget(role::kEquals), Qt::LeftButton);
        return program.Flow().Sheet().CurrentAsk() != nullptr;
    }
    const PracticeAsk& Ask() { return *program.Flow().Sheet().CurrentAsk(); }
    QWidget* Asked() { return program.Widget(*program.Flow().AskElement()); }

    // Right answers up to the first ask of this kind.
    bool AnswerUpTo(AskKind kind)
    {
        while (program.Flow().Sheet().CurrentAsk() != nullptr && Ask().kind != kind) {
            AnswerRight();
        }
        return program.Flow().Sheet().CurrentAsk() != nullptr;
    }

    // The marker that shows the place a point or a strike ask has chosen.
    Marker ChoiceMarker(int place)
    {
        return Ask().kind == AskKind::Point ? Marker{MarkerKind::ResultDot} : Marker{MarkerKind::ZeroSlash, place};
    }

    // The candidate moved to `place` with the arrow keys.
    void MoveTo(int place)
    {
        for (int moves = 0; *program.Flow().Choice() != place && moves < 16; ++moves) {
            QTest::keyClick(Focused(), place > *program.Flow().Choice() ? Qt::Key_Left : Qt::Key_Right);
        }
    }

    // A wrong place for the current point or strike, moved to and confirmed.
    void AnswerWrongPlace()
    {
        MoveTo(Ask().index == 0 ? 1 : Ask().index - 1);
        QTest::keyClick(Focused(), Qt::Key_Return);
    }

    // The right answer to the current ask, keyed into the focused widget:
    // a digit (full-width in the odd cells, as an input method gives it),
    // or the candidate place moved with the arrow keys and confirmed.
    void AnswerRight()
    {
        const PracticeAsk ask = Ask();
        if (ask.kind == AskKind::Digit) {
            const int digit = ask.text.at(0) - '0';
            const auto key = static_cast<Qt::Key>(Qt::Key_0 + digit);
            if (ask.index % 2 == 1) {
                QTest::sendKeyEvent(QTest::Click, Focused(), key, QString(QChar(0xFF10 + digit)), Qt::NoModifier);
            } else {
                QTest::keyClick(Focused(), key);
            }
            return;
        }
        MoveTo(ask.index);
        QTest::keyClick(Focused(), Qt::Key_Return);
    }

    // The right answer tapped: a digit on the pad, a place on its cell.
    void TapRight()
    {
        const PracticeAsk ask = Ask();
        if (ask.kind == AskKind::Digit) {
            QTest::mouseClick(program.Window().DigitKey(ask.text.at(0) - '0'), Qt::LeftButton);
            return;
        }
        QTest::mouseClick(program.Widget(Board::CellElement(ask.row, ask.index)), Qt::LeftButton);
    }

    // The pad's keys, the digits in order and the take-back key last.
    std::vector<QPushButton*> Keys()
    {
        std::vector<QPushButton*> keys;
        keys.reserve(kPracticeExtras.size() - 1);
        for (int digit = 0; digit < 10; ++digit) {
            keys.push_back(program.Window().DigitKey(digit));
        }
        keys.push_back(program.Window().TakeBackKey());
        return keys;
    }
};

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

Q_DECLARE_METATYPE(fomiru::AskKind)

class PracticeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionInTheDemonstrationsStyle()
    {
        PracticeProgram program;
        QCOMPARE(program.Window().windowTitle(), QStringLiteral("【 ふぉみる れんしゅう 】  by t.Mirune"));
    }

    // Every pair of the tests' table, by a pupil right at once, wrong once
    // and wrong twice at every ask (the second wrong try writes the hint):
    // the focus always on the asked cell, told what is asked, and the
    // window ends as fomiru's after "一度に", with the count of first tries
    // and the digits in ink or as hints.
    void wholePractice_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("wrongTries");
        for (const test::PracticePair& pair : test::kPracticePairs) {
            for (int wrong = 0; wrong < 3; ++wrong) {
                QTest::addRow("%s, %d wrong", pair.name, wrong)
                    << QString::fromUtf8(pair.text1) << QString::fromUtf8(pair.text2) << wrong;
            }
        }
    }
    void wholePractice()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, wrongTries);
        const QStringList expected = DemonstrationAtOnce(text1, text2);
        Practice practice;
        if (!practice.Start(text1, text2)) {
            // A pair whose worksheet asks nothing (a zero product's one
            // row, say) is finished at "=".
            QVERIFY(practice.program.Flow().Sheet().Finished());
        }
        const PracticeSheet& sheet = practice.program.Flow().Sheet();
        const int asks = sheet.AskCount();
        std::vector<QWidget*> digits;
        for (int a = 0; a < asks; ++a) {
            QVERIFY2(sheet.CurrentAsk() != nullptr, qPrintable(QString::number(a)));
            QCOMPARE(Focused(), practice.Asked());
            QCOMPARE(Focused()->accessibleDescription(), QString::fromStdString(practice.program.Flow().AskText()));
            const PracticeAsk ask = practice.Ask();
            if (ask.kind == AskKind::Digit) {
                digits.push_back(practice.Asked());
            }
            for (int t = 0; t < wrongTries; ++t) {
                if (ask.kind == AskKind::Digit) {
                    QTest::keyClicks(Focused(), QString(QChar::fromLatin1(OtherDigit(ask.text.at(0)))));
                } else {
                    practice.AnswerWrongPlace();
                }
            }
            if (wrongTries < 2) {
                practice.AnswerRight();
            }
        }
        QVERIFY(sheet.Finished());
        QCOMPARE(WorksheetShown([&](ElementId id) { return practice.program.Widget(id); }), expected);
        QCOMPARE(Focused(), practice.program.Widget(role::kClear));
        const QString tries = QString::fromStdString(FirstTriesSpeech(wrongTries == 0 ? asks : 0, asks));
        QVERIFY2(practice.program.Window().Texts()->text().endsWith(tries),
                 qPrintable(practice.program.Window().Texts()->text()));
        for (QWidget* cell : digits) {
            QVERIFY2(TextColour(cell) != QColor(PracticeForm::kWrongColour), qPrintable(cell->objectName()));
            QVERIFY2((TextColour(cell) == QColor(PracticeForm::kHintColour)) == (wrongTries == 2),
                     qPrintable(cell->objectName()));
        }
    }

    // A wrong digit shows red in the asked cell with a beep, the focus
    // staying; the second wrong try writes the hint in its colour and the
    // ask moves on.
    void wrongThenHinted()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QWidget* cell = practice.Asked();
        const char right = practice.Ask().text.at(0);
        const QColor ink = TextColour(cell);
        const int beeps = practice.program.Qt().BeepCount();
        QTest::keyClicks(Focused(), QString(QChar::fromLatin1(OtherDigit(right))));
        QCOMPARE(static_cast<QLabel*>(cell)->text(), QString(QChar::fromLatin1(OtherDigit(right))));
        QCOMPARE(TextColour(cell), QColor(PracticeForm::kWrongColour));
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        QCOMPARE(Focused(), cell);
        const QString verdict = QString::fromStdString(practice.program.Flow().VerdictText());
        QVERIFY(!verdict.isEmpty());
        QCOMPARE(practice.program.Window().Texts()->text(), verdict);
        QVERIFY(!Told(&practice.program.Window()).isEmpty());
        QCOMPARE(Told(&practice.program.Window()).last(), verdict);

        QTest::keyClicks(Focused(), QString(QChar::fromLatin1(OtherDigit(right))));
        QCOMPARE(static_cast<QLabel*>(cell)->text(), QString(QChar::fromLatin1(right)));
        QCOMPARE(TextColour(cell), QColor(PracticeForm::kHintColour));
        QVERIFY(Focused() != cell);
        QCOMPARE(Focused(), practice.Asked());
        // The next one answered right is in the worksheet's ink.
        QWidget* next = practice.Asked();
        practice.AnswerRight();
        QCOMPARE(TextColour(next), ink);
    }

    // The pairs whose product has a point to place and a zero to strike.
    void wrongChoice_data()
    {
        QTest::addColumn<AskKind>("kind");
        QTest::addRow("point of 2 x 0.03") << AskKind::Point;
        QTest::addRow("strike of 2 x 0.05") << AskKind::Strike;
    }

    // A wrong point or strike is drawn red where the pupil put it, with a
    // beep and the focus staying on its cell; moved away the candidate is
    // in ink, and the second wrong try draws the right one in the hint's
    // colour, the kept picture of a black slash never shown for it.
    void wrongChoiceThenHinted_data() { wrongChoice_data(); }
    void wrongChoiceThenHinted()
    {
        QFETCH(AskKind, kind);
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("2"),
                               kind == AskKind::Point ? QStringLiteral("0.03") : QStringLiteral("0.05")));
        QVERIFY(practice.AnswerUpTo(kind));
        const PracticeAsk ask = practice.Ask();
        QWidget* right = MarkerWidget(practice.program, practice.ChoiceMarker(ask.index));
        const int beeps = practice.program.Qt().BeepCount();
        practice.AnswerWrongPlace();
        const int wrong = *practice.program.Flow().Choice();
        QWidget* candidate = MarkerWidget(practice.program, practice.ChoiceMarker(wrong));
        QVERIFY(candidate->isVisible());
        QCOMPARE(DrawnColour(candidate), QColor(PracticeForm::kWrongColour));
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        QCOMPARE(Focused(), practice.program.Widget(Board::CellElement(ask.row, wrong)));

        practice.MoveTo(ask.index);
        QWidget* moved = MarkerWidget(practice.program, practice.ChoiceMarker(ask.index));
        QCOMPARE(DrawnColour(moved), QColor(Qt::black));
        practice.MoveTo(wrong);
        QCOMPARE(DrawnColour(candidate), QColor(PracticeForm::kWrongColour));

        QTest::keyClick(Focused(), Qt::Key_Return);
        QVERIFY(right->isVisible());
        QCOMPARE(DrawnColour(right), QColor(PracticeForm::kHintColour));
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        // The strike is the last ask: the focus goes on as at the end.
        QCOMPARE(Focused(),
                 practice.program.Flow().Sheet().Finished() ? practice.program.Widget(role::kClear) : practice.Asked());
    }

    // Backspace after a wrong point or strike takes back the answer before
    // it, the wrong candidate going with it: asked again, the candidate is
    // in ink.
    void wrongChoiceTakenBack_data() { wrongChoice_data(); }
    void wrongChoiceTakenBack()
    {
        QFETCH(AskKind, kind);
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("2"),
                               kind == AskKind::Point ? QStringLiteral("0.03") : QStringLiteral("0.05")));
        QVERIFY(practice.AnswerUpTo(kind));
        const int written = practice.program.Flow().Sheet().WrittenCount();
        const int beeps = practice.program.Qt().BeepCount();
        practice.AnswerWrongPlace();
        QWidget* candidate = MarkerWidget(practice.program, practice.ChoiceMarker(*practice.program.Flow().Choice()));
        QCOMPARE(DrawnColour(candidate), QColor(PracticeForm::kWrongColour));

        QTest::keyClick(Focused(), Qt::Key_Backspace);
        QCOMPARE(practice.program.Flow().Sheet().WrittenCount(), written - 1);
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        QCOMPARE(Focused(), practice.Asked());
        QVERIFY(candidate->isHidden());
        QVERIFY(practice.program.Window().Texts()->text().isEmpty());

        QVERIFY(practice.AnswerUpTo(kind));
        QWidget* asked = MarkerWidget(practice.program, practice.ChoiceMarker(*practice.program.Flow().Choice()));
        QVERIFY(asked->isVisible());
        QCOMPARE(DrawnColour(asked), QColor(Qt::black));
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        QCOMPARE(Focused(), practice.Asked());
    }

    // Backspace takes the last answer back, the focus with it.
    void backspaceTakesBack()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QWidget* first = practice.Asked();
        practice.AnswerRight();
        QVERIFY(Focused() != first);
        QTest::keyClick(Focused(), Qt::Key_Backspace);
        QCOMPARE(Focused(), first);
        QCOMPARE(static_cast<QLabel*>(first)->text(), QString());
    }

    // An input method's committed text answers as a typed digit.
    void inputMethodCommit()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QWidget* cell = practice.Asked();
        const QString right = QString::fromStdString(practice.Ask().text);
        QInputMethodEvent commit;
        commit.setCommitString(QString(QChar(0xFF10 + right.at(0).digitValue())));
        QApplication::sendEvent(Focused(), &commit);
        QCOMPARE(static_cast<QLabel*>(cell)->text(), right);
        QVERIFY(Focused() != cell);
    }

    // A press on a cell of the product's row places the point there.
    void pressPlacesThePoint()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("2"), QStringLiteral("0.03")));
        while (practice.Ask().kind == AskKind::Digit) {
            practice.AnswerRight();
        }
        const PracticeAsk point = practice.Ask();
        QCOMPARE(point.kind, AskKind::Point);
        const int written = practice.program.Flow().Sheet().WrittenCount();
        QTest::mouseClick(practice.program.Widget(Board::CellElement(point.row, point.index)), Qt::LeftButton);
        QCOMPARE(practice.program.Flow().Sheet().WrittenCount(), written + 1);
        QCOMPARE(Focused(), practice.Asked());
    }

    // The asked cell wears the board's focus mark, which goes with the ask.
    void focusMarkOnTheAskedCell()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QWidget* first = practice.Asked();
        const auto markAt = [](QWidget* cell) {
            const QImage image = cell->grab().toImage();
            return image.pixelColor(0, image.height() / 2) == QColor(0, 0, 160);
        };
        QVERIFY(markAt(first));
        practice.AnswerRight();
        QVERIFY(!markAt(first));
        QVERIFY(markAt(practice.Asked()));
    }

    // The candidate point stays at its place when the window is resized.
    void candidateFollowsTheResize()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("2"), QStringLiteral("0.03")));
        while (practice.Ask().kind == AskKind::Digit) {
            practice.AnswerRight();
        }
        QTest::keyClick(Focused(), Qt::Key_Left);
        PracticeForm& form = practice.program.Window();
        const QSize larger = form.size() * 3 / 2;
        form.resize(larger);
        QTRY_COMPARE(form.size(), larger);
        QWidget* dot = practice.program.Widget({kMarkerElements[static_cast<std::size_t>(MarkerKind::ResultDot)], 0});
        QVERIFY(dot->isVisible());
        const QRect placed = dot->geometry();
        // Moved away and back, the candidate is placed anew for this size.
        QTest::keyClick(Focused(), Qt::Key_Left);
        QTest::keyClick(Focused(), Qt::Key_Right);
        QCOMPARE(dot->geometry(), placed);
        QVERIFY(form.Texts()->geometry().top() >= practice.program.Widget(role::kProduct)->geometry().bottom());
    }

    // A pupil with no keyboard: every digit tapped on the pad, every point
    // and strike on its cell. The focus stays on the asked cell after each
    // tap, and the window ends as the keyboard pupil's, fomiru's after
    // "一度に".
    void wholePracticeOnThePad_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addRow("88.88 x 0.888") << "88.88"
                                       << "0.888";
        QTest::addRow("2 x 0.03") << "2"
                                  << "0.03";
        QTest::addRow("2 x 0.05, a strike") << "2"
                                            << "0.05";
    }
    void wholePracticeOnThePad()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        const QStringList expected = DemonstrationAtOnce(text1, text2);
        Practice practice;
        QVERIFY(practice.Start(text1, text2));
        const int asks = practice.program.Flow().Sheet().AskCount();
        const int beeps = practice.program.Qt().BeepCount();
        for (int a = 0; a < asks; ++a) {
            QVERIFY2(practice.program.Flow().Sheet().CurrentAsk() != nullptr, qPrintable(QString::number(a)));
            QCOMPARE(Focused(), practice.Asked());
            // The digits can be pressed only where a digit is asked.
            const bool digit = practice.Ask().kind == AskKind::Digit;
            for (int d = 0; d < 10; ++d) {
                QCOMPARE(practice.program.Window().DigitKey(d)->isEnabled(), digit);
            }
            QCOMPARE(practice.program.Window().TakeBackKey()->isEnabled(), a > 0);
            practice.TapRight();
        }
        QVERIFY(practice.program.Flow().Sheet().Finished());
        QCOMPARE(practice.program.Qt().BeepCount(), beeps);
        QCOMPARE(WorksheetShown([&](ElementId id) { return practice.program.Widget(id); }), expected);
        QCOMPARE(Focused(), practice.program.Widget(role::kClear));
        for (QPushButton* key : practice.Keys()) {
            QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));
        }
        const QString allRight = QString::fromStdString(FirstTriesSpeech(asks, asks));
        QVERIFY(practice.program.Window().Texts()->text().endsWith(allRight));
    }

    // A wrong digit tapped is a wrong digit typed: red in the asked cell,
    // a beep, the verdict told, the focus staying; the second wrong tap
    // writes the hint.
    void wrongDigitOnThePad()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QWidget* cell = practice.Asked();
        const char right = practice.Ask().text.at(0);
        const char wrong = OtherDigit(right);
        const int beeps = practice.program.Qt().BeepCount();
        QTest::mouseClick(practice.program.Window().DigitKey(wrong - '0'), Qt::LeftButton);
        QCOMPARE(static_cast<QLabel*>(cell)->text(), QString(QChar::fromLatin1(wrong)));
        QCOMPARE(TextColour(cell), QColor(PracticeForm::kWrongColour));
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        QCOMPARE(Focused(), cell);
        const QString verdict = QString::fromStdString(practice.program.Flow().VerdictText());
        QCOMPARE(practice.program.Window().Texts()->text(), verdict);
        QCOMPARE(Told(&practice.program.Window()).last(), verdict);

        QTest::mouseClick(practice.program.Window().DigitKey(wrong - '0'), Qt::LeftButton);
        QCOMPARE(static_cast<QLabel*>(cell)->text(), QString(QChar::fromLatin1(right)));
        QCOMPARE(TextColour(cell), QColor(PracticeForm::kHintColour));
        // The hint comes without a beep, as after a second wrong key.
        QCOMPARE(practice.program.Qt().BeepCount(), beeps + 1);
        QCOMPARE(Focused(), practice.Asked());
    }

    // The take-back key does what Backspace does: the last answer taken
    // back, a wrong digit shown going with it, the focus with the ask. At
    // the first ask there is nothing to take back, and it cannot be pressed.
    void takeBackKey()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QPushButton* takeBack = practice.program.Window().TakeBackKey();
        QVERIFY(!takeBack->isEnabled());
        QWidget* first = practice.Asked();
        practice.TapRight();
        QVERIFY(takeBack->isEnabled());
        QWidget* second = practice.Asked();
        QVERIFY(second != first);
        const char wrong = OtherDigit(practice.Ask().text.at(0));
        QTest::mouseClick(practice.program.Window().DigitKey(wrong - '0'), Qt::LeftButton);
        QCOMPARE(static_cast<QLabel*>(second)->text(), QString(QChar::fromLatin1(wrong)));

        QTest::mouseClick(takeBack, Qt::LeftButton);
        QCOMPARE(practice.program.Flow().Sheet().WrittenCount(), 0);
        QCOMPARE(Focused(), first);
        QCOMPARE(static_cast<QLabel*>(first)->text(), QString());
        QCOMPARE(static_cast<QLabel*>(second)->text(), QString());
        QVERIFY(practice.program.Window().Texts()->text().isEmpty());
        QVERIFY(!takeBack->isEnabled());
    }

    // No key takes the focus: a tap leaves it, and its mark, on the asked
    // cell; a tap while the pupil is in a field answers the ask and brings
    // the focus back to it.
    void keysTakeNoFocus()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        for (QPushButton* key : practice.Keys()) {
            QCOMPARE(key->focusPolicy(), Qt::NoFocus);
        }
        const char wrong = OtherDigit(practice.Ask().text.at(0));
        QWidget* cell = practice.Asked();
        QTest::mouseClick(practice.program.Window().DigitKey(wrong - '0'), Qt::LeftButton);
        QCOMPARE(Focused(), cell);
        QTest::mouseClick(practice.program.Widget(role::kMultiplicand), Qt::LeftButton);
        QCOMPARE(Focused(), practice.program.Widget(role::kMultiplicand));
        practice.TapRight();
        QCOMPARE(practice.program.Flow().Sheet().WrittenCount(), 1);
        QCOMPARE(Focused(), practice.Asked());
    }

    // A screen reader finds the keys after the board, named by their digit
    // and the take-back key by what it does, and hears when they cannot be
    // pressed.
    void keysToAssistiveTechnology()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&practice.program.Window());
        // The verdict and the first tries are read after the board, before
        // the pad.
        const int texts =
            window->indexOfChild(QAccessible::queryAccessibleInterface(practice.program.Window().Texts()));
        QVERIFY(texts >= 0);
        QVERIFY(texts < window->indexOfChild(QAccessible::queryAccessibleInterface(practice.Keys().front())));
        for (QPushButton* key : practice.Keys()) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(key);
            QCOMPARE(spoken->role(), QAccessible::Button);
            QVERIFY2(window->indexOfChild(spoken) >= 0, qPrintable(key->objectName()));
            QVERIFY(!spoken->text(QAccessible::Description).isEmpty());
        }
        for (int digit = 0; digit < 10; ++digit) {
            QCOMPARE(QAccessible::queryAccessibleInterface(practice.program.Window().DigitKey(digit))
                         ->text(QAccessible::Name),
                     QString::number(digit));
        }
        QAccessibleInterface* takeBack = QAccessible::queryAccessibleInterface(practice.program.Window().TakeBackKey());
        QCOMPARE(takeBack->text(QAccessible::Name), QStringLiteral("ひとつもどす"));
        QVERIFY(takeBack->state().disabled);
        practice.TapRight();
        QVERIFY(!takeBack->state().disabled);
    }

    // After each resize, down to the minimum and up to a 4K screen, every
    // key and the texts lie inside the window and clear of each other and
    // of every widget the practice shows, "小数点" at the end among them.
    void padClearAfterResizes()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("2"), QStringLiteral("0.05")));
        while (practice.program.Flow().Sheet().CurrentAsk() != nullptr) {
            practice.TapRight();
        }
        PracticeForm& form = practice.program.Window();
        QVERIFY(practice.program.Widget(role::kDecimalPoint)->isVisible());
        const std::vector<QPushButton*> keys = practice.Keys();
        std::vector<QWidget*> extras(keys.begin(), keys.end());
        extras.push_back(form.Texts());
        const std::vector<QSize> sizes = {
            form.minimumSize(), {837, 533},  {960, 1040},  {1920, 500}, {1366, 740},
            {1024, 740},        {900, 2160}, {1920, 1050}, {3840, 300}, {3840, 2160},
        };
        for (const QSize& size : sizes) {
            form.resize(size);
            QTRY_COMPARE(form.size(), size);
            QStringList faults;
            for (std::size_t i = 0; i < extras.size(); ++i) {
                const QRect rect = extras[i]->geometry();
                if (!form.rect().contains(rect) || rect.isEmpty()) {
                    faults << extras[i]->objectName() + QStringLiteral(" at ") + Text(rect) +
                                  QStringLiteral(" outside");
                }
                for (std::size_t j = i + 1; j < extras.size(); ++j) {
                    if (rect.intersects(extras[j]->geometry())) {
                        faults << extras[i]->objectName() + QStringLiteral(" on ") + extras[j]->objectName();
                    }
                }
                for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    const bool extra = std::find(extras.begin(), extras.end(), child) != extras.end();
                    if (!extra && child->isVisible() && rect.intersects(child->geometry())) {
                        faults << extras[i]->objectName() + QStringLiteral(" at ") + Text(rect) +
                                      QStringLiteral(" on ") + child->objectName() + QStringLiteral(" at ") +
                                      Text(child->geometry());
                    }
                }
            }
            QVERIFY2(faults.isEmpty(),
                     qPrintable(Text(QRect({}, size)) + QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
        }
    }

    // fomiru itself has no pad.
    void demonstrationHasNoPad()
    {
        WindowFixture demonstration;
        QVERIFY(demonstration.ShowExposed());
        QVERIFY(demonstration.Widget({Element::Form1})
                    ->findChildren<QWidget*>(QStringLiteral("PracticeTakeBack"))
                    .isEmpty());
        QVERIFY(
            demonstration.Widget({Element::Form1})->findChildren<QWidget*>(QStringLiteral("PracticeKey0")).isEmpty());
    }

    void clearStartsAgain()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QWidget* first = practice.Asked();
        practice.AnswerRight();
        QTest::mouseClick(practice.program.Widget(role::kClear), Qt::LeftButton);
        QCOMPARE(static_cast<QLabel*>(first)->text(), QString());
        QCOMPARE(practice.program.Window().Texts()->text(), QString());
        QCOMPARE(Focused(), practice.program.Widget(role::kMultiplicand));
    }

    void closeBoxRefused()
    {
        Practice practice;
        QVERIFY(practice.Start(QStringLiteral("12"), QStringLiteral("3")));
        QCloseEvent close;
        qt_sendSpontaneousEvent(&practice.program.Window(), &close);
        QVERIFY(!close.isAccepted());
        QVERIFY(practice.program.Window().isVisible());
    }
};

QTEST_MAIN(PracticeWindowTest)
#include "PracticeWindowTest.moc"
