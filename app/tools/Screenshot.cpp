// SPDX-License-Identifier: MIT
// Takes the README's screenshot: the finished worksheet of 88.88 x 0.888 with
// the decimal-point arrows, grabbed from the screen of a real X server.
// Usage: fomiru_screenshot <file.png> [<width> <height>]: the window at its
// design size, or resized to that client size in pixels first.

#include "app/ApplicationSetup.h"
#include "app/Program.h"
#include "board/Roles.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const fomiru::ApplicationSetup setup;
    if (argc != 2 && argc != 4) {
        (void)std::fprintf(stderr, "usage: %s <file.png> [<width> <height>]\n", argv[0]);
        return 2;
    }
    fomiru::Program program;
    program.Show();
    if (!QTest::qWaitForWindowExposed(&program.Window())) {
        return 1;
    }
    if (argc == 4) {
        program.Window().resize(std::atoi(argv[2]), std::atoi(argv[3]));
        QTest::qWait(100);
    }
    QTest::mouseClick(program.Widget(fomiru::role::kAllAtOnce), Qt::LeftButton);
    QTest::keyClicks(program.Widget(fomiru::role::kMultiplicand), QStringLiteral("88.88"));
    QTest::keyClicks(program.Widget(fomiru::role::kMultiplier), QStringLiteral("0.888"));
    QTest::mouseClick(program.Widget(fomiru::role::kEquals), Qt::LeftButton);
    QTest::mouseClick(program.Widget(fomiru::role::kDecimalPoint), Qt::LeftButton);
    QTest::qWait(200);
    const QPixmap shot = program.Window().screen()->grabWindow(0).copy(program.Window().frameGeometry());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
