// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

namespace fomiru::bench {

// Tells on standard output when a window's first frame is on the screen, on
// the system's monotonic clock, the one a launcher reads before it starts
// the process, and the Qt it runs on:
//     first_frame_ns <nanoseconds>
//     qt_version <version>
// The frame counts as painted once the first exposure has been handled: Qt
// paints and flushes the whole window while it handles it. `then` runs
// afterwards, from the event loop.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> then) : then_(std::move(then))
    {
        window.winId(); // the native window, so that its exposure can be watched
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || window == nullptr || !window->isExposed()) {
            return false;
        }
        window->removeEventFilter(this);
        // Handled here, the frame is painted when this returns.
        QCoreApplication::sendEvent(watched, event);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first_frame_ns %lld\nqt_version %s\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, qVersion());
        std::fflush(stdout);
        QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
        return true;
    }

private:
    std::function<void()> then_;
};

} // namespace fomiru::bench
