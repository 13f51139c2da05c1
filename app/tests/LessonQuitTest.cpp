// SPDX-License-Identifier: MIT
#include "board/Roles.h"
#include "testsupport/WindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace fomiru;
using fomiru::test::WindowFixture;

// Quitting ends the application for good, so each way out has a test binary
// of its own: built once with FOMIRU_QUIT_BY_SESSION for a close request the
// program lets through (the session ending), once without for "終了".
class LessonQuitTest : public QObject {
    Q_OBJECT
private slots:
    void quitDuringAGateEndsEverySequence()
    {
        WindowFixture p;
        QVERIFY(p.ShowExposed());
        p.Elements().SetText(role::kMultiplicand, "88.88");
        p.Elements().SetText(role::kMultiplier, "0.888");
        int runsEnded = 0;
        // A run at its first gate with a second run nested in its pause, both
        // waiting when the program goes.
        QTimer::singleShot(0, [&] {
            p.Click(role::kEquals);
            ++runsEnded;
        });
        QTimer::singleShot(50, [&] {
            p.Click(role::kEquals);
            ++runsEnded;
        });
        QTimer::singleShot(100, [&] {
#ifdef FOMIRU_QUIT_BY_SESSION
            QVERIFY(p.Window().close());
#else
            p.Click(role::kEnd);
#endif
        });
        const int status = QApplication::exec();
        QCOMPARE(status, 0);
        QCOMPARE(runsEnded, 2);
        // No stage was drawn after the factor rows.
        QCOMPARE(p.Text({Element::Label7, 0}), QString());
        QVERIFY(p.Qt().Quitting());
        // Later pauses return at once.
        Pacing pacing(p.Elements(), p.Qt());
        QVERIFY(!pacing.Wait(5000));
        QVERIFY(!pacing.AwaitNextStep());
    }
};

QTEST_MAIN(LessonQuitTest)
#include "LessonQuitTest.moc"
