// The program as main.cpp starts it, telling when its first frame is painted
// (FirstFrame) and then quitting. scripts/perf.sh starts it under Xvfb and
// compares it with fomiru_reference_window.
// Usage: fomiru_startup_probe [--worksheet]
//   --worksheet  before quitting, shows the finished worksheet of
//                88.88 x 0.888, so that the peak memory covers a lesson's
//                worksheet as well.

#include "FirstFrame.h"
#include "app/Program.h"

#include <QApplication>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    const bool worksheet = argc > 1 && std::strcmp(argv[1], "--worksheet") == 0;

    // As main.cpp.
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.fomiru.Fomiru"));
    fomiru::Program program;
    program.Show();

    const fomiru::bench::FirstFrame probe(program.Window(), [&] {
        if (!worksheet) {
            QApplication::quit();
            return;
        }
        using fomiru::Element;
        program.Flow().Click({Element::Option1, 1});
        program.Elements().SetText({Element::Text1}, "88.88");
        program.Elements().SetText({Element::Text2}, "0.888");
        program.Flow().Click({Element::Command1});
        // Painted on the way out.
        QTimer::singleShot(100, &QApplication::quit);
    });
    return QApplication::exec();
}
