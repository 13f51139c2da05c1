// SPDX-License-Identifier: MIT
// fomiru れんしゅう as practice_main.cpp starts it, telling when its first
// frame is painted (FirstFrame) and then quitting. scripts/perf.sh starts it
// under Xvfb beside fomiru_startup_probe and fomiru_reference_window.

#include "FirstFrame.h"
#include "app/ApplicationSetup.h"
#include "app/PracticeProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // As practice_main.cpp.
    QApplication app(argc, argv);
    const fomiru::ApplicationSetup setup(fomiru::ApplicationSetup::PracticeName());
    fomiru::PracticeProgram program;
    program.Show();

    const fomiru::bench::FirstFrame probe(program.Window(), [] { QApplication::quit(); });
    return QApplication::exec();
}
