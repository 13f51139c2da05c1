// SPDX-License-Identifier: MIT
#include "LineWidget.h"

#include <QPainter>

#include <algorithm>

namespace fomiru {

LineWidget::LineWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::SetSegment(QPointF from, QPointF to, int penWidth)
{
    const QPoint p1 = from.toPoint();
    const QPoint p2 = to.toPoint();
    if (p1 == from_ && p2 == to_ && penWidth == penWidth_) {
        return;
    }
    from_ = p1;
    to_ = p2;
    penWidth_ = std::max(1, penWidth);
    // Room for half the pen and its round caps on every side.
    const int margin = penWidth_ / 2 + 1;
    const QRect bounds(QPoint(std::min(p1.x(), p2.x()) - margin, std::min(p1.y(), p2.y()) - margin),
                       QPoint(std::max(p1.x(), p2.x()) + margin, std::max(p1.y(), p2.y()) + margin));
    setGeometry(bounds);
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
