// SPDX-License-Identifier: MIT
// The window as assistive technology finds it through Qt: children in
// reading order, each knowing its place and its parent; the product told as
// the description of the product display; the marks read as text; the hints
// over the fields heard once, as testsupport/screen_reader.json has them.

#include "board/ReadingOrder.h"
#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowTest.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace fomiru;
using fomiru::test::WindowFixture;
using fomiru::test::WindowTest;

Q_DECLARE_METATYPE(fomiru::ElementId)

namespace {

QAccessibleInterface* Interface(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

QJsonObject ScreenReaderTable()
{
    QFile file(QStringLiteral(FOMIRU_SCREEN_READER_TABLE));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", FOMIRU_SCREEN_READER_TABLE);
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class Form1AccessibleTest : public WindowTest {
    Q_OBJECT
private slots:
    void childrenInReadingOrder();
    void productAsDescription();
    void marksReadAsText_data();
    void marksReadAsText();
    void hintsHeardOnce_data();
    void hintsHeardOnce();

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

void Form1AccessibleTest::hintsHeardOnce_data()
{
    QTest::addColumn<ElementId>("field");
    QTest::addColumn<ElementId>("hint");
    QTest::addColumn<QString>("description");
    QStringList descriptions;
    for (const auto& control : ScreenReaderTable()["controls"].toArray()) {
        if (control.toObject().value(QStringLiteral("role")).toString() == QStringLiteral("field")) {
            descriptions << control.toObject().value(QStringLiteral("description")).toString();
        }
    }
    QTest::newRow("multiplicand") << role::kMultiplicand << ElementId{Element::Label14} << descriptions.value(0);
    QTest::newRow("multiplier") << role::kMultiplier << ElementId{Element::Label16} << descriptions.value(1);
}

// The hint over each field is heard as the field's description, and not a
// second time as a text of the window.
void Form1AccessibleTest::hintsHeardOnce()
{
    QFETCH(ElementId, field);
    QFETCH(ElementId, hint);
    QFETCH(QString, description);
    WindowFixture& p = Fixture();
    QVERIFY(p.Shown(hint));
    QCOMPARE(Description(field), description);
    QCOMPARE(Interface(&p.Window())->indexOfChild(Interface(p.Widget(hint))), -1);
}

QTEST_MAIN(Form1AccessibleTest)
#include "Form1AccessibleTest.moc"
