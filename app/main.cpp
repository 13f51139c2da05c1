#include "Board.h"
#include "Form1.h"
#include "Worksheet.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A style that paints buttons and frames in their palette colours on
    // every desktop; native styles may ignore them.
    QApplication::setStyle(QStringLiteral("Fusion"));

    fomiru::Worksheet worksheet;
    fomiru::Board board(worksheet);
    worksheet.SetObserver(&board);
    fomiru::Form1 form(board);
    form.show();
    return QApplication::exec();
}
