// SPDX-License-Identifier: MIT
#include "EntryField.h"

#include <QEvent>

#include <utility>

namespace fomiru {

EntryField::EntryField(QWidget* parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // For an input method that serves the field all the same (an on-screen
    // keyboard): numbers with a point, nothing to guess.
    setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
}

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query) const { return inputMethodQuery(query, {}); }

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // QLineEdit answers this from its read-only state alone, whatever the
    // widget attribute says, and the input method goes by the answer.
    if (query == Qt::ImEnabled) {
        return false;
    }
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

void EntryField::changeEvent(QEvent* event)
{
    // Leaving the read-only state switches the attribute back on.
    if (event->type() == QEvent::ReadOnlyChange) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    QLineEdit::changeEvent(event);
}

} // namespace fomiru
