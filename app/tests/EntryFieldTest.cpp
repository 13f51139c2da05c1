// SPDX-License-Identifier: MIT
// The entry fields take keys straight, with no input method in between,
// and full-width digits that are pasted in still make a run.

#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace fomiru;
using fomiru::test::WindowFixture;
using fomiru::test::WindowTest;

Q_DECLARE_METATYPE(fomiru::ElementId)

class EntryFieldTest : public WindowTest {
    Q_OBJECT
private slots:
    void inputMethodOff_data();
    void inputMethodOff();
    void pastedFullWidthDigits();
};

void EntryFieldTest::inputMethodOff_data()
{
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<bool>("afterReadOnly");
    for (const Element element : {Element::Text1, Element::Text2}) {
        const std::string name = ElementName({element});
        QTest::addRow("%s", name.c_str()) << ElementId{element} << false;
        // QLineEdit switches the input method back on when it leaves the
        // read-only state.
        QTest::addRow("%s after read-only", name.c_str()) << ElementId{element} << true;
    }
}

void EntryFieldTest::inputMethodOff()
{
    QFETCH(ElementId, id);
    QFETCH(bool, afterReadOnly);
    auto* field = qobject_cast<QLineEdit*>(Fixture().Widget(id));
    QVERIFY(field != nullptr);
    if (afterReadOnly) {
        field->setReadOnly(true);
        field->setReadOnly(false);
    }
    field->setFocus();
    QTRY_COMPARE(QGuiApplication::focusObject(), field);

    QVERIFY(!field->testAttribute(Qt::WA_InputMethodEnabled));
    // What an input method asks of the focus object before it composes.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(field, &query);
    QCOMPARE(query.value(Qt::ImEnabled), QVariant(false));
    QCOMPARE(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, {}), QVariant(false));
    // The other answers are still the field's own.
    QCOMPARE(field->inputMethodQuery(Qt::ImSurroundingText), QVariant(field->text()));
}

void EntryFieldTest::pastedFullWidthDigits()
{
    WindowFixture& p = Fixture();
    p.Click(role::kAllAtOnce);
    const auto paste = [&](Element element, const QString& text) {
        QApplication::clipboard()->setText(text);
        QWidget* field = p.Widget({element});
        field->setFocus();
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(qobject_cast<QLineEdit*>(field)->text(), text);
    };
    paste(Element::Text1, QStringLiteral("８８．８８"));
    paste(Element::Text2, QStringLiteral("０．８８８"));
    p.Click(role::kEquals);

    QCOMPARE(p.Text(role::kProduct), QStringLiteral("78.92544"));
    QCOMPARE(p.RowText(Element::Label4), QStringLiteral("8888"));
    QCOMPARE(p.RowText(Element::Label5), QStringLiteral("0888"));
    QCOMPARE(p.RowText(Element::Label11), QStringLiteral("7892544"));
    QVERIFY(p.Widget({Element::Shape10})->isVisible());
}

QTEST_MAIN(EntryFieldTest)
#include "EntryFieldTest.moc"
