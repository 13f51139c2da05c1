// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace fomiru {

// What the window tells assistive technology: its children in the board's
// reading order (for Form1Accessible) and, to a listening screen reader,
// which of them came and went as the board changed and what the board tells
// (ToldAccessible); the product display's number as its description.
class AssistiveReading {
public:
    using WidgetLookup = std::function<QWidget*(ElementId)>;

    AssistiveReading(const Board& board, WidgetLookup widget);

    // The widgets in reading order, worked out anew after a change.
    const std::vector<QWidget*>& Children() const;
    // An element's state has changed: the reading may have.
    void ElementChanged(ElementId id, const ElementState& state);
    // Tells a listening screen reader what the changes since the last call
    // added to the reading and took from it.
    void Publish();
    // Tells a listening screen reader `text`, once.
    void Tell(const QString& text);

private:
    const Board& board_;
    WidgetLookup widget_;
    mutable std::vector<QWidget*> order_;
    mutable bool stale_ = true;
    // The objects of the last things told, the window's children named
    // "told": a reader asks for the text once it has the event, which may
    // be after the next one has been told.
    std::deque<std::unique_ptr<QObject>> told_;
};

} // namespace fomiru
