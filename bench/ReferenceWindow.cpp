// SPDX-License-Identifier: MIT
// The yardstick for the program's start-up time and memory: a Qt window of
// the program's design size holding one element of each kind the program
// uses, a label in the board's Japanese face, an entry field, a button and
// a group frame with a radio button, and nothing else. Started, styled and
// measured like fomiru_startup_probe.

#include "FirstFrame.h"
#include "app/BoardFont.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    // The program's client size and element places, in pixels.
    QWidget window;
    window.resize(837, 495);
    auto* label = new QLabel(QStringLiteral("かけ算"), &window);
    label->setFont(fomiru::BoardFont(18, true, *label));
    label->setGeometry(111, 72, 74, 24);
    auto* field = new QLineEdit(&window);
    field->setGeometry(216, 24, 97, 40);
    auto* button = new QPushButton(QStringLiteral("="), &window);
    button->setGeometry(472, 24, 57, 41);
    auto* frame = new QGroupBox(QStringLiteral("タイミング"), &window);
    frame->setGeometry(728, 120, 97, 121);
    auto* radio = new QRadioButton(QStringLiteral("順に"), frame);
    radio->setGeometry(16, 32, 65, 33);
    radio->setChecked(true);
    window.show();

    const fomiru::bench::FirstFrame probe(window, [] { QApplication::quit(); });
    return QApplication::exec();
}
