// SPDX-License-Identifier: MIT
#include "ApplicationSetup.h"
#include "PracticeProgram.h"

#include <QApplication>

// fomiru れんしゅう: as fomiru, the program takes no command line; Qt reads
// its own options, the rest is ignored.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const fomiru::ApplicationSetup setup(fomiru::ApplicationSetup::PracticeName());

    fomiru::PracticeProgram program;
    program.Show();
    return QApplication::exec();
}
