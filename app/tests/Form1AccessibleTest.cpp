// SPDX-License-Identifier: MIT
// The window as assistive technology finds it through Qt: children in
// reading order, each knowing its place and its parent; the product told as
// the description of the product display; the marks read as text; the hints
// over the fields heard once; the timing chosen through a radio button's
// action as a click chooses it; and what the window tells a listening screen
// reader as it shows, against what testsupport/screen_reader.json says a
// screen reader must hear.

#include "board/ReadingOrder.h"
#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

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

QStringList Strings(const QJsonValue& value)
{
    QStringList strings;
    for (const auto& item : value.toArray()) {
        strings << item.toString();
    }
    return strings;
}

// What a change tells when the pupil has `before` and the board then reads
// `lines`: the product by its name when it appears, then each line not read
// before (of lines that read alike, the later ones), as one text.
QString ToldOf(const QStringList& before, const QStringList& lines, const QString& product)
{
    QStringList told;
    for (const auto& control : ScreenReaderTable()["controls"].toArray()) {
        if (control.toObject().value(QStringLiteral("role")).toString() == QStringLiteral("product")) {
            told << control.toObject().value(QStringLiteral("name")).toString() + ' ' + product;
        }
    }
    QStringList left = before;
    for (const QString& line : lines) {
        if (!left.removeOne(line)) {
            told << line;
        }
    }
    return told.join(QStringLiteral("、"));
}

// What the window has told a listening screen reader, as a reader that
// asks late finds it: the notifications it keeps, in the order told.
struct Told {
    QStringList texts;
    // Whether any stands in the window's reading, where a pupil walking
    // through the window would come upon it again, or is not a notification.
    bool misplaced = false;
};

Told ToldBy(QWidget* window)
{
    Told told;
    QAccessibleInterface* reading = Interface(window);
    for (QObject* anchor : window->findChildren<QObject*>(QStringLiteral("told"), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(anchor);
        told.texts << shown->text(QAccessible::Name);
        told.misplaced = told.misplaced || shown->role() != QAccessible::Notification || shown->parent() != reading ||
                         reading->indexOfChild(shown) != -1;
    }
    return told;
}

using Script = std::function<void(WindowFixture&)>;

// How the pupil chooses: with the mouse, or through assistive technology,
// which does a control's first action (AT-SPI's doAction(0)) by its name.
enum class Choosing { Click, Action };

} // namespace

Q_DECLARE_METATYPE(Choosing)
Q_DECLARE_METATYPE(Script)

class Form1AccessibleTest : public WindowTest {
    Q_OBJECT
private slots:
    void childrenInReadingOrder();
    void productAsDescription();
    void marksReadAsText_data();
    void marksReadAsText();
    void hintsHeardOnce_data();
    void hintsHeardOnce();
    void toldAsItShows_data();
    void toldAsItShows();
    void newRunToldWhole();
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

void Form1AccessibleTest::toldAsItShows_data()
{
    const QJsonObject table = ScreenReaderTable();
    const QStringList cleared = Strings(table["cleared"]);
    const QStringList finished = Strings(table["finished"]);
    const QString atOnce = ToldOf(cleared, finished, QStringLiteral("78.92544"));
    QStringList lesson;
    for (const QString& line : Strings(table["withArrows"])) {
        if (!finished.contains(line)) {
            lesson << line;
        }
    }

    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("all at once: the product and the worksheet, once")
        << Script{[](WindowFixture& p) { p.RunAtOnce(QStringLiteral("88.88"), QStringLiteral("0.888")); }}
        << QStringList{atOnce};
    QTest::newRow("the decimal-point lesson: each row once, when its arrows are done") << Script{[](WindowFixture& p) {
        p.RunAtOnce(QStringLiteral("88.88"), QStringLiteral("0.888"));
        p.Click(role::kDecimalPoint);
    }} << QStringList{atOnce} + lesson;
    QTest::newRow("a refused entry") << Script{[](WindowFixture& p) {
        p.RunAtOnce(QStringLiteral("12345"), QStringLiteral("3"));
    }} << QStringList{table["refused"].toString()};
    QTest::newRow("clearing: nothing") << Script{[](WindowFixture& p) {
        p.Click(role::kAllAtOnce);
        p.Click(role::kClear);
    }} << QStringList{};
}

void Form1AccessibleTest::toldAsItShows()
{
    QFETCH(Script, script);
    QFETCH(QStringList, told);
    WindowFixture& p = Fixture();
    script(p);
    const Told found = ToldBy(&p.Window());
    QCOMPARE(found.texts, told);
    QVERIFY2(!found.misplaced, "what was told is no notification outside the window's reading");
}

// A second run without "クリア" tells its whole worksheet, as it does on a
// cleared board, not only what differs from the run before.
void Form1AccessibleTest::newRunToldWhole()
{
    WindowFixture& p = Fixture();
    p.RunAtOnce(QStringLiteral("88.88"), QStringLiteral("0.889"));
    const QStringList first = ToldBy(&p.Window()).texts;
    QCOMPARE(first.size(), 1);
    p.Click(role::kClear);
    p.RunAtOnce(QStringLiteral("88.88"), QStringLiteral("0.888"));
    p.RunAtOnce(QStringLiteral("88.88"), QStringLiteral("0.889"));
    const QStringList told = ToldBy(&p.Window()).texts;
    QCOMPARE(told.size(), 3);
    QCOMPARE(told.last(), first.last());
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
