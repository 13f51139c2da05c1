// SPDX-License-Identifier: MIT
#include "LineWidget.h"

#include <QPainter>

namespace fomiru {

LineWidget::LineWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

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

void LineWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Smoothing blurs a rule lying along the pixel grid; a slash needs it.
    const bool slanted = from_.x() != to_.x() && from_.y() != to_.y();
    painter.setRenderHint(QPainter::Antialiasing, slanted);
    painter.setPen(QPen(Qt::black, penWidth_, Qt::SolidLine, Qt::RoundCap));
    const QPoint origin = pos();
    painter.drawLine(from_ - origin, to_ - origin);
}

} // namespace fomiru
