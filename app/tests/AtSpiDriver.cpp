// SPDX-License-Identifier: MIT
// The window for the screen-reader test (atspi_reading_test.py): the
// finished worksheet of 88.88 x 0.888, worked out at once, left open for
// assistive technology to read. Prints "ready" when the worksheet is done
// and quits by itself after the number of seconds given, so that a reader
// that never comes cannot keep it running.
// Usage: fomiru_atspi_driver <seconds>

#include "app/ApplicationSetup.h"
#include "board/Roles.h"
#include "testsupport/WindowFixture.h"

#include <QApplication>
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
    if (!program.ShowExposed()) {
        return 1;
    }
    program.Click(fomiru::role::kAllAtOnce);
    program.Type(fomiru::role::kMultiplicand, QStringLiteral("88.88"));
    program.Type(fomiru::role::kMultiplier, QStringLiteral("0.888"));
    program.Click(fomiru::role::kEquals);
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
