// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QRadioButton;

namespace fomiru {

// A radio button as assistive technology sees it: a radio button named by
// the window (its accessible name), checkable, checked or not, whose action
// chooses it as a click does. Qt's own interface toggles the button, which
// checks it without a click: the board learns the choice, but the lesson's
// handler, which shows or hides "次へ" and moves the focus on, hears
// nothing of it.
class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* radio);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QRadioButton* Radio() const;
};

} // namespace fomiru
