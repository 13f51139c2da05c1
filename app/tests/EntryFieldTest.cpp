// SPDX-License-Identifier: MIT
// The entry fields take keys straight, with no input method in between,
// and full-width digits that are pasted in still make a run; an input
// method that composes in them all the same (an on-screen keyboard that
// ignores the refusal) lands its text once, as the page's fields do
// (web/tests/browser/ime.test.mjs).

#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <string>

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
    void compositionLandsOnce_data();
    void compositionLandsOnce();
    void clearedWhileComposing_data();
    void clearedWhileComposing();
};

namespace {

// What an input method sends as it composes: the pre-edit, the cursor after
// it.
void SendPreedit(QWidget* field, const QString& preedit)
{
    QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, {}}});
    QCoreApplication::sendEvent(field, &event);
}

// The end of a composition: its text committed, or none (cancelled).
void SendCommit(QWidget* field, const QString& committed)
{
    QInputMethodEvent event;
    event.setCommitString(committed);
    QCoreApplication::sendEvent(field, &event);
}

} // namespace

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

void EntryFieldTest::compositionLandsOnce_data()
{
    QTest::addColumn<ElementId>("field");
    // The pre-edit step by step, and what is committed.
    QTest::addColumn<QStringList>("preedits");
    QTest::addColumn<QString>("committed");
    // What the other field holds, typed, and the product "=" gives.
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("product");
    QTest::addRow("はちはち") << role::kMultiplicand
                              << QStringList{QStringLiteral("は"), QStringLiteral("はち"), QStringLiteral("はちは"),
                                             QStringLiteral("はちはち"), QStringLiteral("８８．８８")}
                              << QStringLiteral("８８．８８") << QStringLiteral("0.888") << QStringLiteral("78.92544");
    QTest::addRow("８") << role::kMultiplicand << QStringList{QStringLiteral("８"), QStringLiteral("８８")}
                        << QStringLiteral("８８") << QStringLiteral("0.888") << QStringLiteral("78.144");
    QTest::addRow("れい") << role::kMultiplier
                          << QStringList{QStringLiteral("れ"), QStringLiteral("れい"), QStringLiteral("０．８８８")}
                          << QStringLiteral("０．８８８") << QStringLiteral("88.88") << QStringLiteral("78.92544");
    QTest::addRow("１２．５ key by key") << role::kMultiplicand
                                         << QStringList{QStringLiteral("１"), QStringLiteral("１２"),
                                                        QStringLiteral("１２．"), QStringLiteral("１２．５")}
                                         << QStringLiteral("１２．５") << QStringLiteral("0.8") << QStringLiteral("10");
}

void EntryFieldTest::compositionLandsOnce()
{
    QFETCH(ElementId, field);
    QFETCH(QStringList, preedits);
    QFETCH(QString, committed);
    QFETCH(QString, other);
    QFETCH(QString, product);
    WindowFixture& p = Fixture();
    p.Click(role::kAllAtOnce);
    p.Type(field == role::kMultiplicand ? role::kMultiplier : role::kMultiplicand, other);
    auto* edit = p.Get<QLineEdit>(field);
    edit->setFocus();
    QTRY_COMPARE(QGuiApplication::focusObject(), edit);

    for (const QString& preedit : preedits) {
        SendPreedit(edit, preedit);
        // Not yet the pupil's text: nothing of it reaches the board or is
        // written back.
        QCOMPARE(edit->text(), QString());
        QCOMPARE(p.Elements().State(field).text, std::string());
    }
    SendCommit(edit, committed);

    QCOMPARE(edit->text(), committed);
    QCOMPARE(p.Elements().State(field).text, committed.toStdString());
    p.Click(role::kEquals);
    QCOMPARE(p.Text(role::kProduct), product);
    QCOMPARE(edit->text(), committed);
}

void EntryFieldTest::clearedWhileComposing_data()
{
    // How the composition over "12" ends once "クリア" has been pressed: its
    // text committed, or cancelled (none); what the multiplicand then holds.
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("expected");
    QTest::addRow("committed") << QStringLiteral("８８") << QStringLiteral("８８");
    QTest::addRow("cancelled") << QString() << QString();
}

void EntryFieldTest::clearedWhileComposing()
{
    QFETCH(QString, committed);
    QFETCH(QString, expected);
    WindowFixture& p = Fixture();
    p.Click(role::kAllAtOnce);
    p.Type(role::kMultiplicand, QStringLiteral("12"));
    p.Type(role::kMultiplier, QStringLiteral("0.888"));
    auto* edit = p.Get<QLineEdit>(role::kMultiplicand);
    edit->setFocus();
    QTRY_COMPARE(QGuiApplication::focusObject(), edit);
    SendPreedit(edit, QStringLiteral("はち"));
    p.Click(role::kClear);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(p.Text(role::kMultiplier), QString());

    edit->setFocus();
    SendCommit(edit, committed);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(p.Elements().State(role::kMultiplicand).text, expected.toStdString());
    // The board has what the field shows: "=" judges it.
    p.Type(role::kMultiplier, QStringLiteral("0.888"));
    p.Click(role::kEquals);
    QCOMPARE(p.Text(role::kProduct), committed.isEmpty() ? QString() : QStringLiteral("78.144"));
}

QTEST_MAIN(EntryFieldTest)
#include "EntryFieldTest.moc"
