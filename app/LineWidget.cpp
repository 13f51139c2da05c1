// SPDX-License-Identifier: MIT
#include "LineWidget.h"

#include "PictureCache.h"

#include <QHashFunctions>
#include <QPainter>

namespace fomiru {

namespace {

// Everything that changes a slash's picture.
struct SlashPicture {
    // A slash of a 4K board takes about 230 KB.
    static constexpr qsizetype kCacheBytes = qsizetype(4) * 1024 * 1024;

    QPoint from; // in the widget's own pixels
    QPoint to;
    int penWidth = 1;
    QRgb colour = 0;
    QSize size;
    qreal scale = 1; // device pixels to a logical pixel

    bool operator==(const SlashPicture&) const = default;
};

size_t qHash(const SlashPicture& key, size_t seed = 0)
{
    return qHashMulti(seed, key.from.x(), key.from.y(), key.to.x(), key.to.y(), key.penWidth, key.colour,
                      key.size.width(), key.size.height(), key.scale);
}

using SlashPictures = PictureCache<SlashPicture>;

void DrawSegment(QPainter& painter, QPoint from, QPoint to, int penWidth, const QColor& colour, bool slanted)
{
    // Smoothing blurs a rule lying along the pixel grid; a slash needs it.
    painter.setRenderHint(QPainter::Antialiasing, slanted);
    painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

} // namespace

LineWidget::LineWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

qsizetype LineWidget::CachedBytes() { return SlashPictures::Shared().CachedBytes(); }

void LineWidget::SetSegment(const PixelLine& line)
{
    const QPoint p1(line.x1, line.y1);
    const QPoint p2(line.x2, line.y2);
    if (p1 == from_ && p2 == to_ && line.penWidth == penWidth_) {
        return;
    }
    from_ = p1;
    to_ = p2;
    penWidth_ = line.penWidth;
    setGeometry(line.bounds.left, line.bounds.top, line.bounds.width, line.bounds.height);
    update();
}

void LineWidget::SetColour(const QColor& colour)
{
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

void LineWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPoint origin = pos();
    const QPoint from = from_ - origin;
    const QPoint to = to_ - origin;
    const bool slanted = from.x() != to.x() && from.y() != to.y();
    // A smoothed slash costs far more than a rule, and the slashes of a
    // worksheet are mostly of one length and width: they share a picture.
    if (const auto scale = SlashPictures::CopyScale(painter, size());
        slanted && scale && SlashPictures::Fits(size(), *scale)) {
        const SlashPicture key{from, to, penWidth_, colour_.rgba(), size(), *scale};
        painter.drawImage(QPointF(0, 0), SlashPictures::Shared().Picture(
                                             key, size(), *scale, {logicalDpiX(), logicalDpiY()}, [&](QPainter& draw) {
                                                 DrawSegment(draw, from, to, penWidth_, colour_, true);
                                             }));
        return;
    }
    DrawSegment(painter, from, to, penWidth_, colour_, slanted);
}

} // namespace fomiru
