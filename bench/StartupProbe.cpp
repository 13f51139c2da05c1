// SPDX-License-Identifier: MIT
// The program as main.cpp starts it, telling when its first frame is painted
// (FirstFrame) and then quitting. scripts/perf.sh starts it under Xvfb and
// compares it with fomiru_reference_window.
// Usage: fomiru_startup_probe [--worksheet]
//   --worksheet  before quitting, shows the finished worksheet of
//                88.88 x 0.888, so that the peak memory covers a lesson's
//                worksheet as well.

#include "FirstFrame.h"
#include "app/ApplicationSetup.h"
#include "app/Program.h"
#include "board/Roles.h"

#include <QApplication>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    const bool worksheet = argc > 1 && std::strcmp(argv[1], "--worksheet") == 0;

    // As main.cpp.
    QApplication app(argc, argv);
    const fomiru::ApplicationSetup setup;
    fomiru::Program program;
    program.Show();

    const fomiru::bench::FirstFrame probe(program.Window(), [&] {
        if (!worksheet) {
            QApplication::quit();
            return;
        }
        program.Flow().Click(fomiru::role::kAllAtOnce);
        program.Elements().SetText(fomiru::role::kMultiplicand, "88.88");
        program.Elements().SetText(fomiru::role::kMultiplier, "0.888");
        program.Flow().Click(fomiru::role::kEquals);
        // Painted on the way out.
        QTimer::singleShot(100, &QApplication::quit);
    });
    return QApplication::exec();
}
