// SPDX-License-Identifier: MIT
#pragma once

#include "board/Twips.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace fomiru {

// A straight line, black unless a view marks it in a colour of its own: a
// transparent widget over the box the board gives
// the segment, that draws the segment inside itself. Being a
// widget, it is shown, hidden, moved and found like every other element.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    explicit LineWidget(QWidget* parent);

    // End points and box in the parent's pixels, as the board rounds them.
    void SetSegment(const PixelLine& line);
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

    // The end points as drawn, in the parent's pixels.
    QPoint From() const { return from_; }
    QPoint To() const { return to_; }
    int PenWidth() const { return penWidth_; }

    // What the pictures of slashes take now, in bytes: a slash is drawn
    // once for all slashes of its length and width, and copied.
    static qsizetype CachedBytes();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    int penWidth_ = 1;
    QColor colour_ = Qt::black;
};

} // namespace fomiru
