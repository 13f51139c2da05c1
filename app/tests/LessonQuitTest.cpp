#include "app/Program.h"
#include "board/Roles.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace fomiru;

// Quitting ends the application for good, so each way out has a test binary
// of its own: built once with FOMIRU_QUIT_BY_SESSION for a close request the
// program lets through (the session ending), once without for "終了".
class LessonQuitTest : public QObject {
    Q_OBJECT
private slots:
    void quitDuringAGateEndsEverySequence()
    {
        Program p;
        p.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.Window()));
        p.Elements().SetText(role::kMultiplicand, "88.88");
        p.Elements().SetText(role::kMultiplier, "0.888");
        int runsEnded = 0;
        // A run at its first gate with a second run nested in its pause, both
        // waiting when the program goes.
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(p.Widget(role::kEquals), Qt::LeftButton);
            ++runsEnded;
        });
        QTimer::singleShot(50, [&] {
            QTest::mouseClick(p.Widget(role::kEquals), Qt::LeftButton);
            ++runsEnded;
        });
        QTimer::singleShot(100, [&] {
#ifdef FOMIRU_QUIT_BY_SESSION
            QVERIFY(p.Window().close());
#else
            QTest::mouseClick(p.Widget(role::kEnd), Qt::LeftButton);
#endif
        });
        const int status = QApplication::exec();
        QCOMPARE(status, 0);
        QCOMPARE(runsEnded, 2);
        // No stage was drawn after the factor rows.
        QCOMPARE(qobject_cast<QLabel*>(p.Widget({Element::Label7, 0}))->text(), QString());
        QVERIFY(p.Qt().Quitting());
        // Later pauses return at once.
        Pacing pacing(p.Elements(), p.Qt());
        QVERIFY(!pacing.Wait(5000));
        QVERIFY(!pacing.AwaitNextStep());
    }
};

QTEST_MAIN(LessonQuitTest)
#include "LessonQuitTest.moc"
