// SPDX-License-Identifier: MIT
#include "RadioButtonAccessible.h"

#include <QRadioButton>

namespace fomiru {

// Reports a radio button's state afresh from the widget on each call and turns the toggle action
// into a click; other actions go to the base class.
RadioButtonAccessible::RadioButtonAccessible(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton)
{
}

QRadioButton* RadioButtonAccessible::Radio() const { return qobject_cast<QRadioButton*>(object()); }

QAccessible::State RadioButtonAccessible::state() const
{
    // The base state carries what all widgets share, such as focus and being switched off.
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Radio()->isChecked();
    state.pressed = Radio()->isDown();
    return state;
}

QStringList RadioButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled()) {
        names << toggleAction();
    }
    // The base class adds its own, such as setting focus on a button that takes it.
    return names << QAccessibleWidget::actionNames();
}

void RadioButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == toggleAction()) {
        // Does nothing when the button is switched off, as a click.
        Radio()->click();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

} // namespace fomiru
