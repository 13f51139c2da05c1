// SPDX-License-Identifier: MIT
#pragma once

#include "lesson/Toolkit.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QWidget;

namespace fomiru {

// The lesson flow's view of Qt. A pause blocks in Qt's event processing
// until an event arrives or its deadline passes, so a pupil can leave a gate
// open for as long as they like without the program taking a core.
class QtToolkit : public QObject, public Toolkit {
    Q_OBJECT
public:
    using WidgetLookup = std::function<QWidget*(ElementId)>;

    explicit QtToolkit(WidgetLookup lookup, QObject* parent = nullptr);

    bool PumpEvents(std::optional<std::uint32_t> timeoutMs) override;
    std::uint32_t TickCount() override;
    void Beep() override;
    void SetFocus(ElementId id) override;
    void Quit() override;

    bool Quitting() const { return quitting_; }
    // How often the program has beeped: a beep is heard, never seen.
    int BeepCount() const { return beeps_; }

private:
    WidgetLookup lookup_;
    QElapsedTimer clock_;
    bool quitting_ = false;
    int beeps_ = 0;
};

} // namespace fomiru
