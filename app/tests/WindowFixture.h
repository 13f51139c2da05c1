#pragma once

#include "app/Form1.h"
#include "app/Twips.h"
#include "board/Board.h"
#include "worksheet/Worksheet.h"

#include <QTest>

namespace fomiru {

// The program's objects wired as the entry point wires them.
struct WindowFixture {
    WindowFixture() { worksheet.SetObserver(&board); }

    // Resizes the window to an outer size in twips and waits until the
    // resize rule has seen it.
    bool ResizeOuter(double width, double height)
    {
        form.resize(static_cast<int>((width - 240) / kTwipsPerPixel),
                    static_cast<int>((height - 570) / kTwipsPerPixel));
        return QTest::qWaitFor([&] { return form.OuterWidth() == width && form.OuterHeight() == height; });
    }

    Worksheet worksheet;
    Board board{worksheet};
    Form1 form{board};
};

} // namespace fomiru
