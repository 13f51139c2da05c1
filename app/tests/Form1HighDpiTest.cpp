// SPDX-License-Identifier: MIT
// At a device pixel ratio of 2 (the test runs with QT_SCALE_FACTOR=2) the
// window is drawn at the screen's full resolution: a grab is twice the
// window's size in each direction, and the edges of a slash, a dot and a
// digit are as sharp as the screen's own pixels, not a picture drawn at
// the window's size and blown up.

#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowFixture.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

using namespace fomiru;
using fomiru::test::WindowFixture;

Q_DECLARE_METATYPE(fomiru::ElementId)

namespace {

enum class Source {
    Window,        // the window as grabbed
    BlownUp,       // drawn at ratio 1 and enlarged pixel by pixel
    BlownUpSmooth, // drawn at ratio 1 and enlarged with smoothing
};

const QRgb kBackground = qRgb(255, 255, 192);

// How far a pixel is from the background towards black, 0 to 1.
double Darkness(QRgb pixel)
{
    const double background = qGray(kBackground);
    return std::clamp((background - qGray(pixel)) / background, 0.0, 1.0);
}

struct Edges {
    int rows = 0;          // rows whose ink has a left edge
    double width = 0;      // mean pixels from background to ink along it
    double pairedRows = 0; // share of row pairs 2k, 2k+1 that are alike
};

// The left edge of the ink on each row of the middle three fifths of
// `rect`: how many pixels it takes from nearly background to nearly ink.
// An antialiased edge drawn at the screen's resolution takes about one; one
// drawn at half of it and enlarged takes two or more, and row by row it
// comes in pairs.
Edges MeasureEdges(const QImage& image, const QRect& rect)
{
    Edges edges;
    int transition = 0;
    for (int y = rect.top() + rect.height() / 5; y < rect.bottom() - rect.height() / 5; ++y) {
        int x = rect.left();
        while (x <= rect.right() && Darkness(image.pixel(x, y)) < 0.1) {
            ++x;
        }
        const int start = x;
        while (x <= rect.right() && Darkness(image.pixel(x, y)) < 0.9) {
            ++x;
        }
        if (x <= rect.right()) {
            transition += x - start;
            ++edges.rows;
        }
    }
    int pairs = 0;
    int alike = 0;
    for (int y = rect.top() - rect.top() % 2; y + 1 <= rect.bottom(); y += 2, ++pairs) {
        bool same = true;
        for (int x = rect.left(); x <= rect.right() && same; ++x) {
            same = image.pixel(x, y) == image.pixel(x, y + 1);
        }
        alike += same ? 1 : 0;
    }
    edges.width = edges.rows == 0 ? 0 : static_cast<double>(transition) / edges.rows;
    edges.pairedRows = pairs == 0 ? 0 : static_cast<double>(alike) / pairs;
    return edges;
}

} // namespace

Q_DECLARE_METATYPE(Source)

class Form1HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { window_.reset(); }

    void grabIsTwiceTheSize();
    void edgesAtFullResolution_data();
    void edgesAtFullResolution();

private:
    std::unique_ptr<WindowFixture> window_;
};

void Form1HighDpiTest::init()
{
    window_ = std::make_unique<WindowFixture>();
    Worksheet& worksheet = window_->Sheet();
    QVERIFY(window_->ShowExposed());
    // The offscreen screen at a scale of 2 is 400 x 300: the first window
    // is made as small as it may be, too low to hold the sum row.
    QVERIFY(window_->ResizeOuter(12795, 7995));
    // A struck zero with the point two places to its left.
    worksheet.SetCell(Row::SumRow, 0, "0");
    worksheet.SetCell(Row::SumRow, 1, "8");
    worksheet.ShowMarker({MarkerKind::ResultDot}, Row::SumRow, 2);
    worksheet.ShowMarker({MarkerKind::ZeroSlash, 0}, Row::SumRow);
}

void Form1HighDpiTest::grabIsTwiceTheSize()
{
    const QPixmap grab = window_->Window().grab();
    QCOMPARE(grab.devicePixelRatio(), 2.0);
    QCOMPARE(grab.size(), window_->Window().size() * 2);
}

void Form1HighDpiTest::edgesAtFullResolution_data()
{
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<Source>("source");
    QTest::addColumn<bool>("sharp");
    for (const auto& [name, id] :
         {std::pair{"slash", ElementId{Element::Line2, 0}}, std::pair{"dot", ElementId{Element::Shape10}},
          std::pair{"digit", ElementId{Element::Label11, 1}}}) {
        QTest::addRow("%s", name) << id << Source::Window << true;
        // The faults the check is there to see.
        QTest::addRow("%s blown up", name) << id << Source::BlownUp << false;
        QTest::addRow("%s blown up smoothly", name) << id << Source::BlownUpSmooth << false;
    }
}

void Form1HighDpiTest::edgesAtFullResolution()
{
    QFETCH(ElementId, id);
    QFETCH(Source, source);
    QFETCH(bool, sharp);
    Form1& form = window_->Window();
    QImage image;
    if (source == Source::Window) {
        image = form.grab().toImage();
    } else {
        QImage small(form.size(), QImage::Format_ARGB32);
        small.setDevicePixelRatio(1);
        form.render(&small);
        image = small.scaled(form.size() * 2, Qt::IgnoreAspectRatio,
                             source == Source::BlownUp ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    const QRect logical = form.Widget(id)->geometry();
    const Edges edges = MeasureEdges(image, QRect(logical.topLeft() * 2, logical.size() * 2));
    QVERIFY2(edges.rows >= 5, "no ink found");
    const QByteArray seen = "edge " + QByteArray::number(edges.width, 'f', 2) + " px wide, " +
                            QByteArray::number(edges.pairedRows * 100, 'f', 0) + "% of row pairs alike";
    QVERIFY2((edges.width <= 1.1 && edges.pairedRows < 0.5) == sharp, seen.constData());
}

QTEST_MAIN(Form1HighDpiTest)
#include "Form1HighDpiTest.moc"
