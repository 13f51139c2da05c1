// SPDX-License-Identifier: MIT
#pragma once

#include "Form1.h"
#include "QtToolkit.h"
#include "board/Board.h"
#include "lesson/Lesson.h"
#include "worksheet/Worksheet.h"

namespace fomiru {

// The whole program, wired: the worksheet, the board that shows it, the
// window that mirrors the board, and the lesson flow that handles the
// window's events through Qt.
class Program {
public:
    Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the window with the focus in the multiplicand field.
    void Show();

    Worksheet& Sheet() { return worksheet_; }
    Board& Elements() { return board_; }
    Form1& Window() { return form_; }
    Lesson& Flow() { return lesson_; }
    QtToolkit& Qt() { return toolkit_; }
    QWidget* Widget(ElementId id) const { return form_.Widget(id); }

private:
    Worksheet worksheet_;
    Board board_;
    Form1 form_;
    QtToolkit toolkit_;
    Lesson lesson_;
};

} // namespace fomiru
