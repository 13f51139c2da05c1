// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace fomiru {

// A filled circle filling its own bounds, over a transparent rest; black
// unless a view marks it in a colour of its own.
class DotWidget : public QWidget {
    Q_OBJECT
public:
    explicit DotWidget(QWidget* parent);

    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::black;
};

} // namespace fomiru
