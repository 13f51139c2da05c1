// SPDX-License-Identifier: MIT
// A slash copied from a shared picture has the pixels the line widget draws
// without one (as recorded on a device that is no raster), and a picture
// kept for one slash is never shown for another.

#include "app/LineWidget.h"
#include "board/ElementState.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <algorithm>

using namespace fomiru;

namespace {

const QColor kBackground(255, 255, 192);

// Black laid over the background scaled by coverage, directly or from a
// transparent picture, is the same arithmetic; one step in a channel is let
// through for vector code that rounds the two apart. A picture of another
// slash, or one shifted or blurred, is off by far more.
constexpr int kTolerance = 1;

// The backing stores' formats: the offscreen platform's and X11's.
const QImage::Format kTargets[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};

struct Segment {
    QPoint from; // pixels
    QPoint to;
    int penWidth = 1;
};

void Show(LineWidget& line, const Segment& segment)
{
    constexpr double kTwips = 15;
    ElementState state;
    state.x1 = segment.from.x() * kTwips;
    state.y1 = segment.from.y() * kTwips;
    state.x2 = segment.to.x() * kTwips;
    state.y2 = segment.to.y() * kTwips;
    state.lineWidth = segment.penWidth;
    line.SetSegment(ToPixelLine(state));
}

QImage Blank(const QSize& size, qreal scale, QImage::Format format)
{
    QImage image(size * scale, format);
    image.setDevicePixelRatio(scale);
    image.fill(kBackground);
    return image;
}

QImage Painted(LineWidget& line, qreal scale, QImage::Format format)
{
    QImage image = Blank(line.size(), scale, format);
    line.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// What the widget draws, recorded in a QPicture and played back.
QImage Drawn(LineWidget& line, qreal scale, QImage::Format format)
{
    QPicture recorded;
    line.render(&recorded, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage image = Blank(line.size(), scale, format);
    QPainter painter(&image);
    painter.drawPicture(0, 0, recorded);
    return image;
}

int Difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

int Inked(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixelColor(x, y) != kBackground ? 1 : 0;
        }
    }
    return inked;
}

} // namespace

Q_DECLARE_METATYPE(Segment)

class LineWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void copiedAsDrawn_data();
    void copiedAsDrawn();
    void eachSlashItsOwn();
    void eachColourItsOwn();
};

void LineWidgetTest::copiedAsDrawn_data()
{
    QTest::addColumn<Segment>("segment");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("fromPicture");
    // A slash and the sum rule of the board at its design size and at 4K.
    // clang-format off
    QTest::newRow("slash at design size") << Segment{{552, 352}, {592, 416}, 5} << 1.0 << true;
    QTest::newRow("slash at design size, ratio 2") << Segment{{552, 352}, {592, 416}, 5} << 2.0 << true;
    QTest::newRow("slash at 4K") << Segment{{2494, 1451}, {2675, 1714}, 21} << 1.0 << true;
    QTest::newRow("slash leaning the other way") << Segment{{2675, 1451}, {2494, 1714}, 21} << 1.0 << true;
    QTest::newRow("rule at 4K") << Segment{{362, 1714}, {2277, 1714}, 12} << 1.0 << false;
    // clang-format on
}

void LineWidgetTest::copiedAsDrawn()
{
    QFETCH(Segment, segment);
    QFETCH(qreal, scale);
    QFETCH(bool, fromPicture);
    LineWidget line(nullptr);
    Show(line, segment);
    const qsizetype kept = LineWidget::CachedBytes();
    for (const QImage::Format format : kTargets) {
        const QImage painted = Painted(line, scale, format);
        QCOMPARE(LineWidget::CachedBytes() > kept, fromPicture);
        const QImage drawn = Drawn(line, scale, format);
        QCOMPARE_GT(Inked(drawn), segment.penWidth * scale * scale);
        QCOMPARE_LE(Difference(painted, drawn), kTolerance);
    }
}

// Two slashes in boxes of one size, leaning opposite ways, and one slash
// turned and turned back: each shows its own, from a kept picture or not.
void LineWidgetTest::eachSlashItsOwn()
{
    const Segment slash{{100, 100}, {140, 164}, 7};
    const Segment backslash{{140, 100}, {100, 164}, 7};
    LineWidget first(nullptr);
    LineWidget second(nullptr);
    Show(first, slash);
    Show(second, backslash);
    const auto difference = [](LineWidget& line) {
        return Difference(Painted(line, 1, QImage::Format_RGB32), Drawn(line, 1, QImage::Format_RGB32));
    };
    QCOMPARE_LE(difference(first), kTolerance);
    QCOMPARE_LE(difference(second), kTolerance);
    QCOMPARE_GT(Difference(Painted(first, 1, QImage::Format_RGB32), Painted(second, 1, QImage::Format_RGB32)), 128);

    const qsizetype kept = LineWidget::CachedBytes();
    Show(first, backslash);
    QCOMPARE_LE(difference(first), kTolerance);
    Show(first, slash);
    QCOMPARE_LE(difference(first), kTolerance);
    QCOMPARE(LineWidget::CachedBytes(), kept);
}

// One slash in black and in a colour of its own: the kept picture of the
// black one is never shown for the other.
void LineWidgetTest::eachColourItsOwn()
{
    const Segment slash{{100, 100}, {140, 164}, 7};
    const QColor red(0xd5, 0x5e, 0x00);
    LineWidget black(nullptr);
    LineWidget coloured(nullptr);
    Show(black, slash);
    Show(coloured, slash);
    coloured.SetColour(red);
    const QPoint middle = (black.From() + black.To()) / 2 - black.pos();
    const QImage painted = Painted(black, 1, QImage::Format_RGB32);
    QCOMPARE_LE(Difference(painted, Drawn(black, 1, QImage::Format_RGB32)), kTolerance);
    QCOMPARE(painted.pixelColor(middle), QColor(Qt::black));
    const QImage paintedColour = Painted(coloured, 1, QImage::Format_RGB32);
    QCOMPARE_LE(Difference(paintedColour, Drawn(coloured, 1, QImage::Format_RGB32)), kTolerance);
    QCOMPARE(paintedColour.pixelColor(middle), red);
}

QTEST_MAIN(LineWidgetTest)
#include "LineWidgetTest.moc"
