// SPDX-License-Identifier: MIT
#pragma once

#include "PracticeForm.h"
#include "QtToolkit.h"
#include "practice/PracticeCore.h"

namespace fomiru {

// fomiru れんしゅう on the desktop: the practice's core, the window that
// mirrors its board, and Qt as the flow's toolkit.
class PracticeProgram {
public:
    PracticeProgram();

    PracticeProgram(const PracticeProgram&) = delete;
    PracticeProgram& operator=(const PracticeProgram&) = delete;

    // Shows the window with the focus in the multiplicand field.
    void Show();

    Board& Elements() { return core_.Elements(); }
    PracticeFlow& Flow() { return core_.Flow(); }
    PracticeForm& Window() { return form_; }
    QtToolkit& Qt() { return toolkit_; }
    QWidget* Widget(ElementId id) const { return form_.Widget(id); }

private:
    // The toolkit looks widgets up in the window only once the flow asks.
    QtToolkit toolkit_;
    PracticeCore core_;
    PracticeForm form_;
};

} // namespace fomiru
