// SPDX-License-Identifier: MIT
#include "testsupport/WindowFixture.h"

#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "board/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace fomiru::test {

// Drives the program's widgets for the tests: mouse and key events go in through QTest, and texts
// are read back from the widgets themselves. Showing and resizing wait for the result and return
// false on a timeout.
bool WindowFixture::ShowExposed()
{
    Show();
    return QTest::qWaitForWindowExposed(&Window());
}

bool WindowFixture::ShowActive()
{
    Show();
    return QTest::qWaitForWindowActive(&Window());
}

bool WindowFixture::ResizeOuter(double width, double height)
{
    // The frame comes off before twips become pixels, and the cast drops any fraction, while the
    // wait below compares twips exactly: pass sizes that leave whole pixels.
    Window().resize(static_cast<int>((width - window::kFrameWidth) / kTwipsPerPixel),
                    static_cast<int>((height - window::kFrameHeight) / kTwipsPerPixel));
    return QTest::qWaitFor([&] { return Window().OuterWidth() == width && Window().OuterHeight() == height; });
}

void WindowFixture::Type(ElementId field, const QString& text) const { QTest::keyClicks(Widget(field), text); }

void WindowFixture::Click(ElementId id) const { QTest::mouseClick(Widget(id), Qt::LeftButton); }

void WindowFixture::RunAtOnce(const QString& text1, const QString& text2)
{
    Click(role::kAllAtOnce);
    Elements().SetText(role::kMultiplicand, text1.toStdString());
    Elements().SetText(role::kMultiplier, text2.toStdString());
    Click(role::kEquals);
}

QString WindowFixture::Text(ElementId id) const
{
    if (const auto* field = Get<QLineEdit>(id)) {
        return field->text();
    }
    if (const auto* label = Get<QLabel>(id)) {
        return label->text();
    }
    return {};
}

bool WindowFixture::Shown(ElementId id) const { return Widget(id)->isVisible(); }

QString WindowFixture::RowText(Element row) const
{
    QString text;
    for (int i = ElementCount(row) - 1; i >= 0; --i) {
        const QString cell = Text({row, i});
        // Blanks are skipped only until the first text: cells 3 to 0 holding "", "1", "", "2" give
        // "1_2", and a row of blanks gives an empty string.
        if (cell.isEmpty() && text.isEmpty()) {
            continue;
        }
        text += cell.isEmpty() ? QStringLiteral("_") : cell;
    }
    return text;
}

} // namespace fomiru::test
