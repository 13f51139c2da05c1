// SPDX-License-Identifier: MIT
#include "LessonChecker.h"
#include "RandomPupil.h"
#include "board/Roles.h"
#include "testsupport/WindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace fomiru;
using namespace fomiru::test;

namespace {

enum class Expect { Product, Refusal, Nothing };

// The design client size the window starts at.
constexpr QSize kDesignSize(837, 495);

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

// What a pupil can see of a widget: where it is and how big its text is.
QString Looks(const QWidget* widget)
{
    return QStringLiteral("%1 at %2,%3 %4x%5 %6pt")
        .arg(widget->objectName())
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height())
        .arg(widget->font().pointSizeF());
}

} // namespace

class RandomWindowTest : public WindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        WindowTest::init();
        log_.clear();
        checker_ = std::make_unique<LessonChecker>(Fixture(), log_);
    }
    void cleanup()
    {
        checker_.reset();
        WindowTest::cleanup();
    }

    // The checker's verdicts on pairs whose outcome is known, through the
    // window in all-at-once mode: the random run relies on them.
    void checkerKnowsTheRules_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<QString>("product");
        const auto product = [](const char* name, const QString& a, const QString& b, const char* shown) {
            QTest::newRow(name) << a << b << Expect::Product << QString::fromUtf8(shown);
        };
        product("three partial rows", "88.88", "0.888", "78.92544");
        product("full-width", "８８．８８", "０．８８８", "78.92544");
        product("multiplier from its point", "4", ".25", "1");
        product("point without places", "12.", "3", "36");
        product("six places", "0.001", "0.002", "0.000002");
        product("four places in the multiplicand", ".1234", "2", "0.2468");
        product("zero put before the point", "2", "0.03", "0.06");
        product("largest", "9999", "999", "9989001");
        const auto refused = [](const char* name, const QString& a, const QString& b) {
            QTest::newRow(name) << a << b << Expect::Refusal << QString();
        };
        refused("five digits", "12345", "3");
        refused("two points", "1.2.3", "1");
        refused("trailing blank", "8 ", "2");
        refused("letters", "abc", "2");
        refused("sign", "-.5", "1");
        refused("lone point", ".", "2");
        refused("lone point multiplier", "2", ".");
        refused("seven places", ".1234", "0.888");
        refused("five characters not below 1", "2", "1.234");
        refused("six characters", "2", "0.0888");
        refused("four-digit multiplier", "2", "8888");
        refused("completed multiplier too long", "2", ".1234");
        refused("full-width comma", "8\uFF0C8", "2");
        QTest::newRow("no multiplicand") << QString() << "2" << Expect::Nothing << QString();
        QTest::newRow("no multiplier") << "2" << QString() << Expect::Nothing << QString();
    }
    void checkerKnowsTheRules()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(Expect, expect);
        QFETCH(QString, product);
        WindowFixture& p = Fixture();
        p.RunAtOnce(text1, text2);

        QVERIFY2(checker_->Failures().isEmpty(), qPrintable(checker_->Failures().join('\n')));
        const LessonChecker::Tally& tally = checker_->Counts();
        QCOMPARE(tally.completedRuns, expect == Expect::Product ? 1 : 0);
        QCOMPARE(tally.refusedRuns, expect == Expect::Refusal ? 1 : 0);
        QCOMPARE(tally.missingRuns, expect == Expect::Nothing ? 1 : 0);
        if (expect == Expect::Product) {
            QCOMPARE(p.Text(role::kProduct), product);
        }
    }

    // Whatever a paste brings, the board holds what the field shows, and
    // "=" judges that.
    void pastesReachTheBoardAsShown_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("shownLength");
        QTest::newRow("full-width factor") << QStringLiteral("８８．８８") << 5;
        QTest::newRow("control characters") << QString::fromUtf16(u"1\t2\n3\r\u0000\u001b\u007f", 9) << 9;
        QTest::newRow("lone surrogate") << QString::fromUtf16(u"12\xD800", 3) << 3;
        // Built by hand: fromUtf16() would take the mark for a byte order.
        QTest::newRow("byte order mark first") << QChar(0xFEFF) + QStringLiteral("12") << 3;
        // QLineEdit's limit, which Form1 keeps: the run checks lengths
        // itself, and no factor comes near it.
        RandomTexts texts(rng_);
        QTest::newRow("100,000 characters") << texts.Pasted(100000) << 32767;
    }
    void pastesReachTheBoardAsShown()
    {
        QFETCH(QString, pasted);
        QFETCH(int, shownLength);
        WindowFixture& p = Fixture();
        auto* field = qobject_cast<QLineEdit*>(p.Widget(role::kMultiplicand));
        p.Click(role::kAllAtOnce);
        p.Elements().SetText(role::kMultiplier, "2");
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(field, QKeySequence::Paste);

        const bool mirrored = p.Elements().Text(role::kMultiplicand) == field->text().toStdString();
        QCOMPARE(QStringLiteral("%1 characters, %2").arg(field->text().size()).arg(mirrored ? "held" : "not held"),
                 QStringLiteral("%1 characters, held").arg(shownLength));
        p.Click(role::kEquals);
        QVERIFY2(checker_->Failures().isEmpty(), qPrintable(checker_->Failures().value(0).section('\n', 0, 0)));
    }

    // Thousands of random actions on the real window; see RandomPupil. A
    // failure quotes the last actions; FOMIRU_RANDOM_SEED and
    // FOMIRU_RANDOM_ACTIONS replay or lengthen a run.
    void restlessPupil_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("actions");
        QTest::newRow("restless pupil") << uint{20261222} << 3000;
    }
    void restlessPupil()
    {
        QFETCH(uint, seed);
        QFETCH(int, actions);
        seed = SeedFromEnvironment(seed);
        RandomPupil::Limits limits;
        limits.actions = ActionsFromEnvironment(actions);
        WindowFixture& p = Fixture();
        RandomPupil pupil(p, *checker_, log_, seed, limits);
        QEventLoop loop;
        connect(&pupil, &RandomPupil::finished, &loop, &QEventLoop::quit);
        pupil.Start();
        loop.exec();

        const LessonChecker::Tally& tally = checker_->Counts();
        qInfo("seed %u: %d actions; runs: %d completed, %d interrupted, %d refused, %d without a factor; "
              "lessons: %d completed, %d interrupted; deepest nesting %d",
              seed, pupil.ActionsDone(), tally.completedRuns, tally.interruptedRuns, tally.refusedRuns,
              tally.missingRuns, tally.completedLessons, tally.interruptedLessons, tally.deepestPause);
        // Qt Test cuts long messages; the whole story goes to the log.
        for (const QString& failure : checker_->Failures()) {
            std::fprintf(stderr, "seed %u: %s\n", seed, qPrintable(failure));
        }
        QVERIFY2(checker_->Failures().isEmpty(),
                 qPrintable(QStringLiteral("seed %1: ").arg(seed) + checker_->Failures().value(0).section('\n', 0, 0)));
        QCOMPARE(p.Flow().Pauses().Depth(), 0);
        QCOMPARE(checker_->OpenSequences(), 0);
        QVERIFY(p.Window().isVisible());
        // A run that checked next to nothing would prove nothing.
        if (limits.actions >= 1000) {
            QVERIFY(tally.completedRuns >= 50);
            QVERIFY(tally.refusedRuns >= 20);
            QVERIFY(tally.completedLessons >= 1);
            QVERIFY(tally.deepestPause >= 3);
        }

        // Back at the design size, the storm has left no trace: the window
        // looks exactly like a fresh one showing the same worksheet.
        p.Window().resize(kDesignSize);
        QTRY_COMPARE(p.Window().size(), kDesignSize);
        WindowFixture fresh;
        QVERIFY(fresh.ShowExposed());
        // Shown on a screen narrower than the design, it starts smaller.
        fresh.Window().resize(kDesignSize);
        QTRY_COMPARE(fresh.Window().size(), kDesignSize);
        for (WindowFixture* program : {&p, &fresh}) {
            program->RunAtOnce(QStringLiteral("88.88"), QStringLiteral("0.888"));
        }
        QVERIFY2(checker_->Failures().isEmpty(), qPrintable(checker_->Failures().join('\n')));
        QCOMPARE(p.Text(role::kProduct), QStringLiteral("78.92544"));
        for (const ElementId id : kAllMembers) {
            if (id.element == Element::Form1) {
                continue;
            }
            QCOMPARE(p.Widget(id)->isHidden(), fresh.Widget(id)->isHidden());
            if (!p.Widget(id)->isHidden()) {
                QCOMPARE(Looks(p.Widget(id)), Looks(fresh.Widget(id)));
            }
        }
    }

private:
    QStringList log_;
    std::unique_ptr<LessonChecker> checker_;
    std::mt19937 rng_{1};
};

QTEST_MAIN(RandomWindowTest)
#include "RandomWindowTest.moc"
