// SPDX-License-Identifier: MIT
// A board label draws as a QLabel set up the same way draws, whether its
// text comes from a picture (too large for Qt's glyph cache) or is left to
// QLabel: pixel for pixel at the device's origin, within the few steps
// QLabel itself varies by from place to place elsewhere; and a picture kept
// for one look is never shown for another.

#include "app/BoardLabel.h"
#include "app/BoardFont.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>

using namespace fomiru;

namespace {

const QColor kBackground(255, 255, 192);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Drawn at the same place, a copied picture has QLabel's very pixels: Qt's
// raster engine lays a text's solid colour over the background scaled by
// each pixel's coverage, which is what drawing it into a transparent
// picture and laying that over does (with Qt 6.4 on x86-64 not a step
// apart). One step in a channel is let through for vector code, of another
// Qt or processor, that rounds the two blends apart.
constexpr int kSamePlace = 1;
// A picture is drawn at the origin and copied to where its label stands,
// and QLabel's own text differs a little from place to place on a device:
// the board's "9" of 134 px drawn at 400 places of a 4K screen came out up
// to 4 steps apart from the one at the origin, at up to 10 of its 12648
// pixels. A stale, shifted or blurred picture is off by far more.
constexpr int kElsewhere = 6;

// The backing stores' formats: the offscreen platform's and X11's.
const QImage::Format kTargets[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};

struct Look {
    QString text;
    int pixels = 0; // the face's size
    QSize size;
    Qt::Alignment alignment = Qt::AlignCenter;
    QColor colour = kBlack;
    bool bold = false;
    bool enabled = true;
};

// Set up as the board makes its labels (ElementWidget), `look` on it.
void Apply(QLabel& label, const Look& look)
{
    label.setTextFormat(Qt::PlainText);
    label.setMargin(0);
    label.setIndent(0);
    label.setAlignment(look.alignment);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, look.colour);
    label.setPalette(palette);
    QFont font = BoardFont(10, look.bold, label);
    font.setPixelSize(look.pixels);
    label.setFont(font);
    label.resize(look.size);
    label.setEnabled(look.enabled);
    label.setText(look.text);
}

// The label drawn at `at` on a device of just the size to hold it.
QImage Painted(QLabel& label, qreal scale, QImage::Format format = QImage::Format_ARGB32_Premultiplied, QPoint at = {})
{
    QImage image((label.size() + QSize(at.x(), at.y())) * scale, format);
    image.setDevicePixelRatio(scale);
    image.fill(kBackground);
    label.render(&image, at, QRegion(), QWidget::DrawChildren);
    return image;
}

// The largest difference of a channel between two images of one size.
int Difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

bool Inked(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kBackground) {
                return true;
            }
        }
    }
    return false;
}

// A board label and a QLabel showing the same look.
struct Pair {
    explicit Pair(const Look& look) { Show(look); }
    void Show(const Look& look)
    {
        Apply(board, look);
        Apply(reference, look);
    }

    BoardLabel board;
    QLabel reference;
};

enum class Change { Text, Colour, Alignment, Size, FontSize, Bold, Enabled };

Look Changed(Look look, Change change)
{
    switch (change) {
    case Change::Text:
        look.text = QStringLiteral("3");
        break;
    case Change::Colour:
        look.colour = kBlue;
        break;
    case Change::Alignment:
        look.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case Change::Size:
        look.size += QSize(30, 20);
        break;
    case Change::FontSize:
        look.pixels -= 40;
        break;
    case Change::Bold:
        look.bold = true;
        break;
    case Change::Enabled:
        look.enabled = false;
        break;
    }
    return look;
}

} // namespace

Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(Change)

class BoardLabelTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAsQLabel_data();
    void drawsAsQLabel();
    void showsWhatChanged_data();
    void showsWhatChanged();
};

void BoardLabelTest::drawsAsQLabel_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("fromPicture");
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The board's looks at 4K (3840 × 2160) and at its design size.
    // clang-format off
    QTest::newRow("digit at 4K") << Look{"8", 264, {185, 268}} << 1.0 << QPoint() << true;
    QTest::newRow("digit at 4K, left") << Look{"8", 264, {185, 268}, left} << 1.0 << QPoint() << true;
    QTest::newRow("carry at 4K") << Look{"8", 132, {113, 136}} << 1.0 << QPoint() << true;
    QTest::newRow("arrow at 4K") << Look{"→", 154, {185, 103}, Qt::AlignCenter, kRed} << 1.0 << QPoint() << true;
    QTest::newRow("product at 4K") << Look{"78.92544", 169, {800, 202}, left, kBlue} << 1.0 << QPoint() << true;
    QTest::newRow("title at 4K") << Look{"ふぉみる", 198, {759, 198}, left, {255, 255, 0}, true} << 1.0 << QPoint() << true;
    QTest::newRow("wider than its box") << Look{"88888", 132, {113, 136}} << 1.0 << QPoint() << true;
    QTest::newRow("tab") << Look{"1\t2", 132, {400, 136}, left} << 1.0 << QPoint() << true;
    QTest::newRow("right to left") << Look{"אב 12.", 132, {600, 136}, left} << 1.0 << QPoint() << true;
    QTest::newRow("switched off") << Look{"8", 132, {113, 136}, Qt::AlignCenter, kBlack, false, false} << 1.0 << QPoint() << true;
    QTest::newRow("digit far from the origin of a 4K screen") << Look{"9", 134, {93, 136}} << 1.0 << QPoint(2681, 1573) << true;
    QTest::newRow("digit at design size") << Look{"8", 64, {41, 65}} << 1.0 << QPoint() << false;
    QTest::newRow("carry at design size") << Look{"8", 32, {25, 33}} << 1.0 << QPoint() << false;
    QTest::newRow("digit at design size, ratio 2") << Look{"8", 64, {41, 65}} << 2.0 << QPoint() << true;
    QTest::newRow("carry at design size, ratio 2") << Look{"8", 32, {25, 33}} << 2.0 << QPoint() << false;
    QTest::newRow("arrow at design size, ratio 2") << Look{"→", 37, {41, 25}, Qt::AlignCenter, kRed} << 2.0 << QPoint() << true;
    // clang-format on
}

void BoardLabelTest::drawsAsQLabel()
{
    QFETCH(Look, look);
    QFETCH(qreal, scale);
    QFETCH(QPoint, at);
    QFETCH(bool, fromPicture);
    Pair labels(look);
    const qsizetype kept = BoardLabel::CachedBytes();
    const int tolerance = at.isNull() ? kSamePlace : kElsewhere;
    for (const QImage::Format format : kTargets) {
        const QImage drawn = Painted(labels.board, scale, format, at);
        QCOMPARE(BoardLabel::CachedBytes() > kept, fromPicture);
        const QImage expected = Painted(labels.reference, scale, format, at);
        QVERIFY(Inked(expected));
        const int difference = Difference(drawn, expected);
        QVERIFY2(difference <= tolerance,
                 qPrintable(QStringLiteral("%1 off on format %2").arg(difference).arg(format)));
    }
}

void BoardLabelTest::showsWhatChanged_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Look>("look");
    // Each look differs from every other row's, so that its picture is new.
    // clang-format off
    QTest::newRow("text") << Change::Text << Look{"8", 250, {185, 268}};
    QTest::newRow("colour") << Change::Colour << Look{"8", 251, {185, 268}};
    QTest::newRow("alignment") << Change::Alignment << Look{"8", 252, {185, 268}};
    QTest::newRow("size") << Change::Size << Look{"8", 253, {185, 268}};
    QTest::newRow("font size") << Change::FontSize << Look{"8", 254, {185, 268}};
    QTest::newRow("bold") << Change::Bold << Look{"8", 255, {185, 268}};
    QTest::newRow("switched off") << Change::Enabled << Look{"8", 256, {185, 268}};
    // clang-format on
}

// A label's picture is kept, the look changed and changed back: each time
// the label shows the look it has, from a new picture or from the kept one.
void BoardLabelTest::showsWhatChanged()
{
    QFETCH(Change, change);
    QFETCH(Look, look);
    const Look changed = Changed(look, change);
    Pair labels(look);
    const auto difference = [](Pair& pair) { return Difference(Painted(pair.board, 1), Painted(pair.reference, 1)); };
    QCOMPARE_LE(difference(labels), kSamePlace);

    labels.Show(changed);
    qsizetype kept = BoardLabel::CachedBytes();
    QCOMPARE_LE(difference(labels), kSamePlace);
    QCOMPARE_GT(BoardLabel::CachedBytes(), kept);

    // From the kept pictures, for another label and for the first one back.
    kept = BoardLabel::CachedBytes();
    Pair other(changed);
    QCOMPARE_LE(difference(other), kSamePlace);
    labels.Show(look);
    QCOMPARE_LE(difference(labels), kSamePlace);
    QCOMPARE(BoardLabel::CachedBytes(), kept);
}

QTEST_MAIN(BoardLabelTest)
#include "BoardLabelTest.moc"
