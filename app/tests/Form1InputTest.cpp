// SPDX-License-Identifier: MIT
// What reaches the handlers and the board from the window, and what the
// board's changes do to the widgets.

#include "board/ElementDesign.h"
#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <utility>
#include <vector>

using namespace fomiru;
using fomiru::test::WindowFixture;

// Lets an ElementId travel as a test data column, in addColumn and QFETCH. The macro specialises a
// Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(fomiru::ElementId)

namespace {

// Stands in for the lesson and keeps what the window reports, in order of arrival. keys and texts
// grow together: texts[i] is the field's text at the moment keys[i] was reported.
class Recorder : public Handlers {
public:
    void Click(ElementId id) override { clicks.push_back(id); }
    void KeyPress(ElementId id, int code) override
    {
        // The field has not seen the key yet when it is reported.
        texts.push_back(static_cast<QLineEdit*>(form->Widget(id))->text());
        keys.emplace_back(id, code);
    }
    // The return value is the answer to the close request: true keeps the window open.
    bool QueryUnload(int origin) override
    {
        origins.push_back(origin);
        return refuse;
    }

    // Must be set before the first key arrives, since KeyPress looks the field up through it.
    Form1* form = nullptr;
    bool refuse = true;
    std::vector<ElementId> clicks;
    std::vector<std::pair<ElementId, int>> keys;
    std::vector<QString> texts;
    std::vector<int> origins;
};

// A window on screen with recording handlers in place of the lesson's, and
// the board as designed: the lesson's start-up empties the fields and
// disables "小数点".
struct Fixture : WindowFixture {
    // The base has built window and board by now, and the recorder is a member, so it exists too.
    // It is given its form before the window learns of it, so no key can be reported while form is
    // null.
    Fixture()
    {
        Elements().SetText(role::kMultiplier, std::string(DesignOf(role::kMultiplier).text));
        Elements().SetEnabled(role::kDecimalPoint, true);
        handlers.form = &Window();
        Window().SetHandlers(&handlers);
        Window().show();
        // Focus, and with it QApplication::focusWidget(), needs an active window.
        QApplication::setActiveWindow(&Window());
    }
    Recorder handlers;
};

// Sends a close request as the window system would, or as a program does.
bool CloseAccepted(Form1& form, bool fromWindowSystem)
{
    // A new event starts out accepted, so a false result means the window turned it down.
    QCloseEvent event;
    if (fromWindowSystem) {
        QSpontaneKeyEvent::setSpontaneous(&event);
    }
    // Straight to notify: sending would clear the spontaneous flag.
    QApplication::instance()->notify(&form, &event);
    return event.isAccepted();
}

} // namespace

class Form1InputTest : public QObject {
    Q_OBJECT

private slots:
    void pressesReachTheHandlers_data();
    void pressesReachTheHandlers();
    void keysReachHandlersAndField();
    void closeRequests();
    void closeWithoutHandlers();
    void tabOrder();
    void editsAndChoicesReachTheBoard();
    void boardChangesReachTheWidgets();
};

void Form1InputTest::pressesReachTheHandlers_data()
{
    QTest::addColumn<ElementId>("id");
    for (const ElementId id : {role::kEquals, role::kEnd, role::kClear, role::kNext, role::kDecimalPoint,
                               role::kOrdered, role::kAllAtOnce}) {
        QTest::addRow("%s", ElementName(id).c_str()) << id;
    }
}

void Form1InputTest::pressesReachTheHandlers()
{
    QFETCH(ElementId, id);
    Fixture f;
    auto* button = f.Get<QAbstractButton>(id);
    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing the whole list also rules out a second report, such as one from the radio button
    // that loses its mark when the other is chosen.
    QCOMPARE(f.handlers.clicks, std::vector<ElementId>{id});
    // Space and, on a focused button, Enter press it too.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    if (id.element != Element::Option1) {
        QTest::keyClick(button, Qt::Key_Return);
        // One report each for the mouse, Space and Enter.
        QCOMPARE(f.handlers.clicks.size(), 3U);
    }
}

void Form1InputTest::keysReachHandlersAndField()
{
    Fixture f;
    // Emptied so that the field holds just what is typed below.
    f.Elements().SetText(role::kMultiplicand, "");
    auto* text1 = f.Get<QLineEdit>(role::kMultiplicand);
    text1->setFocus();
    QTest::keyClicks(text1, "1.5");
    QTest::keyClick(text1, Qt::Key_Return);
    auto* text2 = f.Get<QLineEdit>(role::kMultiplier);
    // keyClick sends to the widget it is given, so this field needs no focus first.
    QTest::keyClick(text2, Qt::Key_Backspace);
    const ElementId t1 = role::kMultiplicand;
    const ElementId t2 = role::kMultiplier;
    using Key = std::pair<ElementId, int>;
    // Character keys arrive as their character codes, Enter as 13 and Backspace as 8.
    QCOMPARE(f.handlers.keys, (std::vector<Key>{{t1, '1'}, {t1, '.'}, {t1, '5'}, {t1, 13}, {t2, 8}}));
    // Index 2 is the key "5": the field still held "1." when it was reported.
    QCOMPARE(f.handlers.texts[2], QStringLiteral("1."));
    // The keys were not consumed.
    QCOMPARE(text1->text(), QStringLiteral("1.5"));
    QCOMPARE(text2->text(), QStringLiteral("0.88"));
    // Keys elsewhere are not reported.
    QTest::keyClick(f.Get<QAbstractButton>(role::kEquals), Qt::Key_A);
    QCOMPARE(f.handlers.keys.size(), 5U);
}

void Form1InputTest::closeRequests()
{
    Fixture f;
    QVERIFY(!CloseAccepted(f.Window(), true));
    QVERIFY(!CloseAccepted(f.Window(), false));
    // Until here each request was refused; now the same request as the one before goes through.
    // The origin follows the event's spontaneous flag, not the answer.
    f.handlers.refuse = false;
    QVERIFY(CloseAccepted(f.Window(), false));
    QCOMPARE(f.handlers.origins, (std::vector<int>{kClosedByUser, kClosedOtherwise, kClosedOtherwise}));
}

void Form1InputTest::closeWithoutHandlers()
{
    WindowFixture window;
    // With no handlers there is nobody to refuse, so even a user's close is accepted.
    window.Window().SetHandlers(nullptr);
    window.Window().show();
    QVERIFY(CloseAccepted(window.Window(), true));
}

void Form1InputTest::tabOrder()
{
    Fixture f;
    // Without an active window focusWidget() would be null in the loop below.
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    f.Widget(role::kMultiplicand)->setFocus();
    // The radio buttons share one stop, the selected one.
    const QStringList order = {"Command1",   "Command2", "Text2",    "Command3",
                               "Option1(0)", "Command4", "Command5", "Text1"};
    // Each Tab goes to whichever widget the last one reached. The eighth returns to the starting
    // field, so the list is the full cycle. Tab passes over disabled widgets, which is why the
    // fixture switches "小数点" on.
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QCOMPARE(f.Widget(role::kProduct)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.Widget({Element::Shape4})->focusPolicy(), Qt::NoFocus);
}

void Form1InputTest::editsAndChoicesReachTheBoard()
{
    Fixture f;
    auto* text2 = f.Get<QLineEdit>(role::kMultiplier);
    // With everything selected, the first key typed replaces the old text.
    text2->selectAll();
    QTest::keyClicks(text2, "0.5");
    QCOMPARE(QString::fromStdString(f.Elements().Text(role::kMultiplier)), QStringLiteral("0.5"));
    QTest::mouseClick(f.Get<QRadioButton>(role::kAllAtOnce), Qt::LeftButton);
    QVERIFY(f.Elements().Checked(role::kAllAtOnce));
    // Choosing one radio button must clear the other on the board as well, not just on screen.
    QVERIFY(!f.Elements().Checked(role::kOrdered));
}

void Form1InputTest::boardChangesReachTheWidgets()
{
    Fixture f;
    f.Elements().SetText(role::kMultiplicand, "12");
    QCOMPARE(f.Get<QLineEdit>(role::kMultiplicand)->text(), QStringLiteral("12"));
    f.Sheet().SetCell(Row::PartialRow2, 4, "3");
    QCOMPARE(f.Get<QLabel>({Element::Label9, 4})->text(), QStringLiteral("3"));
    f.Sheet().SetProductText("7.5");
    QCOMPARE(f.Get<QLabel>(role::kProduct)->text(), QStringLiteral("7.5"));

    f.Elements().SetChecked(role::kAllAtOnce, true);
    QVERIFY(f.Get<QRadioButton>(role::kAllAtOnce)->isChecked());
    QVERIFY(!f.Get<QRadioButton>(role::kOrdered)->isChecked());
    // The board may leave both clear; so must the widgets.
    f.Elements().SetChecked(role::kAllAtOnce, false);
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so passing the
    // board's change straight on would leave the mark in place.
    QVERIFY(!f.Get<QRadioButton>(role::kAllAtOnce)->isChecked());
    QVERIFY(!f.Elements().Checked(role::kAllAtOnce));

    f.Elements().SetEnabled(role::kDecimalPoint, false);
    QVERIFY(!f.Widget(role::kDecimalPoint)->isEnabled());
    f.Sheet().HideMarker({MarkerKind::ProductArrow, 2});
    f.Sheet().ShowMarker({MarkerKind::ProductArrow, 2}, Row::SumRow);
    f.Sheet().HideMarker({MarkerKind::ProductArrow, 2});
    QVERIFY(!f.Widget({Element::Label19, 2})->isVisible());
    f.Elements().SetVisible(role::kNext, false);
    QVERIFY(!f.Widget(role::kNext)->isVisible());
    // isVisible() is false for every child of a hidden window; this one being visible shows that
    // the checks above saw the widgets' own state.
    QVERIFY(f.Widget(role::kClear)->isVisible());
    f.Elements().SetTop({Element::Label19, 0}, 3960);
    // The board counts in twips, 15 to a pixel at the design size: 3960 / 15 = 264.
    QCOMPARE(f.Widget({Element::Label19, 0})->y(), 264);
}

// The class is declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(Form1InputTest)
#include "Form1InputTest.moc"
