// SPDX-License-Identifier: MIT
#include "QtToolkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace fomiru {

QtToolkit::QtToolkit(WidgetLookup lookup, QObject* parent) : QObject(parent), lookup_(std::move(lookup))
{
    clock_.start();
    // Once the application is on its way out, every pause must return, not
    // only the ones that an exit() of the main loop would reach.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { quitting_ = true; });
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { quitting_ = true; });
}

bool QtToolkit::PumpEvents(std::optional<std::uint32_t> timeoutMs)
{
    if (quitting_ || QCoreApplication::closingDown()) {
        return false;
    }
    // Without a timer armed, waiting for more events would not wake at the
    // deadline.
    QTimer deadline;
    if (timeoutMs) {
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        deadline.start(static_cast<int>(std::min<std::uint32_t>(*timeoutMs, INT32_MAX)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return !quitting_;
}

std::uint32_t QtToolkit::TickCount() { return static_cast<std::uint32_t>(clock_.elapsed()); }

void QtToolkit::Beep()
{
    ++beeps_;
    QApplication::beep();
}

void QtToolkit::SetFocus(ElementId id)
{
    if (QWidget* widget = lookup_(id)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void QtToolkit::Quit()
{
    quitting_ = true;
    QCoreApplication::exit(0);
}

} // namespace fomiru
