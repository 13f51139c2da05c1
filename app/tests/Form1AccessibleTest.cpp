// SPDX-License-Identifier: MIT
// The window as assistive technology finds it through Qt: children in
// reading order, each knowing its place and its parent; the product told as
// the description of the product display; the marks read as text; the
// timing chosen through a radio button's action as a click chooses it.

#include "board/ReadingOrder.h"
#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace fomiru;
using fomiru::test::WindowFixture;
using fomiru::test::WindowTest;

Q_DECLARE_METATYPE(fomiru::ElementId)

namespace {

QAccessibleInterface* Interface(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// How the pupil chooses: with the mouse, or through assistive technology,
// which does a control's first action (AT-SPI's doAction(0)) by its name.
enum class Choosing { Click, Action };

} // namespace

Q_DECLARE_METATYPE(Choosing)

class Form1AccessibleTest : public WindowTest {
    Q_OBJECT
private slots:
    void childrenInReadingOrder();
    void productAsDescription();
    void marksReadAsText_data();
    void marksReadAsText();
    void timingChosenByItsActionAsByAClick_data();
    void timingChosenByItsActionAsByAClick();

private:
    // 88.88 x 0.888 worked out at once.
    void Run()
    {
        WindowFixture& p = Fixture();
        p.Click(role::kAllAtOnce);
        p.Type(role::kMultiplicand, QStringLiteral("88.88"));
        p.Type(role::kMultiplier, QStringLiteral("0.888"));
        p.Click(role::kEquals);
    }
    QString Description(ElementId id) const { return Interface(Fixture().Widget(id))->text(QAccessible::Description); }
};

void Form1AccessibleTest::childrenInReadingOrder()
{
    WindowFixture& p = Fixture();
    Run();
    QAccessibleInterface* window = Interface(&p.Window());
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    // The order is worked out afresh for a board that changed.
    const std::vector<ElementId> order = ReadingOrder(p.Elements());
    QCOMPARE(window->childCount(), static_cast<int>(order.size()));
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child != nullptr);
        QCOMPARE(child->object(), p.Widget(order[static_cast<std::size_t>(i)]));
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent(), window);
    }
    QCOMPARE(window->child(window->childCount()), nullptr);
    // Hidden and empty ones are no children, though their widgets are.
    for (const ElementId id : {ElementId{Element::Line2, 0}, ElementId{Element::Label7, 6}, role::kNext}) {
        QCOMPARE(window->indexOfChild(Interface(p.Widget(id))), -1);
    }
}

void Form1AccessibleTest::productAsDescription()
{
    const ElementId product = role::kProduct;
    QCOMPARE(Interface(Fixture().Widget(product))->text(QAccessible::Name), QStringLiteral("答え"));
    QCOMPARE(Description(product), QString());
    Run();
    QCOMPARE(Description(product), QStringLiteral("78.92544"));
    Fixture().Click(role::kClear);
    QCOMPARE(Description(product), QString());
    QCOMPARE(Interface(Fixture().Widget(product))->text(QAccessible::Name), QStringLiteral("答え"));
}

void Form1AccessibleTest::marksReadAsText_data()
{
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("dot") << ElementId{Element::Shape10} << QStringLiteral("小数点");
    QTest::newRow("rule") << ElementId{Element::Line1} << QStringLiteral("横線");
    QTest::newRow("slash") << ElementId{Element::Line2, 3} << QStringLiteral("0を消す線");
    QTest::newRow("arrow") << ElementId{Element::Label19, 0} << QStringLiteral("小数点を左へ1けた");
}

void Form1AccessibleTest::marksReadAsText()
{
    QFETCH(ElementId, id);
    QFETCH(QString, name);
    QAccessibleInterface* mark = Interface(Fixture().Widget(id));
    QVERIFY(mark != nullptr);
    QCOMPARE(mark->role(), QAccessible::StaticText);
    QCOMPARE(mark->text(QAccessible::Name), name);
}

void Form1AccessibleTest::timingChosenByItsActionAsByAClick_data()
{
    QTest::addColumn<ElementId>("choice");
    QTest::addColumn<Choosing>("choosing");
    QTest::newRow("一度に by a click") << role::kAllAtOnce << Choosing::Click;
    QTest::newRow("一度に by its action") << role::kAllAtOnce << Choosing::Action;
    QTest::newRow("順に by a click") << role::kOrdered << Choosing::Click;
    QTest::newRow("順に by its action") << role::kOrdered << Choosing::Action;
}

void Form1AccessibleTest::timingChosenByItsActionAsByAClick()
{
    QFETCH(ElementId, choice);
    QFETCH(Choosing, choosing);
    WindowFixture& p = Fixture();
    const ElementId other = choice == role::kOrdered ? role::kAllAtOnce : role::kOrdered;
    p.Click(other);
    QCOMPARE(p.Shown(role::kNext), other == role::kOrdered);

    if (choosing == Choosing::Click) {
        p.Click(choice);
    } else {
        QAccessibleActionInterface* actions = Interface(p.Widget(choice))->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(!actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().first());
    }
    QVERIFY(p.Elements().Checked(choice));
    QVERIFY(!p.Elements().Checked(other));
    // "次へ" is there only while the worksheet is written a row at a time,
    // and the focus goes on to "クリア", however the choice was made.
    QCOMPARE(p.Shown(role::kNext), choice == role::kOrdered);
    QCOMPARE(QApplication::focusWidget(), p.Widget(role::kClear));
}

QTEST_MAIN(Form1AccessibleTest)
#include "Form1AccessibleTest.moc"
