// SPDX-License-Identifier: MIT
#include "ApplicationSetup.h"
#include "Program.h"

#include <QApplication>

// The program takes no command line: Qt reads its own options, the rest is
// ignored.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const fomiru::ApplicationSetup setup;

    fomiru::Program program;
    program.Show();
    return QApplication::exec();
}
