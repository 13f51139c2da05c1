// SPDX-License-Identifier: MIT
// fomiru れんしゅう's window handled by a random pupil (PracticePupil), each
// action checked against the pupil's own account of the practice and the
// demonstration's finished worksheet. FOMIRU_RANDOM_SEED replays a run,
// FOMIRU_RANDOM_ACTIONS lengthens it.
#include "PracticePupil.h"
#include "app/PracticeProgram.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

using namespace fomiru;
using fomiru::test::PracticePupil;

namespace {

// The whole board is checked this often, beside each action's own checks
// and the check at the end of each practice.
constexpr int kCheckEvery = 25;
// Past this no new action starts, however many are left, so that a run on
// a busy machine stays well under a minute.
constexpr qint64 kActionMs = 40000;

std::uint32_t SeedFromEnvironment(std::uint32_t fallback)
{
    bool ok = false;
    const uint seed = qEnvironmentVariable("FOMIRU_RANDOM_SEED").toUInt(&ok);
    return ok ? seed : fallback;
}

int ActionsFromEnvironment(int fallback)
{
    bool ok = false;
    const int actions = qEnvironmentVariable("FOMIRU_RANDOM_ACTIONS").toInt(&ok);
    return ok && actions > 0 ? actions : fallback;
}

} // namespace

class PracticeRandomTest : public QObject {
    Q_OBJECT
private slots:
    void restlessPupil_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("actions");
        QTest::newRow("restless pupil") << uint{20261225} << 600;
    }
    void restlessPupil()
    {
        QFETCH(uint, seed);
        QFETCH(int, actions);
        seed = SeedFromEnvironment(seed);
        actions = ActionsFromEnvironment(actions);
        PracticeProgram program;
        program.Show();
        QVERIFY2(QTest::qWaitForWindowActive(&program.Window()), qPrintable(QStringLiteral("seed %1").arg(seed)));
        PracticePupil pupil(program, seed);
        QElapsedTimer clock;
        clock.start();
        while (pupil.ActionsDone() < actions && clock.elapsed() < kActionMs && pupil.Act()) {
            if (pupil.ActionsDone() % kCheckEvery == 0) {
                pupil.Check();
            }
        }
        pupil.End();
        qInfo("seed %u: %d actions; %d practices started, %d finished", seed, pupil.ActionsDone(),
              pupil.PracticesStarted(), pupil.PracticesFinished());
        // Qt Test cuts long messages; the whole story goes to the log.
        if (!pupil.Failure().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(pupil.Failure()));
        }
        QVERIFY2(pupil.Failure().isEmpty(), qPrintable(pupil.Failure().section(QLatin1Char('\n'), 0, 0)));
    }
};

QTEST_MAIN(PracticeRandomTest)
#include "PracticeRandomTest.moc"
