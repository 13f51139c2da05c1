// SPDX-License-Identifier: MIT
// What every start of the program sets up: Qt's own texts in Japanese, the
// window icon even without an icon theme (set once the first frame is
// painted), and a first window centred on the screen it opens on, with every
// control and the product on that screen; and each program known to the
// desktop by the entry that starts it.

#include "app/ApplicationSetup.h"
#include "board/Roles.h"
#include "testsupport/LayoutTables.h"
#include "testsupport/WindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <iterator>
#include <memory>
#include <vector>

using namespace fomiru;

class ApplicationSetupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setup_ = std::make_unique<ApplicationSetup>(); }
    void cleanupTestCase() { setup_.reset(); }

    void contextMenuInJapanese();
    void windowIconBuiltIn();
    void firstWindowOnTheScreen();
    void namedAsItsDesktopEntry_data();
    void namedAsItsDesktopEntry();

private:
    std::unique_ptr<ApplicationSetup> setup_;
};

void ApplicationSetupTest::contextMenuInJapanese()
{
    QVERIFY(setup_->QtTranslated());
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text().section('\t', 0, 0);
    }
    for (const QString& expected :
         {QStringLiteral("元に戻す(&U)"), QStringLiteral("貼り付け(&P)"), QStringLiteral("すべてを選択")}) {
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(QStringLiteral(", "))));
    }
}

void ApplicationSetupTest::windowIconBuiltIn()
{
    // Not looked up on the way to the first frame, but once it is painted,
    // and then on the window shown already as on every later one.
    QVERIFY(QApplication::windowIcon().isNull());
    test::WindowFixture program;
    QVERIFY(program.ShowExposed());
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    // The test runs with no icon theme, as the program run from its build
    // tree does: the built-in icon stands in.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
    QCOMPARE(icon.pixmap(64).size(), QSize(64, 64));
    QVERIFY(!program.Window().windowIcon().isNull());
    QVERIFY(!program.Window().windowHandle()->icon().isNull());
    test::WindowFixture later;
    QVERIFY(!later.Window().windowIcon().isNull());
}

void ApplicationSetupTest::firstWindowOnTheScreen()
{
    test::WindowFixture program;
    QVERIFY(program.ShowExposed());
    const QRect available = program.Window().screen()->availableGeometry();
    const QRect window = program.Window().geometry();
    // The offscreen screen (800 x 600) is narrower than the design (853
    // pixels with its frame) and than the window's least width (838 with
    // its frame), at which no control covers another: the window is made
    // lower in the design's proportions, takes that width and stands in the
    // middle, only its margins past the screen's edges (a pixel of the title's
    // box may go with them, as the frame of the platform is thinner than the
    // design's).
    QVERIFY2(available.width() < 838, "the test needs a screen narrower than the window's minimum");
    QCOMPARE(window.width(), program.Window().minimumWidth());
    QVERIFY(window.height() < 495 && window.top() >= available.top() && window.bottom() <= available.bottom());
    QVERIFY(std::abs(window.center().x() - available.center().x()) <= 10);
    QVERIFY(std::abs(window.center().y() - available.center().y()) <= 20);
    const QWidget* end = program.Widget(role::kEnd);
    QVERIFY(program.Window().rect().contains(end->geometry()));
    std::vector<ElementId> seen(std::begin(layout::kPressed), std::end(layout::kPressed));
    seen.push_back(role::kProduct);
    for (const ElementId id : seen) {
        const QWidget* shown = program.Widget(id);
        const QRect onScreen(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        QVERIFY2(available.contains(onScreen), qPrintable(shown->objectName()));
    }
}

void ApplicationSetupTest::namedAsItsDesktopEntry_data()
{
    QTest::addColumn<bool>("practice");
    QTest::newRow("fomiru") << false;
    QTest::newRow("fomiru れんしゅう") << true;
}

// The desktop matches a window to its menu entry by the entry's file name
// (the program's desktop file name) and, on X11, by StartupWMClass (the
// application's name); the entry starts the program of that name.
void ApplicationSetupTest::namedAsItsDesktopEntry()
{
    QFETCH(bool, practice);
    const ApplicationSetup setup(practice ? ApplicationSetup::PracticeName() : ApplicationSetup::FomiruName());
    QFile entry(QStringLiteral(FOMIRU_PACKAGING_DIR "/%1.desktop").arg(QGuiApplication::desktopFileName()));
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
    QStringList keys;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")) || line.startsWith(QLatin1String("StartupWMClass="))) {
            keys << line;
        }
    }
    const QString name = QCoreApplication::applicationName();
    QCOMPARE(keys, QStringList({QStringLiteral("Exec=") + name, QStringLiteral("StartupWMClass=") + name}));
}

QTEST_MAIN(ApplicationSetupTest)
#include "ApplicationSetupTest.moc"
