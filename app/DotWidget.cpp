// SPDX-License-Identifier: MIT
#include "DotWidget.h"

#include <QPainter>

namespace fomiru {

// Paints an antialiased ellipse in the current colour across the whole widget; a new colour only
// schedules a repaint, and clicks pass through to whatever lies beneath.
DotWidget::DotWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void DotWidget::SetColour(const QColor& colour)
{
    // Setting the same colour again costs no repaint.
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

void DotWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a pen, no outline is drawn past the bounds.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
}

} // namespace fomiru
