#include "Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A style that paints buttons and frames in their palette colours on
    // every desktop; native styles may ignore them.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.fomiru.Fomiru"));

    fomiru::Program program;
    program.Show();
    return QApplication::exec();
}
