// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace fomiru {

// A filled black circle filling its own bounds, over a transparent rest.
class DotWidget : public QWidget {
    Q_OBJECT
public:
    explicit DotWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fomiru
