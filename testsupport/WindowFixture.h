// SPDX-License-Identifier: MIT
#pragma once

#include "app/Program.h"

#include <QString>

class QWidget;

namespace fomiru::test {

// The program wired as the entry point wires it, with what the window tests
// do to it and read from it. The window is not shown until a test asks.
class WindowFixture : public Program {
public:
    // Shows the window as start-up does, the focus in the multiplicand
    // field, and waits until it is on screen; ShowActive also until it has
    // the keyboard.
    [[nodiscard]] bool ShowExposed();
    [[nodiscard]] bool ShowActive();

    // Resizes the window to an outer size in twips and waits until the
    // resize rule has seen it.
    [[nodiscard]] bool ResizeOuter(double width, double height);

    template <typename W> W* Get(ElementId id) const { return qobject_cast<W*>(Widget(id)); }

    // Keys typed into a field, as a pupil types them.
    void Type(ElementId field, const QString& text) const;
    void Click(ElementId id) const;
    // "一度に" chosen, the two texts put in the entry fields, "=" pressed:
    // the whole worksheet at once.
    void RunAtOnce(const QString& text1, const QString& text2);
    // The text a label or an entry field shows.
    QString Text(ElementId id) const;
    bool Shown(ElementId id) const;

    // A row of cell widgets as the pupil reads it, highest cell first, an
    // empty cell as "_", the empty cells above the highest text left out.
    QString RowText(Element row) const;
};

} // namespace fomiru::test
