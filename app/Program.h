// SPDX-License-Identifier: MIT
#pragma once

#include "Form1.h"
#include "QtToolkit.h"
#include "lesson/ProgramCore.h"

namespace fomiru {

// The whole program on the desktop: the core, the window that mirrors its
// board, and Qt as the lesson flow's toolkit.
class Program {
public:
    Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the window with the focus in the multiplicand field.
    void Show();

    Worksheet& Sheet() { return core_.Sheet(); }
    Board& Elements() { return core_.Elements(); }
    Form1& Window() { return form_; }
    Lesson& Flow() { return core_.Flow(); }
    QtToolkit& Qt() { return toolkit_; }
    QWidget* Widget(ElementId id) const { return form_.Widget(id); }

private:
    // The toolkit looks widgets up in the window only once the lesson asks.
    QtToolkit toolkit_;
    ProgramCore core_;
    Form1 form_;
};

} // namespace fomiru
