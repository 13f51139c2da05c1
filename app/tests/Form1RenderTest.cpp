// SPDX-License-Identifier: MIT
// The window as drawn: a shown dot, a shown slash and a digit leave ink
// where they must, hidden ones leave the background.

#include "app/LineWidget.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowFixture.h"

#include <QImage>
#include <QTest>

using namespace fomiru;
using fomiru::test::WindowFixture;

namespace {

const QColor kBackground(255, 255, 192);

bool Dark(QRgb pixel) { return qGray(pixel) < 64; }

QPoint Centre(const QRect& rect) { return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2}; }

QPoint Middle(const LineWidget* line) { return (line->From() + line->To()) / 2; }

// The dark pixels of `rect` in the image: how many, and the mean x.
struct Ink {
    int count = 0;
    double meanX = 0;
};

Ink InkIn(const QImage& image, const QRect& rect)
{
    Ink ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (Dark(image.pixel(x, y))) {
                ++ink.count;
                ink.meanX += x;
            }
        }
    }
    if (ink.count != 0) {
        ink.meanX /= ink.count;
    }
    return ink;
}

} // namespace

class Form1RenderTest : public QObject {
    Q_OBJECT

private slots:
    void markersAndDigits_data();
    void markersAndDigits();
};

void Form1RenderTest::markersAndDigits_data()
{
    QTest::addColumn<double>("outerWidth");
    QTest::addColumn<double>("outerHeight");
    // clang-format off
    QTest::newRow("design") << 12795.0 << 7995.0;
    QTest::newRow("enlarged") << 19200.0 << 12000.0;
    // clang-format on
}

void Form1RenderTest::markersAndDigits()
{
    QFETCH(double, outerWidth);
    QFETCH(double, outerHeight);
    WindowFixture window;
    Worksheet& worksheet = window.Sheet();
    QVERIFY(window.ShowExposed());
    QVERIFY(window.ResizeOuter(outerWidth, outerHeight));
    worksheet.SetDecimalsA(2);
    worksheet.SetCell(Row::MultiplicandRow, 1, "8");
    worksheet.ShowMarker({MarkerKind::ResultDot}, Row::SumRow, 2);
    worksheet.ShowMarker({MarkerKind::ZeroSlash, 0}, Row::SumRow);
    const QImage image = window.Window().grab().toImage();
    const auto widget = [&](ElementId id) { return window.Widget(id); };
    const auto line = [&](int i) { return qobject_cast<LineWidget*>(widget({Element::Line2, i})); };

    QVERIFY(Dark(image.pixel(Centre(widget({Element::Shape10})->geometry()))));
    QVERIFY(Dark(image.pixel(Middle(line(0)))));
    // Hidden: a dot at its design place, a parked slash, an empty cell.
    QCOMPARE(image.pixelColor(Centre(widget({Element::Shape4})->geometry())), kBackground);
    QCOMPARE(image.pixelColor(Middle(line(1))), kBackground);
    QCOMPARE(InkIn(image, widget({Element::Label4, 0})->geometry()).count, 0);

    // The digit stands in the middle of its own cell.
    const QRect cell = widget({Element::Label4, 1})->geometry();
    const Ink digit = InkIn(image, cell);
    QVERIFY(digit.count > cell.width() * cell.height() / 20);
    QVERIFY2(std::abs(digit.meanX - (cell.left() + cell.width() / 2.0)) <= 2, QByteArray::number(digit.meanX));
}

QTEST_MAIN(Form1RenderTest)
#include "Form1RenderTest.moc"
