// SPDX-License-Identifier: MIT
// The first window's size on screens of every kind: the design size where
// it fits, else the design's proportions within the free area, never below
// the minimum.

#include "board/ResizeDesign.h"

#include <QTest>

using namespace fomiru;

class FirstOuterSizeTest : public QObject {
    Q_OBJECT
private slots:
    void sizes_data();
    void sizes();
};

void FirstOuterSizeTest::sizes_data()
{
    // The free area and the outer size, in twips (15 to a pixel).
    QTest::addColumn<double>("availableWidth");
    QTest::addColumn<double>("availableHeight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // clang-format off
    QTest::newRow("full HD") << 1920.0 * 15 << 1040.0 * 15 << 12795.0 << 7995.0;
    QTest::newRow("exactly the design") << 12795.0 << 7995.0 << 12795.0 << 7995.0;
    QTest::newRow("netbook 1024 x 600 less a panel") << 1024.0 * 15 << 570.0 * 15 << 12795.0 << 7995.0;
    // Narrower than the minimum: the proportions' height, the minimum width,
    // at which "終了" stays clear of the product.
    QTest::newRow("800 x 600: narrower") << 800.0 * 15 << 600.0 * 15 << 12570.0 << 7995.0 * 12000 / 12795;
    QTest::newRow("one pixel too low") << 1920.0 * 15 << 7980.0 << 12795.0 * 7980 / 7995 << 7980.0;
    // 1366 x 768 at a scale of 2, less a panel: the proportions would go
    // below the minimum width, which holds.
    QTest::newRow("1366 x 768 at scale 2") << 683.0 * 15 << 360.0 * 15 << 12570.0 << 5400.0;
    QTest::newRow("smaller than the minimum") << 320.0 * 15 << 240.0 * 15 << 12570.0 << 4400.0;
    // clang-format on
}

void FirstOuterSizeTest::sizes()
{
    QFETCH(double, availableWidth);
    QFETCH(double, availableHeight);
    const window::OuterSize size = window::FirstOuterSize(availableWidth, availableHeight);
    QTEST(size.width, "width");
    QTEST(size.height, "height");
}

QTEST_GUILESS_MAIN(FirstOuterSizeTest)
#include "FirstOuterSizeTest.moc"
