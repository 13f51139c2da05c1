// SPDX-License-Identifier: MIT
// Whatever way a text reaches an entry field, "=" multiplies what the field
// shows; and the board's own texts are shown without being written back.

#include "board/Roles.h"
#include "testsupport/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <functional>

using namespace fomiru;

namespace {

using Put = std::function<void(QLineEdit*, const QString&)>;

void Type(QLineEdit* field, const QString& text) { QTest::keyClicks(field, text); }

void CommitFromInputMethod(QLineEdit* field, const QString& text)
{
    QInputMethodEvent preedit(text, {});
    QCoreApplication::sendEvent(field, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

void Paste(QLineEdit* field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
}

void Drop(QLineEdit* field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
}

// Typed, deleted, and brought back with undo.
void TypeAndUndo(QLineEdit* field, const QString& text)
{
    QTest::keyClicks(field, text);
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keySequence(field, QKeySequence::Undo);
}

// Typed, taken back and put again with redo.
void TypeUndoRedo(QLineEdit* field, const QString& text)
{
    QTest::keyClicks(field, text);
    QTest::keySequence(field, QKeySequence::Undo);
    QTest::keySequence(field, QKeySequence::Redo);
}

void SetText(QLineEdit* field, const QString& text) { field->setText(text); }

// As a screen reader or an on-screen keyboard sets it.
void SetThroughAccessibility(QLineEdit* field, const QString& text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible != nullptr);
    accessible->setText(QAccessible::Value, text);
}

} // namespace

Q_DECLARE_METATYPE(Put)

class FieldTextPathTest : public test::WindowTest {
    Q_OBJECT
private slots:
    void everyPathReachesTheBoard_data();
    void everyPathReachesTheBoard();
    void boardTextsAreNotWrittenBack();
};

void FieldTextPathTest::everyPathReachesTheBoard_data()
{
    QTest::addColumn<Put>("put");
    QTest::newRow("typing") << Put(Type);
    QTest::newRow("input method") << Put(CommitFromInputMethod);
    QTest::newRow("paste") << Put(Paste);
    QTest::newRow("drop") << Put(Drop);
    QTest::newRow("undo") << Put(TypeAndUndo);
    QTest::newRow("redo") << Put(TypeUndoRedo);
    QTest::newRow("setText") << Put(SetText);
    QTest::newRow("accessibility") << Put(SetThroughAccessibility);
}

void FieldTextPathTest::everyPathReachesTheBoard()
{
    QFETCH(Put, put);
    test::WindowFixture& p = Fixture();
    p.Click(role::kAllAtOnce);
    for (const auto& [id, text] : {std::pair{role::kMultiplicand, QStringLiteral("12.5")},
                                   std::pair{role::kMultiplier, QStringLiteral("0.8")}}) {
        auto* field = qobject_cast<QLineEdit*>(p.Widget(id));
        field->setFocus();
        put(field, text);
        QCOMPARE(field->text(), text);
        QCOMPARE(QString::fromStdString(p.Elements().Text(id)), text);
    }
    p.Click(role::kEquals);
    QCOMPARE(p.Text(role::kProduct), QStringLiteral("10"));
}

void FieldTextPathTest::boardTextsAreNotWrittenBack()
{
    test::WindowFixture& p = Fixture();
    auto* field = p.Get<QLineEdit>(role::kMultiplicand);
    // A QString would drop the leading byte order mark; the board keeps the
    // text it was given, and the field shows what it can of it.
    const std::string marked = "\xEF\xBB\xBF"
                               "12";
    p.Elements().SetText(role::kMultiplicand, marked);
    QCOMPARE(p.Elements().Text(role::kMultiplicand), marked);
    QCOMPARE(field->text(), QString::fromStdString(marked));
    // Emptied by "クリア", the field empties too, and stays so.
    p.Click(role::kClear);
    QCOMPARE(field->text(), QString());
    QCOMPARE(p.Elements().Text(role::kMultiplicand), std::string());
}

QTEST_MAIN(FieldTextPathTest)
#include "FieldTextPathTest.moc"
