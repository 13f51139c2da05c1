// SPDX-License-Identifier: MIT
#include "AssistiveReading.h"

#include "ToldAccessible.h"
#include "board/ReadingOrder.h"
#include "board/Roles.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace fomiru {

namespace {

// How many of the last things told a reader can still ask for: more than a
// reader lagging behind would need, and nothing of a long morning kept.
constexpr std::size_t kToldKept = 8;

} // namespace

AssistiveReading::AssistiveReading(const Board& board, WidgetLookup widget) : board_(board), widget_(std::move(widget))
{
}

const std::vector<QWidget*>& AssistiveReading::Children() const
{
    if (stale_) {
        order_.clear();
        for (const ElementId id : ReadingOrder(board_)) {
            order_.push_back(widget_(id));
        }
        stale_ = false;
    }
    return order_;
}

void AssistiveReading::ElementChanged(ElementId id, const ElementState& state)
{
    if (id == role::kProduct) {
        // The product display is named for what it shows; the number itself
        // is told as its description.
        const QString text = QString::fromStdString(state.text);
        if (QWidget* product = widget_(id); product->accessibleDescription() != text) {
            product->setAccessibleDescription(text);
        }
    }
    stale_ = true;
}

void AssistiveReading::Publish()
{
    // Only a listening screen reader needs to hear that the children have
    // changed: a cell that got its first digit, a dot that came or went.
    if (!QAccessible::isActive() || !stale_) {
        return;
    }
    const std::vector<QWidget*> before = order_;
    const std::vector<QWidget*>& after = Children();
    const auto listed = [](const std::vector<QWidget*>& list, QWidget* widget) {
        return std::find(list.begin(), list.end(), widget) != list.end();
    };
    // Qt's AT-SPI bridge tells a parent's new and lost children only for
    // these two events (a reordering reaches it with a signature the
    // clients drop). The widgets themselves live on.
    for (QWidget* widget : before) {
        if (!listed(after, widget)) {
            QAccessibleEvent event(widget, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
        }
    }
    for (QWidget* widget : after) {
        if (!listed(before, widget)) {
            QAccessibleEvent event(widget, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void AssistiveReading::Tell(const QString& text)
{
    QWidget* window = widget_({Element::Form1});
    // A child of the window as an object, none as assistive technology
    // sees it (Form1Accessible gives the reading order).
    auto anchor = std::make_unique<QObject>(window);
    anchor->setObjectName(QStringLiteral("told"));
    // Qt's cache owns the interface from here, and deletes it with its
    // anchor.
    auto* told = new ToldAccessible(anchor.get(), window, text);
    QAccessible::registerAccessibleInterface(told);
    told_.push_back(std::move(anchor));
    if (told_.size() > kToldKept) {
        told_.pop_front();
    }
    // Readers say a notification as it shows.
    QAccessibleEvent shown(told, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace fomiru
