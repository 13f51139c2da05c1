// SPDX-License-Identifier: MIT
// The window for the screen-reader test (atspi_reading_test.py): 88.88 and
// 0.888 typed into the fields, the timing as it starts, left open for
// assistive technology to choose the timing, press "=" and read. Prints
// "ready" when the fields are filled and quits by itself after the number
// of seconds given, so that a reader that never comes cannot keep it
// running.
// Usage: fomiru_atspi_driver <seconds>

#include "app/ApplicationSetup.h"
#include "board/Roles.h"
#include "testsupport/WindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const fomiru::ApplicationSetup setup;
    QCoreApplication::setApplicationName(QStringLiteral("fomiru_atspi_driver"));
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s <seconds>\n", argv[0]);
        return 2;
    }
    QTimer::singleShot(std::atoi(argv[1]) * 1000, &app, &QCoreApplication::quit);

    fomiru::test::WindowFixture program;
    // With no window manager on the server the window is made active by
    // hand: only an active window's focus is told as a focus.
    if (!program.ShowExposed()) {
        return 1;
    }
    program.Window().activateWindow();
    if (!QTest::qWaitForWindowActive(&program.Window())) {
        return 1;
    }
    program.Type(fomiru::role::kMultiplicand, QStringLiteral("88.88"));
    program.Type(fomiru::role::kMultiplier, QStringLiteral("0.888"));
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
